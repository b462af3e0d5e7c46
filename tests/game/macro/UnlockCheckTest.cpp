// The unlock check over a table of its own, the jump service's gates and the back button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/macro/ReplaceLayer.h"
#include "src/macro/Toast.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/PageFrame.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"

namespace {

using engine::json::Value;

// Replaces the FunctionInfoList table by six small rows, so the results do not hang on the real
// game data.
class UnlockCheckTest : public vxtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The old table is kept before it is replaced, for TearDown to put back. The cache is cleared
    // because it would otherwise go on answering from rows read earlier.
    saved_ = gameData().getDataFromCSV("FunctionInfoList");
    vx::resetUnlockCache();
    // Row N is function N.
    Value rows = Value::array();
    rows.push_back({{"id", 1}, {"unlocktype", 1}, {"unlockparam", 0}, {"tip", "t1"}});
    // Type 1 compares unlockparam with the player's level, type 2 with the stage id. Row 4 has
    // another type and row 5 an empty threshold, and both stay closed at any level tried here. Row
    // 6 has no tip.
    rows.push_back({{"id", 2}, {"unlocktype", 1}, {"unlockparam", 13}, {"tip", "等级13"}});
    rows.push_back({{"id", 3}, {"unlocktype", 2}, {"unlockparam", 106}, {"tip", "关卡1-6"}});
    rows.push_back({{"id", 4}, {"unlocktype", 3}, {"unlockparam", 0}, {"tip", "never"}});
    rows.push_back({{"id", 5}, {"unlocktype", 1}, {"unlockparam", ""}, {"tip", "empty"}});
    rows.push_back({{"id", 6}, {"unlocktype", 1}, {"unlockparam", 30}});
    gameData().setTable("FunctionInfoList", rows);
  }
  void TearDown() override {
    // The table goes back before the cache is cleared, so the next check after this test reads the
    // original rows.
    gameData().setTable("FunctionInfoList", saved_);
    vx::resetUnlockCache();
    EngineTest::TearDown();
  }
  void player(int level, int stage) {
    gameUser().setLevel(level);
    gameUser().setInstancingId(stage);
  }
  // Collects the captions of the toasts now in the scene, so a test can compare texts and number
  // together.
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (auto* toast : vxtest::findAllByName(&scene(), vx::kToastName)) {
      for (const auto& child : toast->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
          out.push_back(label->getString());
        }
      }
    }
    return out;
  }
  Value saved_;
};

TEST_F(UnlockCheckTest, RuleTableByLevelStageAndType) {
  struct Case {
    int id, level, stage;
    bool open;
  } cases[] = {
      {1, 1, 0, true},                         // threshold 0 opens from level 1
      {2, 12, 999, false},  {2, 13, 0, true},  // level equal to the threshold opens
      {3, 99, 105, false},  {3, 1, 106, true},     {4, 999, 999, false},  // neither type 1 nor 2
      {5, 999, 999, false},                                               // an empty threshold
      {0, 999, 999, false}, {-2, 999, 999, false}, {7, 999, 999, false},  // no row
  };
  for (const auto& c : cases) {
    // Level and stage are set against each other: function 3 stays closed at level 99 with stage
    // 105 and opens at level 1 with stage 106, so the level plays no part in it.
    player(c.level, c.stage);
    EXPECT_EQ(vx::getUnlockStatus(c.id), c.open) << "function " << c.id << " level " << c.level;
    auto available = isTheFunctionAvailable(c.id);
    EXPECT_EQ(available.isOpen, c.open) << c.id;
    // The row is returned for closed functions as well, so a caller can show its tip; it is absent
    // only when the id has none.
    EXPECT_EQ(available.row.has_value(), c.id >= 1 && c.id <= 6) << c.id;
  }
  EXPECT_TRUE(toasts().empty()) << "no toast without the flag";
  EXPECT_EQ(engine::json::getString(*isTheFunctionAvailable(3).row, "tip"), "关卡1-6");
}

TEST_F(UnlockCheckTest, ToastOnlyWithTheFlagAndOnlyWhenClosed) {
  player(12, 0);
  EXPECT_FALSE(vx::getUnlockStatus(2, true));
  EXPECT_EQ(toasts(), std::vector<std::string>{"等级13"});
  // Longer than a toast lives, so the empty list below cannot be spoiled by the first one.
  stepSeconds(3);
  EXPECT_TRUE(vx::getUnlockStatus(1, true));
  EXPECT_FALSE(vx::getUnlockStatus(99, true));  // no row: closed, nothing to say
  EXPECT_TRUE(toasts().empty());
}

