// The daily rebate page opened through its opener's protocol against the loopback game
// server's fixtures: the open list and the first activity, goals in order with their titles,
// progress and buttons, the time left, tab switches and their failures, the claim and its
// refetch, the go-to screens per activity, and the payment refetch while the page lives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/layer/activity_layer/ActivityDailyLayer.h"
#include "src/layer/activity_layer/ActivityDailyRecords.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "src/vx/EventBus.h"
#include "devserver/CarnivalReplies.h"
#include "tests/game/layer/selHeroLayer/BattleLaunchTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest::rebate_test {

using Value = engine::json::Value;
namespace json = engine::json;
namespace fixtures = vxtest::carnivalreplies;
using namespace activityDaily;

// Used for the launch setup and again for the item lookup after a claim; both must name the same
// user.
constexpr int kRebateUser = 2402;

// Builds the server's status list with the given ids open. Activity 16 is appended as closed every
// time, so openStates({}) is a list without an open entry, not an empty list.
Value openStates(std::initializer_list<int> open) {
  Value list = Value::array();
  for (int id : open) list.push_back({{"huodongId", id}, {"state", 1}});
  list.push_back({{"huodongId", 16}, {"state", 0}});  // closed
  return list;
}

// Reads a label directly and a button through its own label. Null or any other kind of node gives
// an empty text, so a failed lookup appears as a mismatch in the comparison.
std::string shownText(engine::Node* node) {
  if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
  if (auto* button = dynamic_cast<VXPushButton*>(node)) return shownText(button->getLabel());
  return "";
}

// --- Records ---

TEST(ActivityDailyRecordsTest, TheOpenListFollowsTheServerInPriorityOrder) {
  // These plain tests have no fixture to restore the user, so the shared GameUser is reset at both
  // ends.
  GameUser::reset();
  // The server names 15 before 12, yet 12 must come first: the order is the page's own priority,
  // and the server only decides what is open. The closed 16 is dropped, which leaves two.
  gameUser().setActivityOpenStatus(openStates({15, 12}));
  EXPECT_EQ(ActivityDailyLayer::firstActivityId(), 12);
  ASSERT_EQ(ActivityDailyLayer::openActivities().size(), 2u);
  EXPECT_EQ(ActivityDailyLayer::openActivities()[1].isOpenid, 15);
  EXPECT_EQ(ActivityDailyLayer::openActivities()[1].pictureid, 5);
  gameUser().setActivityOpenStatus(openStates({}));
  EXPECT_EQ(ActivityDailyLayer::firstActivityId(), std::nullopt);
  EXPECT_TRUE(ActivityDailyLayer::openActivities().empty());
  GameUser::reset();
}

