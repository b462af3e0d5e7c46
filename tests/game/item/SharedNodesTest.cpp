/*
 * Exercises the item and hero icons, the reward and lack pop-ups and the loading ring as a player
 * meets them: nodes go on the scene, the clock is stepped, and taps or the back key are sent.
 * Results are read from node names, label texts, callback counters and rectangles in world
 * coordinates. The data tables are loaded once for the whole suite, because item names come from
 * them, and are dropped after its last test.
 */
#include <gtest/gtest.h>

#include "engine/event/EventListenerKeyboard.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/item/HeroNode.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/pub/LoadingCircleLayer.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/manager/BackKey.h"
#include "src/manager/PageFrame.h"
#include "src/resource/RewardType.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TableCheck.h"

using engine::json::Value;
using vxtest::inside;
using vxtest::worldRect;

namespace {

class SharedNodesTest : public vxtest::EngineTest {
 protected:
  // Loading once is enough because the tests only read the tables.
  static void SetUpTestSuite() { gameData().firstInit(vxtest::staticDataDir()); }
  static void TearDownTestSuite() { GameData::reset(); }

  // Places a node on the scene so that it can be tapped or animated, and hands back the same
  // pointer with its own type, so the caller can go on using members such as setHp. Pass another
  // position when two nodes must not overlap.
  template <typename T>
  std::shared_ptr<T> onScene(std::shared_ptr<T> node, engine::Vec2 at = {300, 300}) {
    node->setPosition(at);
    scene().addChild(node);
    return node;
  }
};

TEST_F(SharedNodesTest, ItemNodeKeepsTheStandardSizeAndNamesWhatItShows) {
  // An id missing from the table and an unknown reward type both give the placeholder name instead
  // of failing, and an id given as text finds the same item as the number. An empty name here
  // means that the name is not compared in this loop.
  struct Case {
    ItemNodeParams params;
    std::string name;
  } cases[] = {
      {{._type_ = 4, .itemId = 1001, .count = 3}, "灵石.墨竹熊猫"},
      {{._type_ = 4, .itemId = 987654, .count = 3}, std::string(LANGUAGE_TIPS_UNKNOWN_REWARD)},
      {{._type_ = 99, .count = 3}, std::string(LANGUAGE_TIPS_UNKNOWN_REWARD)},
      {{._type_ = 4, .itemId = "1001", .count = 3}, "灵石.墨竹熊猫"},
      {{._type_ = RewardType.gold, .count = 500}, ""},
  };
  for (const auto& c : cases) {
    auto node = vx::createItemNode(c.params);
    EXPECT_EQ(node->getContentSize().width, ItemNode::kSize);
    EXPECT_EQ(node->getContentSize().height, ItemNode::kSize);
    if (!c.name.empty()) {
      EXPECT_EQ(node->_Name, c.name);
    }
  }
  // The gold case above left its name unchecked; here it is only required to have one.
  EXPECT_FALSE(vx::createItemNode({._type_ = RewardType.gold})->_Name.empty());
}

TEST_F(SharedNodesTest, ItemCountShowsUnlessHiddenAndTextEqualsNumber) {
  auto text = vx::createItemNode({.itemId = 1001, .count = "5"});
  auto number = vx::createItemNode({.itemId = 1001, .count = 5});
  EXPECT_EQ(text->getCountText(), number->getCountText());
  EXPECT_TRUE(number->isCountShown());
  EXPECT_FALSE(
      vx::createItemNode({.itemId = 1001, .count = 5, .isShowCount = false})->isCountShown());
  // Without a count nothing is shown, even though hiding was not asked for.
  EXPECT_FALSE(vx::createItemNode({.itemId = 1001})->isCountShown());
}

TEST_F(SharedNodesTest, ItemTapShowsTheTipOrCallsTheCallerInstead) {
  auto tipping = onScene(vx::createItemNode({.itemId = 1001, .touchShowTip = true}));
  tap(*tipping);
  auto* tip = findByName(ItemNode::kTipName);
  ASSERT_NE(tip, nullptr);
  tap(*tip);  // a tap anywhere closes the tip
  EXPECT_EQ(findByName(ItemNode::kTipName), nullptr);

  // The switch works on an existing node: the same icon that showed a tip a moment ago now stays
  // quiet.
  tipping->setTouchShowTip(false);
  tap(*tipping);
  EXPECT_EQ(findByName(ItemNode::kTipName), nullptr);

  int calls = 0;
  // The callback takes the place of the tip, even with touchShowTip on. The node stands at x =
  // 600, away from the first icon at 300, so the tap reaches only this one.
  auto calling = onScene(
      vx::createItemNode({.itemId = 1001, .touchShowTip = true, .endCallback = [&] { ++calls; }}),
      {600, 300});
  tap(*calling);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(findByName(ItemNode::kTipName), nullptr);
}

TEST_F(SharedNodesTest, DeadHeroTapGoesToTheDeadCallbackOnly) {
  int dead = 0, released = 0;
  // A current HP of 0 makes the hero dead. With deadNeedCall set, the tap goes to deadCallback,
  // and the ordinary touch callback must stay silent.
  auto hero = onScene(HeroNode::createWithParams(
      {.heroid = 1, .needHp = true, .curNum = 0, .deadNeedCall = true, .deadCallback = [&] {
         ++dead;
       }}));
  hero->setTouchEndedCallback([&](engine::Touch&) { ++released; });
  tap(*hero);
  EXPECT_EQ(dead, 1);
  EXPECT_EQ(released, 0);

  // Raising the HP above 0 is enough to bring back the ordinary tap; the callback set earlier is
  // still in place.
  hero->setHp(10);
  tap(*hero);
  EXPECT_EQ(released, 1) << "a living hero is picked as usual";
  hero->setClickable(false);
  tap(*hero);
  // The count stays at 1 because a hero that is not clickable ignores the tap.
  EXPECT_EQ(released, 1);
}

TEST_F(SharedNodesTest, HeroHpStaysWithinItsFullHp) {
  auto hero = HeroNode::createWithParams({.heroid = 1, .needHp = true, .curNum = 100});
  double full = hero->getMaxHp();
  // The full HP must be at least the starting 100, or the starting value itself would already be
  // outside the range that is checked next.
  ASSERT_GE(full, 100);
  hero->setHp(full * 2);
  // Too much is cut to the full HP, and a negative value becomes 0.
  EXPECT_EQ(hero->getHp(), full);
  hero->setHp(-5);
  EXPECT_EQ(hero->getHp(), 0);
}

TEST_F(SharedNodesTest, RewardPopUpShowsEachEntryAndRunsItsCloseFunctionOnce) {
  int closed = 0;
  // The last entry is a bare 7, not an object. It is skipped, which leaves two rewards out of
  // three entries.
  auto rewards = Value::parse(R"([{"rewardtype":4,"id":1001,"num":"2"},
                                  {"rewardtype":2,"num":500,"isLightAct":true}, 7])");
  auto pop = ShowReward::create(rewards, nullptr, [&] { ++closed; });
  EXPECT_EQ(pop->getParent(), &scene()) << "on the running scene at once";
  EXPECT_EQ(pop->rewardCount(), 2u);
  EXPECT_EQ(vxtest::findAllByName(pop.get(), "rewardItem").size(), 2u);
  stepSeconds(0.2);
  auto* confirm = vxtest::findByName(pop.get(), ShowReward::kConfirmName);
  ASSERT_NE(confirm, nullptr);
  tap(*confirm);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(pop->getParent(), nullptr);
  // Closing a pop-up that is already closed must do nothing; otherwise the close function would
  // run a second time.
  pop->close();
  EXPECT_EQ(closed, 1) << "exactly once";