TEST_F(UnlockCheckTest, CacheFillsOnceUntilReset) {
  player(13, 0);
  EXPECT_TRUE(vx::getUnlockStatus(2));
  // Type 3 would close function 2, so an answer that is still true must come from the rows read
  // before. Six entries instead of two show the same.
  gameData().setTable("FunctionInfoList", Value::array({{{"id", 1}, {"unlocktype", 3}},
                                                        {{"id", 2}, {"unlocktype", 3}}}));
  EXPECT_TRUE(vx::getUnlockStatus(2)) << "a table change after the first check has no effect";
  EXPECT_EQ(vx::functionInfoData().size(), 6u);
  vx::resetUnlockCache();
  EXPECT_FALSE(vx::getUnlockStatus(2));
}

TEST_F(UnlockCheckTest, TimeLimitedBattleJumpsPassTheirFunction) {
  // Functions 75, 72, 77 and 47 gate the world boss, guild war, wild and camp battlefields.
  Value rows = Value::array();
  // Ids run from 1 without a gap, so row 74 of the array is function 75. It alone gets a tip.
  for (int id = 1; id <= 80; ++id)
    rows.push_back({{"id", id}, {"unlocktype", 1}, {"unlockparam", 20}});
  rows[74]["tip"] = "世界BOSS20级开启";
  gameData().setTable("FunctionInfoList", rows);
  vx::resetUnlockCache();
  std::vector<int> opened;
  for (int jump : {JumpId::WORLD_BOSS, JumpId::GUILD_WAR, JumpId::WILD_BATTLEFIELD,
                   JumpId::CAMP_BATTLEFIELD, JumpId::ADVENTURE_CHAPTERS}) {
    // Each target only records its id, so the list shows which jumps got through and in which
    // order.
    JumpTargets::registerTarget(jump,
                                [&opened](const ReplaceLayerParams& p) { opened.push_back(p.id); });
  }
  // One level below the threshold of 20 that every row has.
  player(19, 0);
  replaceLayer({.id = JumpId::WORLD_BOSS});
  EXPECT_EQ(toasts(), std::vector<std::string>{"世界BOSS20级开启"});
  stepSeconds(3);
  replaceLayer({.id = JumpId::GUILD_WAR});
  // Function 72 has no tip in this table; the refusal shows a text from the language file instead.
  EXPECT_EQ(toasts(), std::vector<std::string>{std::string(LANGUAGE_CAMP_TIPSWORDS34)});
  replaceLayer({.id = JumpId::ADVENTURE_CHAPTERS, .chapterId = 3});
  // Every function is closed at level 19, yet this jump goes through, so it is not tied to any of
  // them.
  EXPECT_EQ(opened, std::vector<int>{JumpId::ADVENTURE_CHAPTERS});
  player(20, 0);
  for (int jump : {JumpId::WORLD_BOSS, JumpId::GUILD_WAR, JumpId::WILD_BATTLEFIELD,
                   JumpId::CAMP_BATTLEFIELD}) {
    replaceLayer({.id = jump});
  }
  // The chapter jump made at level 19 comes first, then the four battlefields in the order of the
  // loop.
  EXPECT_EQ(opened, (std::vector<int>{1, 46, 52, 51, 27}));
  replaceLayer({.id = 9999});  // no target: nothing, no crash
  EXPECT_EQ(opened.size(), 5u);
  // The targets outlive the test, and their lambdas refer to the local `opened`. Left registered,
  // they would write to a vector that no longer exists.
  for (int jump : {46, 52, 51, 27, 1}) JumpTargets::remove(jump);
}

TEST_F(UnlockCheckTest, BackButtonSitsInTheTopRightCorner) {
  bool backed = false;
  auto button = vx::createNewBackBtn([&] { backed = true; });
  scene().addChild(button);
  auto design = engine::View::getInstance().getDesignSize();
  // With the anchor at the button's own top right corner, placing it at the design size puts it
  // flush into the corner; the box below confirms that nothing sticks out.
  EXPECT_EQ(button->getPosition(), (engine::Vec2{design.width, design.height}));
  EXPECT_EQ(button->getAnchorPoint(), (engine::Vec2{1, 1}));
  auto box = button->getBoundingBox();
  EXPECT_FLOAT_EQ(box.maxX(), design.width);
  EXPECT_FLOAT_EQ(box.maxY(), design.height);
  tap(*button);
  EXPECT_TRUE(backed);
}

TEST_F(UnlockCheckTest, ScreensTheWindowAndTheRendererShareOneDesignSize) {
  auto design = engine::View::getInstance().getDesignSize();
  // The constant, the view and the global window values have to agree: a layout made from one of
  // them is placed in coordinates of the others.
  EXPECT_EQ(design, kDesignSize);
  EXPECT_EQ(winSize, design);
  EXPECT_FLOAT_EQ(winWidth, design.width);
  auto* toast = vx::_createToast("提示");
  ASSERT_NE(toast, nullptr);
  EXPECT_FLOAT_EQ(toast->getPosition().x, design.width / 2) << "a toast is centred";
}

}  // namespace