TEST(ActivityDailyRecordsTest, GoalsTitlesProgressAndButtons) {
  auto reply = decodeActivity(*json::parse(fixtures::kActivateListReply));
  std::vector<std::int64_t> ids;
  for (const auto& g : reply.goals) ids.push_back(g.configId);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 4, 5}));
  // The decoded figure is kept as sent; the page is what takes off the first second, showing 1
  // hour 0 minutes 5 seconds for 3606.
  EXPECT_EQ(reply.surplusTime, 3606);
  EXPECT_EQ(json::getBool(reply.goals[0].rewards[1], "isLightAct"), true);

  // Recharge figures are divided by ten for display, so 600 and 55 read 5.5/60, while spending
  // figures stay as they are. The war spirit param packs two numbers: "3#5" means 3 items at rank
  // 5, and progress counts against the 3.
  struct Case {
    int activity;
    Value param;
    double cur;
    const char* title;
    const char* progress;
  } cases[] = {
      {kRechargeRebate, 600, 55, "活动期间累计充值达到60元", "5.5/60"},
      {kWarSpiritRebate, "3#5", 2, "活动期间3件任意战灵达到5阶", "2/3"},
      {kSpendingRebate, 1000, 200, "活动期间累计消耗钻石达到1000", "200/1000"},
      {kLoginGift, 7, 3, "在活动期间累计登录7天", "3/7"},
  };
  for (const auto& c : cases) {
    Goal goal{.param = c.param, .curSum = c.cur};
    EXPECT_EQ(goalTitle(c.activity, goal), c.title);
    EXPECT_EQ(goalProgress(c.activity, goal), c.progress);
  }
  // In state 0 the activity decides the button: four of them offer a way to a screen, the other
  // three only say the goal is not reached.
  const std::pair<int, GoalButton> waiting[] = {
      {kRechargeRebate, GoalButton::GoTo}, {kStoneRebate, GoalButton::GoTo},
      {kHeroRebate, GoalButton::GoTo},     {kWeaponRebate, GoalButton::GoTo},
      {kSpendingRebate, GoalButton::NotReached}, {kWarSpiritRebate, GoalButton::NotReached},
      {kLoginGift, GoalButton::NotReached}};
  for (auto [activity, button] : waiting) EXPECT_EQ(buttonFor(activity, 0), button) << activity;
  // Once a goal is claimable or claimed, the state decides. Spending, which showed NotReached
  // above, now gives Claim, and the hero rebate moves from GoTo to Claimed.
  EXPECT_EQ(buttonFor(kSpendingRebate, kClaimable), GoalButton::Claim);
  EXPECT_EQ(buttonFor(kHeroRebate, kClaimed), GoalButton::Claimed);
}

// --- The page ---

class ActivityDailyLayerTest : public BattleLaunchTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kRebateUser, 35, 10);
    ModuleList::registerAll(ModuleLoader::getInstance());
    // Every fixture path gets a default reply here; a test that needs another one answers the same
    // path again, before the step that sends the request.
    for (const auto& r : fixtures::kCarnivalReplies) server.answer(r.path, {.body = r.body});
    // 12 is the recharge rebate and 15 the hero rebate, so the page starts on recharge with two
    // tabs.
    gameUser().setActivityOpenStatus(openStates({12, 15}));
    // Counts from setup onwards, including anything sent while the page opens, so tests set the
    // counter to zero just before the step they measure.
    vx::addEventListener({CUSTOM_EVENT::REFRESH_TOP_INFO, [this](engine::EventCustom&) { ++topBarRefreshes; }});
  }

  void TearDown() override {
    // The probes go; the screens the game registers come back.
    for (const auto& path : probed) ModuleLoader::getInstance().unregisterModule(path);
    // The loader is shared by the whole process, so a path left unregistered would stay missing
    // after this test.
    if (!probed.empty()) ModuleList::registerAll(ModuleLoader::getInstance());
    BattleLaunchTestBase::TearDown();
  }

  // Goes through the real opener, which sends a request before there is a page; settle() lets that
  // reply arrive. The page is then found by type among the top module's layouts, and null means
  // that nothing opened.
  ActivityDailyLayer* open() {
    ActivityDailyLayer::open(addNode("opener"));
    settle();
    for (auto* layer : LayerManager::topModuleLayouts()) {
      if (auto* p = dynamic_cast<ActivityDailyLayer*>(layer)) return p;
    }
    return nullptr;
  }
  // Scrolls without animation and runs a frame, so the cell is in place when it is read. Tests ask
  // for the goal again after each refetch instead of keeping the node.
  engine::Node* goal(ActivityDailyLayer& page, long position) {
    page.goalList()->scrollToCell(position, false);
    stepFrames(1);
    return page.goalAt(position);
  }
  // The text is looked for before the three seconds pass, since a toast could be gone afterwards.
  // The wait also moves the page's countdown on.
  bool toasted(std::string_view text) {
    const bool shown = findOnScreenByText(text) != nullptr;
    stepSeconds(3);
    return shown;
  }
  // A screen an opener builds, recorded instead of shown.
  void probe(const char* path) {
    // Remembered so that TearDown can take the probe out again.
    probed.push_back(path);
    // The null node means no screen appears. Path and callback are recorded together, so opened[i]
    // and callbacks[i] belong to the same opening. The lambda keeps the bare path pointer, so pass
    // a constant that outlives the test.
    ScreenModule::add(ModuleLoader::getInstance(), path, [this, path](const ScreenArgs& args) {
      opened.push_back(path);
      callbacks.push_back(args.callback);
      return std::shared_ptr<engine::Node>();
    });
  }

  int topBarRefreshes = 0;
  std::vector<std::string> opened;
  std::vector<std::function<void()>> callbacks;
  // Paths that were replaced by a probe, whether or not they were opened; opened holds those
  // actually asked for.
  std::vector<std::string> probed;
};

