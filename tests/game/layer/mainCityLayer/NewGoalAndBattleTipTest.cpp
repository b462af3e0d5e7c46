// The HUD's two boards under the head bar: the new-goal board naming the nearest function to
// unlock, and the tip of a running limited battle that leads into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/ui/Label.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/FunctionGuide.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/macro/ReplaceLayer.h"
#include "src/macro/UnlockCheck.h"
#include "src/vx/EventBus.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"
#include "tests/support/GalleryPng.h"
#include "tests/support/TouchDriver.h"

namespace {

using engine::json::Value;

std::vector<ReplaceLayerParams>& goalTipJumps() {
  static std::vector<ReplaceLayerParams> list;
  return list;
}

// Function rows as the announcer reads them: {id, unlock type, unlock param, tip, name}.
Value goalTipRows(std::initializer_list<std::tuple<int, int, int, const char*, const char*>> list) {
  auto out = Value::array();
  for (const auto& [id, type, param, tip, name] : list) {
    out.push_back({{"id", id},
                   {"unlocktype", type},
                   {"unlockparam", param},
                   {"tip", tip},
                   {"functinname", name}});
  }
  return out;
}

class NewGoalAndBattleTipTest : public vxtest::MainCityTest {
 protected:
  void SetUp() override {
    MainCityTest::SetUp();
    goalTipJumps().clear();
    for (int id : {JumpId::ADVENTURE_CHAPTERS, 46, 51, 52, 27}) {
      JumpTargets::registerTarget(id,
                                  [](const ReplaceLayerParams& p) { goalTipJumps().push_back(p); });
    }
  }
  static std::string text(VXPushButton* board, const char* name) {
    return static_cast<engine::Label*>(board->getChildByName(name))->getString();
  }
  static void battleEvent(bool war, int index = 0) {
    Value data{{"war", war}};
    if (index) data["warIndex"] = index;
    vx::dispatchEvent(CUSTOM_EVENT::DISPLAY_BATTLEBEGINS_TIP, data);
  }
};

TEST_F(NewGoalAndBattleTipTest, BoardNamesTheNearestGoal) {
  struct Case {
    int level, stage;
    const char* condition;  // empty: no board
    const char* name;
  } cases[] = {
      {4, 2, "通关第3关*开启", "竞技场"},        // stage 3 (id 5) beats level 5 (id 9)
      {5, 5, "等级7*开启*组队", "公会"},          // stage 6 and level 6 empty; level 7 first
      {9, 7, "通关第8关", "同距离"},              // stage 8 and level 10 both id 20: the stage
      {8, 3, "等级10", "等级同距离"},             // nothing at stage 4 or level 9
      {11, 8, "", ""},                            // both bounds reached
  };
  // A blank tip is no goal (row 30).
  const Value table = goalTipRows({{5, 2, 3, "通关第3关*开启", "竞技场"},
                                   {9, 1, 5, "等级5开启", "商店"},
                                   {12, 1, 7, "等级7*开启*组队", "公会"},
                                   {20, 2, 8, "通关第8关", "同距离"},
                                   {20, 1, 10, "等级10", "等级同距离"},
                                   {30, 1, 4, " ", "没有提示"},
                                   {40, 1, 12, "等级12", "远处"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    givePlayer(c.level, c.stage);
    auto* city = openCity();
    auto* hud = city->getMenuLayer();
    // The city built its HUD from the real table's announcer; these cases use their own rows.
    FunctionGuide::getInstance().formatDatas(table);
    hud->createNewTargetTip();
    if (!*c.condition) {
      EXPECT_EQ(hud->getNewGoalBoard(), nullptr);
      continue;
    }
    ASSERT_NE(hud->getNewGoalBoard(), nullptr);
    std::string expected = c.condition;
    std::replace(expected.begin(), expected.end(), '*', '\n');
    EXPECT_EQ(text(hud->getNewGoalBoard(), "goalCondition"), expected);
    EXPECT_EQ(text(hud->getNewGoalBoard(), "goalName"), c.name);
  }
}

TEST_F(NewGoalAndBattleTipTest, BoardLeadsToTheChapterMapAndFollowsTheRealTable) {
  givePlayer(3, 9);  // past chapter one: no pointer holds the taps
  auto* city = openCity();
  auto* board = city->getMenuLayer()->getNewGoalBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(text(board, "goalCondition").empty());
  EXPECT_FALSE(text(board, "goalName").empty());
  stepSeconds(3);  // past the opening effect
  vxtest::tap(*board);
  ASSERT_EQ(goalTipJumps().size(), 1u);
  EXPECT_EQ(goalTipJumps()[0].id, JumpId::ADVENTURE_CHAPTERS);
}

// The board follows the progress while the city stays on the scene: the box 1-9 settled on the
// map over it, the board names the goal after 1-9's; a level-up moves it on as well.
TEST_F(NewGoalAndBattleTipTest, BoardFollowsTheProgressWithoutTheCityEnteringAgain) {
  struct Case {
    const char* what;
    int level, stage;
    const char* before;
    std::function<void()> progress;
    const char* after;
  } cases[] = {
      {"box 1-9 settled", 10, 8, "通关历练关卡1-9解锁英雄升星",
       [] { gameUser().setInstancingId(9); }, "通关历练关卡1-10解锁精英关卡"},
      {"level 10 reached", 9, 9, "玩家等级达到10解锁英雄图鉴", [] { gameUser().setLevel(10); },
       "通关历练关卡1-10解锁精英关卡"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    givePlayer(c.level, c.stage);
    auto* city = openCity();
    auto* board = city->getMenuLayer()->getNewGoalBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(text(board, "goalCondition"), c.before);
    c.progress();
    ASSERT_EQ(city->getMenuLayer()->getNewGoalBoard(), board);
    EXPECT_EQ(text(board, "goalCondition"), c.after);
  }
}

TEST_F(NewGoalAndBattleTipTest, BattleTipsOpenAndCloseAcrossKinds) {
  // At level 15 nothing changes.
  givePlayer(15, 10);
  auto* city = openCity();
  auto* hud = city->getMenuLayer();
  gameUser().setLimitBattle(2, 1);
  battleEvent(true, 2);
  EXPECT_EQ(hud->getBattleTip(), nullptr);
  ASSERT_NE(hud->getNewGoalBoard(), nullptr);
  EXPECT_TRUE(hud->getNewGoalBoard()->isVisible());

  givePlayer(16, 10);
  gameUser().setLimitBattle(0, 0);
  city = openCity();
  hud = city->getMenuLayer();
  gameUser().setLimitBattle(2, 1);
  battleEvent(true, 2);
  ASSERT_NE(hud->getBattleTip(), nullptr);
  EXPECT_TRUE(hud->getBattleTip()->isVisible());
  EXPECT_FALSE(hud->getNewGoalBoard()->isVisible());
  EXPECT_EQ(text(hud->getBattleTip(), "battleName"), LANGUAGE_WARS[2]);
  EXPECT_EQ(text(hud->getBattleTip(), "clickIn"), std::string(LANGUAGE_KEY_CLICKIN));

  gameUser().setLimitBattle(3, 1);
  battleEvent(true, 3);
  gameUser().setLimitBattle(2, 0);
  battleEvent(false);
  ASSERT_NE(hud->getBattleTip(), nullptr);
  EXPECT_EQ(text(hud->getBattleTip(), "battleName"), LANGUAGE_WARS[3]);
  EXPECT_EQ(engine::json::toNumber(gameUser().field("_currentBattle")), 3);

  auto renderer = engine::SdlRenderer::createOffscreen(engine::View::getInstance().getDesignSize());
  ASSERT_TRUE(renderer);
  stepSeconds(3);
  auto file = vxtest::saveGalleryPng(*renderer, scene(), "battle_tip.png");
  ASSERT_FALSE(file.empty());

  gameUser().setLimitBattle(3, 0);
  battleEvent(false);
  EXPECT_EQ(hud->getBattleTip(), nullptr);
  EXPECT_TRUE(hud->getNewGoalBoard()->isVisible());
}

TEST_F(NewGoalAndBattleTipTest, TheTipJumpsOnlyIntoARunningOpenBattle) {
  givePlayer(16, 10);  // the guild war (function 72) is still closed at level 16
  auto* city = openCity();
  auto* hud = city->getMenuLayer();
  gameUser().setLimitBattle(3, 1);
  hud->gotoExecuteBattle(2);
  EXPECT_TRUE(goalTipJumps().empty()) << "the guild war does not run";
  EXPECT_EQ(toastText(), "");
  gameUser().setLimitBattle(2, 1);
  hud->gotoExecuteBattle(2);
  EXPECT_TRUE(goalTipJumps().empty());
  EXPECT_EQ(toastText(), "玩家等级达到32解锁公会") << "the closed function's tip";

  givePlayer(80, 200);
  hud->gotoExecuteBattle(2);
  ASSERT_EQ(goalTipJumps().size(), 1u);
  EXPECT_EQ(goalTipJumps()[0].id, 52);
  EXPECT_EQ(goalTipJumps()[0].fNode, hud);
  hud->gotoExecuteBattle(9);
  EXPECT_EQ(goalTipJumps().size(), 1u) << "no such kind";

  // A closed row without a tip toasts the battle's own text.
  Value saved = gameData().getDataFromCSV("FunctionInfoList");
  Value changed = saved;
  ASSERT_EQ(engine::json::getInt(changed[71], "id"), 72);
  changed[71]["unlockparam"] = 99;
  changed[71]["tip"] = " ";
  gameData().setTable("FunctionInfoList", changed);
  vx::resetUnlockCache();
  stepSeconds(3);  // the earlier toast is gone
  hud->gotoExecuteBattle(2);
  EXPECT_EQ(toastText(), std::string(LANGUAGE_CAMP_TIPSWORDS34));
  EXPECT_EQ(goalTipJumps().size(), 1u);
  gameData().setTable("FunctionInfoList", saved);
  vx::resetUnlockCache();
}

}  // namespace