  // The back key closes it as its button does.
  backKey::install();
  // The counter goes on from the first pop-up, so one more close takes it from 1 to 2.
  auto again = ShowReward::create(rewards, nullptr, [&] { ++closed; });
  stepSeconds(0.2);
  events().keyReleased(engine::KeyCode::Back);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(again->getParent(), nullptr);
}

// However many rewards come, each icon and its name lie on the panel, above the confirm
// button and inside the screen; past one page (three rows) a line says how many more there are,
// and a list of 100,000 makes a page of icons, not 100,000.
TEST_F(SharedNodesTest, RewardPopUpLaysOutAnyNumberOfRewardsAboveItsButton) {
  // Twelve item ids, repeated by the modulo below when a case asks for more: the reward at i = 12
  // uses the first id again. Their names differ, so the layout is tried with different texts.
  const int ids[] = {2007, 2008, 1201, 2210, 2005, 2006, 2004, 2002, 1001, 1003, 110041, 1110021};
  struct Case {
    int count;
    const char* more;  // the line of the rewards past the page, or null
    const char* shot;  // a picture for the gallery, or null
  } cases[] = {{1, nullptr, nullptr},
               {5, nullptr, nullptr},
               {8, nullptr, "reward_pop_8"},
               {12, nullptr, "reward_pop_12"},
               {15, nullptr, nullptr},
               {16, "另有1件奖励未显示", nullptr},
               {23, "另有8件奖励未显示", "reward_pop_23"},
               {100000, "另有99985件奖励未显示", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    Value rewards = Value::array();
    for (int i = 0; i < c.count; ++i) {
      rewards.push_back({{"rewardtype", 4}, {"id", ids[i % std::size(ids)]}, {"num", i + 1}});
    }
    auto pop = ShowReward::create(rewards);
    stepSeconds(0.5);
    // Counts the whole list, including the rewards that get no icon.
    EXPECT_EQ(pop->rewardCount(), static_cast<std::size_t>(c.count));
    auto* panel = vxtest::findByName(pop.get(), ShowReward::kPanelName);
    auto* confirm = vxtest::findByName(pop.get(), ShowReward::kConfirmName);
    auto* grid = vxtest::findByName(pop.get(), ShowReward::kGridName);
    ASSERT_TRUE(panel && confirm && grid);
    // The nodes have different parents, so their own positions cannot be compared; world
    // rectangles put them in one coordinate system.
    const auto panelBox = worldRect(*panel), button = worldRect(*confirm);
    EXPECT_TRUE(inside(panelBox, {{0, 0}, {1136, 640}})) << "the panel stays on the screen";
    const auto window = worldRect(*grid);
    EXPECT_TRUE(inside(window, panelBox));
    // The y axis points up, so a lower edge above the upper edge of the button means that the two
    // do not overlap.
    EXPECT_GT(window.minY(), button.maxY()) << "no reward under the button";
    auto items = vxtest::findAllByName(pop.get(), "rewardItem");
    auto names = vxtest::findAllByName(pop.get(), "rewardName");
    // A page holds 15 icons, and the line of text counts the rest: 16 rewards leave 1, 23 leave 8,
    // and 100000 leave 99985. With 15 or fewer there is no such line.
    ASSERT_EQ(items.size(), std::min<std::size_t>(c.count, ShowReward::kMaxShown));
    ASSERT_EQ(names.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_TRUE(inside(worldRect(*items[i]), window)) << "icon " << i;
      EXPECT_TRUE(inside(worldRect(*names[i]), window)) << "name " << i;
    }
    auto* more = vxtest::findByName(pop.get(), ShowReward::kMoreName);
    // Stops here when the line is present but not expected, or the other way round, so the text
    // comparison below has both sides.
    ASSERT_EQ(more != nullptr, c.more != nullptr);
    if (more) {
      EXPECT_EQ(static_cast<engine::Label*>(more)->getString(), c.more);
      const auto line = worldRect(*more);
      EXPECT_TRUE(inside(line, panelBox));
      EXPECT_GT(line.minY(), button.maxY()) << "the line stands above the button";
      EXPECT_LT(line.maxY(), window.minY()) << "and below the icons";
    }
    if (c.shot) {
      ASSERT_TRUE(vxtest::saveScreenShot(scene(), c.shot));
    }
    pop->close();
    stepSeconds(0.5);
  }
}

TEST_F(SharedNodesTest, RewardPopUpGoesToItsTargetAndAcceptsAnEmptyList) {
  auto target = addNode("target");
  // A given target becomes the parent in place of the running scene. An empty list still opens the
  // pop-up, with a count of 0.
  auto pop = ShowReward::createWithParams(
      {.showData = Value::array(), .target = target.get(), .zorder = 7});
  EXPECT_EQ(pop->getParent(), target.get());
  EXPECT_EQ(pop->getLocalZOrder(), 7);
  EXPECT_EQ(pop->rewardCount(), 0u);
}

TEST_F(SharedNodesTest, LackPopUpNamesTheResourceByItsId) {
  struct Case {
    int id;
    const char* title;
  } cases[] = {{1, "钻石不足"}, {2, "体力不足"},   {3, "金币不足"},
               {4, "勾玉不足"}, {6, "幸运币不足"}, {99, "钻石不足"}};
  // The unknown id 99 falls back to the same title as id 1.
  for (const auto& c : cases) {
    auto pop = SourceLackPop::create({.id = c.id});
    // rfind with start 0 finds the text only at the very beginning, so this is a prefix check;
    // whatever follows in the title is not compared.
    EXPECT_EQ(pop->getTitle().rfind(c.title, 0), 0u) << c.id;
    EXPECT_FALSE(pop->getWays().empty()) << c.id;
  }
  auto pop = SourceLackPop::create({.id = 2});
  scene().addChild(pop);
  stepSeconds(0.2);
  auto* close = vxtest::findByName(pop.get(), "lackClose");
  ASSERT_NE(close, nullptr);
  tap(*close);
  EXPECT_EQ(pop->getParent(), nullptr);
}

TEST_F(SharedNodesTest, LoadingCircleTurns) {
  auto ring = onScene(LoadingCircleLayer::create());
  auto* circle = ring->getChildByName("loadingCircle");
  ASSERT_NE(circle, nullptr);
  // A quarter of the turning time should give a quarter turn, 90 degrees. The 6 degrees of
  // tolerance leave room for time advancing in steps.
  stepSeconds(LoadingCircleLayer::kTurnSeconds / 4);
  EXPECT_NEAR(circle->getRotation(), 90, 6);
}

}  // namespace