TEST_F(ActivityDailyLayerTest, OpensOnTheFirstOpenActivityWithItsGoals) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(param("/game/totalActivateList", "activateId"), "12");
  EXPECT_EQ(page->currentActivity(), kRechargeRebate);
  EXPECT_EQ(page->strip()->numberOfCells(), 2);
  EXPECT_TRUE(page->tabButton(0)->isSelected());
  EXPECT_FALSE(page->tabButton(1)->isSelected());
  EXPECT_EQ(shownText(page->dateLabel()), "活动时间：12月20日~12月31日");
  // A fresh figure shows one second less at once.
  EXPECT_EQ(shownText(page->timeLabel()), "活动剩余时间:1小时0分钟5秒");
  stepSeconds(1);
  EXPECT_EQ(shownText(page->timeLabel()), "活动剩余时间:1小时0分钟4秒");

  // The fixture's goals cover the three states in turn: the first can be claimed, the second is
  // still waiting, the third carries the claimed stamp.
  auto* claimable = goal(*page, 0);
  EXPECT_EQ(shownText(vxtest::findByName(claimable, ActivityDailyLayer::kTitleName)), "活动期间累计充值达到30元");
  // Progress is not capped at the goal.
  EXPECT_EQ(shownText(vxtest::findByName(claimable, ActivityDailyLayer::kProgressName)), "120/30");
  EXPECT_EQ(shownText(vxtest::findByName(claimable, ActivityDailyLayer::kClaimName)), "领取");
  EXPECT_EQ(findAllByName(claimable, ActivityDailyLayer::kIconName).size(), 2u);
  auto* waiting = goal(*page, 1);
  EXPECT_EQ(shownText(vxtest::findByName(waiting, ActivityDailyLayer::kProgressName)), "5.5/60");
  EXPECT_EQ(shownText(vxtest::findByName(waiting, ActivityDailyLayer::kGoName)), "前往");
  EXPECT_NE(vxtest::findByName(goal(*page, 2), ActivityDailyLayer::kStampName), nullptr);
  // Back to the top of the list, so the screenshot shows the first goals again.
  page->goalList()->scrollToCell(0, false);
  stepFrames(2);
  EXPECT_TRUE(saveScreenShot(scene(), "activity_daily_rebate").has_value());
}

TEST_F(ActivityDailyLayerTest, NothingOpensWithoutAnOpenActivity) {
  gameUser().setActivityOpenStatus(openStates({}));
  EXPECT_EQ(open(), nullptr);
  // The opener must give up before it asks the server, not after an empty reply.
  EXPECT_EQ(server.requestCount("/game/totalActivateList"), 0u);
}

TEST_F(ActivityDailyLayerTest, TheTimeLeftStopsAtZero) {
  // One second is the smallest figure that reaches zero on the first display, as a second comes
  // off at once. Two more seconds must not take it below zero. The empty goal list also shows that
  // a page opens without goals.
  server.answer("/game/totalActivateList", {.body = R"({"result":0,"surplusTime":1,"list":[]})"});
  auto* page = open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(shownText(page->timeLabel()), "活动剩余时间:0秒");
  stepSeconds(2);
  EXPECT_EQ(shownText(page->timeLabel()), "活动剩余时间:0秒");
  EXPECT_EQ(page->secondsLeft(), 0);
}

TEST_F(ActivityDailyLayerTest, AClaimAppliesTheReplyAndFetchesTheActivityAgain) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  // Leaves out refreshes from opening, so the count of 1 below belongs to the claim.
  topBarRefreshes = 0;
  tap(*vxtest::findByName(goal(*page, 0), ActivityDailyLayer::kClaimName));
  settle();
  EXPECT_EQ(param("/game/totalActivateReward", "configId"), "3");
  EXPECT_EQ(gameUser().getIngot(), 28988);
  // The claim has to reach the local item table as well as the user's ingots, so the stack is read
  // back from the database.
  Value stack = DBTableItem::getData(kRebateUser, Value{{"dbid", 5201}});
  EXPECT_EQ(json::getInt(stack, "count"), 20);
  EXPECT_EQ(topBarRefreshes, 1);
  auto pops = findAllByName(&scene(), ShowReward::kName);
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(dynamic_cast<ShowReward*>(pops[0])->rewardCount(), 2u);
  // One request from opening and one from the refetch after the claim.
  EXPECT_EQ(server.requestCount("/game/totalActivateList"), 2u);
  EXPECT_EQ(param("/game/totalActivateList", "activateId"), "12");

  // The reward pop-up is closed and given half a second to go, so the next tap is not meant for
  // it.
  dynamic_cast<ShowReward*>(pops[0])->close();
  stepSeconds(0.5);
  // A refusal shows its text and fetches nothing.
  server.answer("/game/totalActivateReward", {.body = R"({"result":4,"msg":"奖励已领取"})"});
  // The refetch was answered with the same fixture, so the first goal still has its claim button.
  tap(*vxtest::findByName(goal(*page, 0), ActivityDailyLayer::kClaimName));
  settle();
  EXPECT_TRUE(toasted("奖励已领取"));
  EXPECT_EQ(server.requestCount("/game/totalActivateList"), 2u);
}

TEST_F(ActivityDailyLayerTest, TabsSwitchOnAGoodReplyAndFallBackOnAFailure) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  // Set after open(), so the first page load still uses the fixture and only the tab switch gets
  // this reply.
  server.answer("/game/totalActivateList",
                {.body = R"({"result":0,"beginMonth":1,"beginDay":2,"endMonth":1,"endDay":9,"surplusTime":61,"list":[)"
                         R"({"configId":1,"state":0,"param":10,"curSum":4,"rewardList":[]}]})"});
  tap(*page->tabButton(1));
  settle();
  EXPECT_EQ(param("/game/totalActivateList", "activateId"), "15");
  EXPECT_EQ(page->currentActivity(), kHeroRebate);
  EXPECT_TRUE(page->tabButton(1)->isSelected());
  EXPECT_FALSE(page->tabButton(0)->isSelected());
  EXPECT_EQ(shownText(page->dateLabel()), "活动时间：1月2日~1月9日");
  // 61 seconds less the first one gives 60. The hour part is left out when it is zero, but the
  // seconds are still written.
  EXPECT_EQ(shownText(page->timeLabel()), "活动剩余时间:1分钟0秒");
  EXPECT_EQ(shownText(vxtest::findByName(goal(*page, 0), ActivityDailyLayer::kTitleName)), "活动期间招募英雄10次");

  server.answer("/game/totalActivateList", {.body = R"({"result":2,"msg":"活动未开启"})"});
  tap(*page->tabButton(0));
  settle();
  EXPECT_TRUE(toasted("活动未开启"));
  // Activity and highlight change only with a good reply, so a refused switch must leave both on
  // the hero tab.
  EXPECT_EQ(page->currentActivity(), kHeroRebate);
  EXPECT_FALSE(page->tabButton(0)->isSelected());
  EXPECT_TRUE(page->tabButton(1)->isSelected());
  // The current tab tapped again fetches it; a failure leaves it highlighted.
  tap(*page->tabButton(1));
  settle();
  EXPECT_TRUE(page->tabButton(1)->isSelected());
  // The goal from the last good reply is still there; the refused fetches did not clear the list.
  EXPECT_EQ(page->goals().size(), 1u);
}

TEST_F(ActivityDailyLayerTest, GoToOpensTheActivitysScreen) {
  // All three possible targets are probed, so a button that opened the wrong one would show up in
  // opened.
  probe(vx::screens::VIP_RECHARGE);
  probe(vx::screens::STONE_GAMBLING);
  probe(vx::screens::EXCHANGE);
  server.answer("/game/payWindows", {.body = R"({"result":0,"list":[]})"});
  server.answer("/game/openCutJade", {.body = R"({"result":0,"list":[]})"});
  auto* page = open();
  ASSERT_NE(page, nullptr);
  tap(*vxtest::findByName(goal(*page, 1), ActivityDailyLayer::kGoName));
  settle();
  EXPECT_EQ(opened, (std::vector<std::string>{vx::screens::VIP_RECHARGE}));

  // Stone cutting: its callback fetches the activity again when that page closes.
  server.answer("/game/totalActivateList",
                {.body = R"({"result":0,"surplusTime":100,"list":[{"configId":1,"state":0,"param":10,"curSum":4}]})"});
  gameUser().setActivityOpenStatus(openStates({14}));
  // create() takes a reply but no activity id, so the current activity has to be settled first.
  // The call is made for that effect and its result is dropped; the request for 14 further down
  // confirms it.
  ActivityDailyLayer::firstActivityId();
  // Built directly from the fixture and added by hand, without the opener and its request.
  auto stone = ActivityDailyLayer::create(*json::parse(fixtures::kActivateListReply));
  LayerManager::addLayout(stone);
  tap(*vxtest::findByName(goal(*stone, 1), ActivityDailyLayer::kGoName));
  settle();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], vx::screens::STONE_GAMBLING);
  // Compared as a difference, because the first page has already sent requests to this path.
  const auto before = server.requestCount("/game/totalActivateList");
  // Calling an empty std::function throws, so the test stops here if the opener passed no
  // callback.
  ASSERT_TRUE(callbacks[1]);
  callbacks[1]();
  settle();
  // Exactly one more, although the test never removed the first page: only the stone page may
  // fetch again.
  EXPECT_EQ(server.requestCount("/game/totalActivateList"), before + 1);
  EXPECT_EQ(param("/game/totalActivateList", "activateId"), "14");

  // A spending goal not reached: the red button does nothing.
  gameUser().setActivityOpenStatus(openStates({13}));
  // Same preparation as for the stone page, now for activity 13, whose unreached goals have no
  // screen to go to.
  ActivityDailyLayer::firstActivityId();
  auto spending = ActivityDailyLayer::create(*json::parse(fixtures::kActivateListReply));
  LayerManager::addLayout(spending);
  auto* button = vxtest::findByName(goal(*spending, 1), ActivityDailyLayer::kNotReachedName);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(shownText(button), "未达成");
  // Counts requests to every path, so a tap that fetched something unrelated would be noticed too.
  const auto requests = server.requests().size();
  tap(*button);
  settle();
  EXPECT_EQ(server.requests().size(), requests);
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(ActivityDailyLayerTest, APaymentRefetchesWhileThePageLives) {
  auto* page = open();
  ASSERT_NE(page, nullptr);
  // Stands in for a finished payment. The page must answer with a second fetch, the first being
  // the one from opening.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_RECHARGE_MSG);
  settle();
  EXPECT_EQ(server.requestCount("/game/totalActivateList"), 2u);
  topBarRefreshes = 0;
  // The last use of page; after its removal the pointer must not be read.
  LayerManager::removeLayout(page);
  stepFrames(2);
  // Leaving the page refreshes the top bar once.
  EXPECT_EQ(topBarRefreshes, 1);
  // The same event again, now with the page gone: the count staying at 2 shows that its listener
  // no longer fetches.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_RECHARGE_MSG);
  settle();
  EXPECT_EQ(server.requestCount("/game/totalActivateList"), 2u);
}

}  // namespace vxtest::rebate_test
