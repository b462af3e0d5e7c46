// The daily-welfare hub's first three tabs opened the way the player opens them, against the
// loopback game server's activity fixtures: what each tab shows, its touches, its claims with
// the player state and the store afterwards, its dialogs and its failure texts; and the
// cumulative reward pop-up over a recording parent.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/EventListenerKeyboard.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/db/DBUpdateFunc.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/manager/ReplySync.h"
#include "src/init/ModuleList.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/CheckInDailyLayer.h"
#include "src/layer/activity_layer/LevelRewardLayer.h"
#include "src/layer/activity_layer/LogInDailyLayer.h"
#include "src/layer/activity_layer/LoginDailyRewardPopLayer.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/pub/ShowReward.h"
#include "src/manager/LayerManager.h"
#include "src/vx/EventBus.h"
#include "devserver/ActivityReplies.h"
#include "tests/game/layer/activity_layer/ActivityTabsTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;
namespace replies = vxtest::activityreplies;

constexpr int kWelfareUser = 2201;

std::string buttonText(engine::Node* button) {
  auto* b = dynamic_cast<VXPushButton*>(button);
  auto* label = b ? dynamic_cast<engine::Label*>(b->getLabel()) : nullptr;
  return label ? label->getString() : "";
}

class DailyWelfareTabsTest : public ActivityTabsTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kWelfareUser, 35, 10);
    ModuleList::registerAll(ModuleLoader::getInstance());
    for (const auto& r : replies::kActivityReplies) server.answer(r.path, {.body = r.body});
    gameUser().setIngot(1000);
    vx::addEventListener({CUSTOM_EVENT::REFRESH_TOP_INFO, [this](engine::EventCustom&) {
                            welfareEvents.push_back("top:" + std::to_string(rewardPopUpsIn(scene()).size()) +
                                             (storedStackOf(kWelfareUser, 301) ? ":item" : ""));
                          }});
    vx::addEventListener({CUSTOM_EVENT::REFRESH_MAINCITY_INFO,
                          [this](engine::EventCustom&) { welfareEvents.push_back("city"); }});
  }

  ActivityHub& openDaily() {
    showHub(cityScreens::ACTIVITY);
    return *hub;
  }

  std::vector<std::string> welfareEvents;
};

// --- Level reward ---

TEST_F(DailyWelfareTabsTest, LevelRewardListsTheUnclaimedLevelsAndGatesByLevel) {
  openDaily();
  auto& page = pageOf<LevelRewardLayer>();
  ASSERT_EQ(page.rows().size(), 8u);
  EXPECT_EQ(json::getInteger<int>(page.rows()[0], "level"), 40);
  ASSERT_NE(page.rowView(0), nullptr);
  EXPECT_NE(vxtest::findByText(page.rowView(0), "等级达到 40 级"), nullptr);
  // Level 35 under level 40: red, and a press only toasts.
  auto* button = vxtest::findByName(page.rowView(0), "levelRewardButton");
  EXPECT_EQ(buttonText(button), "未达成");
  EXPECT_EQ(vxtest::findByName(button, activityWidgets::kHighlightName), nullptr);
  tap(*button);
  settle();
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WORDS1));
  EXPECT_EQ(server.requestCount("/game/levelReward"), 0u);
  // Every slot of the row shows its icon.
  EXPECT_EQ(findAllByName(page.rowView(0), "levelRewardIcon").size(), 4u);
  shot("activity_tab_levelreward");
}

// A reward icon in the list: a drag that starts on it scrolls the list and opens no tip; a tap
// opens the tip, and the back key closes the tip before the hub.
TEST_F(DailyWelfareTabsTest, LevelRewardIconOpensItsTipOnATapNotAfterADrag) {
  openDaily();
  auto& page = pageOf<LevelRewardLayer>();
  auto* icon = vxtest::findByName(page.rowView(1), "levelRewardIcon");
  ASSERT_NE(icon, nullptr);
  tap(*icon);
  ASSERT_NE(scene().getChildByName(ItemNode::kTipName), nullptr);
  director().getEventDispatcher().keyReleased(engine::KeyCode::Back);
  stepFrames(1);
  EXPECT_EQ(scene().getChildByName(ItemNode::kTipName), nullptr);
  EXPECT_TRUE(hub->getParent()) << "the hub under the tip stays";

  const auto top = page.list()->getContentOffset();
  drag(*icon, {0, 60});
  stepSeconds(0.05);
  EXPECT_NE(page.list()->getContentOffset(), top) << "the list scrolls";
  EXPECT_EQ(scene().getChildByName(ItemNode::kTipName), nullptr) << "a drag is no tap";
}

TEST_F(DailyWelfareTabsTest, LevelRewardClaimKeepsCachedViewsAndEmptiesToThePrompt) {
  gameUser().setLevel(45);
  openDaily();
  auto& page = pageOf<LevelRewardLayer>();
  engine::Node* first = page.rowView(0);
  engine::Node* second = page.rowView(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(buttonText(vxtest::findByName(first, "levelRewardButton")), "领取");
  EXPECT_NE(vxtest::findByName(first, activityWidgets::kHighlightName), nullptr);
  EXPECT_EQ(buttonText(vxtest::findByName(second, "levelRewardButton")), "未达成");
  // A level-up leaves the built view red; moved into a new cell it is the same view.
  gameUser().setLevel(200);
  page.list()->reloadData();
  EXPECT_EQ(page.rowView(1), second);
  EXPECT_EQ(buttonText(vxtest::findByName(second, "levelRewardButton")), "未达成");

  welfareEvents.clear();
  tap(*vxtest::findByName(first, "levelRewardButton"));
  settle();
  EXPECT_EQ(param("/game/levelReward", "level"), "40");
  // Properties, then the top bar (before the items and the pop-up), then the items, the pop-up.
  EXPECT_EQ(welfareEvents, (std::vector<std::string>{"top:0"}));
  EXPECT_EQ(gameUser().getIngot(), 30388);
  EXPECT_EQ(gameUser().getGold(), 2234567);
  EXPECT_EQ(storedStackOf(kWelfareUser, 301), 80);
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 4u);
  closePopUps();
  ASSERT_EQ(page.rows().size(), 7u);
  EXPECT_EQ(json::getInteger<int>(page.rows()[0], "level"), 50);
  EXPECT_EQ(page.rowView(0), second);  // the cached views moved up with their rows

  // An accepted reply without properties still refreshes the top bar.
  server.answer("/game/levelReward", {.body = R"({"result":0})"});
  welfareEvents.clear();
  tap(*vxtest::findByName(page.rowView(0), "levelRewardButton"));
  settle();
  EXPECT_EQ(welfareEvents.size(), 1u);
  closePopUps();
  // A refusal keeps the row.
  server.answer("/game/levelReward", {.body = R"({"result":2,"msg":"已经领取过了"})"});
  tap(*vxtest::findByName(page.rowView(0), "levelRewardButton"));
  settle();
  EXPECT_TRUE(toasted("已经领取过了"));
  EXPECT_EQ(page.rows().size(), 6u);
  // Claiming the rest leaves the prompt.
  server.answer("/game/levelReward", {.body = R"({"result":0})"});
  while (!page.rows().empty()) {
    const std::size_t before = page.rows().size();
    page.list()->scrollToCell(0, false);
    tap(*vxtest::findByName(page.rowView(0), "levelRewardButton"));
    settle();
    closePopUps();
    ASSERT_EQ(page.rows().size(), before - 1);
  }
  ASSERT_NE(page.prompt(), nullptr);
  EXPECT_EQ(static_cast<engine::Label*>(page.prompt())->getString(), "等级奖励已全部领取");

  // A page built with every level claimed shows the prompt at once.
  server.answer("/game/levelRewardRecord",
                {.body = R"({"result":0,"levelReward":[20,30,40,50,60,70,80,90,100,110]})"});
  chooseTab(0);
  EXPECT_NE(pageOf<LevelRewardLayer>().prompt(), nullptr);
}

// --- Daily check-in ---

// The full-attendance strip (its picture, the reward's icon and count, the signed days) lies
// between the month title and the day grid, clear of both, whatever the reward's picture size.
TEST_F(DailyWelfareTabsTest, TheFullAttendanceStripLiesBetweenTheTitleAndTheGrid) {
  openDaily();
  chooseTab(1);
  auto& page = pageOf<CheckInDailyLayer>();
  auto* plate = vxtest::findByName(&page, "checkInTitlePlate");
  ASSERT_NE(plate, nullptr);
  const auto title = vxtest::worldRect(*plate);
  const auto grid = vxtest::worldRect(*page.grid());
  for (const char* name : {"allDutyStrip", "allDutyIcon", "allDutyCount", "checkedDays"}) {
    SCOPED_TRACE(name);
    auto* part = vxtest::findByName(&page, name);
    ASSERT_NE(part, nullptr);
    const auto box = vxtest::worldRect(*part);
    EXPECT_FALSE(vxtest::overlaps(box, title));
    EXPECT_GE(box.minY(), grid.maxY()) << "above the grid";
  }
}

TEST_F(DailyWelfareTabsTest, CheckInShowsTheMonthScrolledToToday) {
  openDaily();
  chooseTab(1);
  auto& page = pageOf<CheckInDailyLayer>();
  EXPECT_EQ(page.month().days.size(), 31u);
  EXPECT_EQ(page.grid()->numberOfCells(), 7);
  EXPECT_EQ(page.month().todayPosition(), 27);
  EXPECT_NE(vxtest::findByText(&page, "十二月份签到奖励"), nullptr);
  EXPECT_EQ(page.signedLabel()->getString(), "24");
  EXPECT_EQ(page.allDutyCount()->getString(), "500");
  ASSERT_NE(page.allDutyIcon()->getTexture(), nullptr);
  EXPECT_EQ(page.allDutyIcon()->getTexture()->path, "item/item_2008.png")
      << "the full-attendance reward's own icon";
  // Today beyond day 24: the grid's end is in view, its start is not.
  EXPECT_NE(page.tile(30), nullptr);
  EXPECT_EQ(page.tile(0), nullptr);
  ASSERT_NE(page.tile(26), nullptr);
  EXPECT_NE(page.tile(26)->getChildByName("checkInToday"), nullptr);
  EXPECT_NE(page.tile(26)->getChildByName("checkInRing"), nullptr);
  EXPECT_NE(page.tile(25)->getChildByName("checkInDone"), nullptr);
  shot("activity_tab_checkin");

  // Signed and not-yet tiles show the tip and send nothing.
  for (std::size_t position : {25u, 27u}) {
    tap(*page.tile(position));
    settle();
    EXPECT_NE(scene().getChildByName(ItemNode::kTipName), nullptr) << position;
    scene().removeChildByName(ItemNode::kTipName);
  }
  EXPECT_EQ(server.requestCount("/game/doCheckInDaily"), 0u);

  // Today signs in at once.
  welfareEvents.clear();
  tap(*page.tile(26));
  settle();
  EXPECT_EQ(server.requestCount("/game/doCheckInDaily"), 1u);
  EXPECT_EQ(param("/game/doCheckInDaily", "day"), "27");
  EXPECT_EQ(param("/game/doCheckInDaily", "replenish"), "<none>");
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 1u);
  EXPECT_EQ(welfareEvents, (std::vector<std::string>{"top:1", "city"}));
  EXPECT_EQ(gameUser().getIngot(), 28888);
  EXPECT_EQ(json::toText(DBUpdateFunc::getUserData()["403"]), "28888");
  EXPECT_EQ(storedStackOf(kWelfareUser, 302), 60);
  EXPECT_EQ(page.signedLabel()->getString(), "25");
  ASSERT_NE(page.tile(26), nullptr);
  EXPECT_NE(page.tile(26)->getChildByName("checkInDone"), nullptr);
  EXPECT_EQ(page.month().todayPosition(), 0);
  closePopUps();

  // Today on day 24 or earlier, or no today at all: the grid opens at its top.
  for (int today : {24, 0}) {
    SCOPED_TRACE(today);
    Value month{{"result", 0}, {"month", 2}, {"cost", 50}, {"checked_days", 3}};
    Value days = Value::array();
    for (int d = 1; d <= 28; ++d) {
      days.push_back(Value{{"type", 3}, {"count", 10}, {"day", d}, {"status", d == today ? 3 : 0}});
    }
    month["list_everyday"] = days;
    server.answer("/game/getCheckInDailyList", {.body = month.dump()});
    chooseTab(1);
    auto& other = pageOf<CheckInDailyLayer>();
    EXPECT_EQ(other.grid()->numberOfCells(), 6);
    EXPECT_NE(other.tile(0), nullptr);
    EXPECT_EQ(other.tile(27), nullptr);
    // No full-attendance entry: the strip keeps the diamonds and 1000.
    EXPECT_EQ(other.allDutyCount()->getString(), "1000");
  }
}

// Today's reward with a count no reward can have is left out of the sign-in's pop-up.
TEST_F(DailyWelfareTabsTest, CheckInRewardsWithImpossibleCountsAreNotShown) {
  openDaily();
  for (const Value& count : {Value(-1), Value(std::uint64_t{9223372036854775808u}), Value(1e300), Value("abc")}) {
    SCOPED_TRACE(count.dump());
    Value month{{"result", 0}, {"month", 2}, {"cost", 50}, {"checked_days", 0}};
    month["list_everyday"] = Value::array({Value{{"type", 4}, {"id", 2009}, {"count", count}, {"day", 1}, {"status", 3}}});
    server.answer("/game/getCheckInDailyList", {.body = month.dump()});
    chooseTab(1);
    auto& page = pageOf<CheckInDailyLayer>();
    ASSERT_NE(page.tile(0), nullptr);
    const auto sent = server.requestCount("/game/doCheckInDaily");
    tap(*page.tile(0));
    settle();
    EXPECT_EQ(server.requestCount("/game/doCheckInDaily"), sent + 1);
    for (auto* pop : rewardPopUpsIn(scene())) EXPECT_EQ(pop->rewardCount(), 0u);
    for (const char* shown : {"-1", "9223372036854775808", "1e+300", "abc"}) {
      EXPECT_EQ(vxtest::findByText(&scene(), shown), nullptr) << shown;
    }
    closePopUps();
  }
}

TEST_F(DailyWelfareTabsTest, CheckInMakeUpAsksFirstAndItsDialogFollowsTheReply) {
  openDaily();
  chooseTab(1);
  auto& page = pageOf<CheckInDailyLayer>();
  page.grid()->scrollToCell(0, false);
  ASSERT_NE(page.tile(4), nullptr);
  EXPECT_NE(page.tile(4)->getChildByName("checkInPast"), nullptr);
  auto dialog = [&]() { return dynamic_cast<VXConfirmDialog*>(hub->getChildByName(CheckInDailyLayer::kDialogName)); };

  // Declining sends nothing.
  tap(*page.tile(4));
  ASSERT_NE(dialog(), nullptr);
  EXPECT_NE(vxtest::findByText(dialog(), "补签需要花费50钻石，是否现在补签？"), nullptr);
  tap(*dialog()->getLeftButton());
  stepFrames(2);
  EXPECT_EQ(server.requestCount("/game/doCheckInDaily"), 0u);

  // A failure keeps the dialog open for another try; an answer that is no usable reply shows
  // the one network-failure text.
  const vxtest::ScriptedReply unusable[] = {{.status = 500, .body = replies::kCheckInMakeUpReply},
                                            {.body = "<html>busy</html>", .contentType = "text/html"},
                                            {.dropConnection = true},
                                            {.body = replies::kCheckInMakeUpReply, .endless = true}};
  tap(*page.tile(4));
  for (const auto& reply : unusable) {
    SCOPED_TRACE(reply.status);
    stepSeconds(3);  // the toasts before have gone
    server.answer("/game/doCheckInDaily", reply);
    ASSERT_NE(dialog(), nullptr);
    tap(*dialog()->getRightButton());
    settle();
    EXPECT_EQ(param("/game/doCheckInDaily", "replenish"), "1");
    EXPECT_EQ(param("/game/doCheckInDaily", "day"), "5");
    EXPECT_TRUE(toasted(LANGUAGE_TIPS_WEBERROR));
    EXPECT_FALSE(toasted(LANGUAGE_KEY_ERROR_NETWORK));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isShown());
  }
  EXPECT_EQ(page.month().days[4].status, 2);

  // A refusal closes it.
  server.answer("/game/doCheckInDaily", {.body = R"({"result":3,"msg":"钻石不足"})"});
  tap(*dialog()->getRightButton());
  settle();
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_TRUE(toasted("钻石不足"));
  EXPECT_EQ(page.month().days[4].status, 2);

  // An accepted make-up closes it, shows the reply's month and scrolls back to today.
  server.answer("/game/doCheckInDaily", {.body = replies::kCheckInMakeUpReply});
  page.grid()->scrollToCell(0, false);
  tap(*page.tile(4));
  tap(*dialog()->getRightButton());
  settle();
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_EQ(page.month().days[4].status, 1);
  EXPECT_NE(page.tile(30), nullptr);
  EXPECT_EQ(gameUser().getIngot(), 28838);
  closePopUps();
  // The next make-up quotes the reply's cost.
  page.grid()->scrollToCell(0, false);
  tap(*page.tile(11));
  ASSERT_NE(dialog(), nullptr);
  EXPECT_NE(vxtest::findByText(dialog(), "补签需要花费60钻石，是否现在补签？"), nullptr);

  // The claim that completes the month opens the day's pop-up, then the full attendance's.
  server.answer("/game/doCheckInDaily", {.body = replies::kCheckInFullAttendanceReply});
  tap(*dialog()->getRightButton());
  settle();
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 2u);
  EXPECT_EQ(pops[0]->rewardCount(), 1u);
  EXPECT_EQ(pops[1]->rewardCount(), 1u);
  EXPECT_EQ(page.signedLabel()->getString(), "31");
}

// The hub closes while the claim that completes the month runs: both reward pop-ups still open,
// the day's and then the full attendance's, and the reply is stored.
TEST_F(DailyWelfareTabsTest, CheckInFullAttendanceAnsweredAfterTheHubClosedStillShowsBothPopUps) {
  openDaily();
  chooseTab(1);
  auto& page = pageOf<CheckInDailyLayer>();
  ASSERT_NE(page.tile(26), nullptr);
  server.answer("/game/doCheckInDaily", {.body = replies::kCheckInFullAttendanceReply, .delayMs = 300});
  tap(*page.tile(26));
  stepFrames(2);
  LayerManager::removeLayout(hub);
  hub = nullptr;
  settle();
  EXPECT_EQ(server.requestCount("/game/doCheckInDaily"), 1u);
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 2u) << "the day's pop-up and the full attendance's, also after the close";
  EXPECT_EQ(pops[0]->rewardCount(), 1u);
  EXPECT_EQ(pops[1]->rewardCount(), 1u);
}

// A claim that says the month is complete but gives no full-attendance reward that can be shown
// opens the day's pop-up only, never an empty second one.
TEST_F(DailyWelfareTabsTest, AFullAttendanceFlagWithoutAUsableRewardOpensNoSecondPopUp) {
  openDaily();
  for (const Value& allDuty : {Value::array(), Value::array({Value{{"type", 3}, {"count", -1}}})}) {
    SCOPED_TRACE(allDuty.dump());
    chooseTab(1);
    auto& page = pageOf<CheckInDailyLayer>();
    ASSERT_NE(page.tile(26), nullptr);
    Value reply = json::parse(replies::kCheckInFullAttendanceReply).value();
    reply["list_allduty"] = allDuty;
    server.answer("/game/doCheckInDaily", {.body = reply.dump()});
    tap(*page.tile(26));
    settle();
    auto pops = rewardPopUpsIn(scene());
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0]->rewardCount(), 1u) << "the day's reward";
    closePopUps();
  }
}

// A full-attendance list longer than any reward list holds, or given as a text or an object, is
// refused with the whole claim, as the other reward lists are: the toast, no pop-up, the day
// still to sign.
TEST_F(DailyWelfareTabsTest, AFullAttendanceListPastTheBoundOrOfAnotherShapeRefusesTheClaim) {
  openDaily();
  Value pastTheBound = Value::array();
  for (std::size_t i = 0; i <= vx::kMaxItemEntries; ++i) {
    pastTheBound.push_back(Value{{"type", 4}, {"id", 2008}, {"count", 500}});
  }
  for (const Value& allDuty :
       {pastTheBound, Value("x"), Value{{"type", 4}, {"id", 2008}, {"count", 500}}}) {
    SCOPED_TRACE(allDuty.dump().substr(0, 60));
    chooseTab(1);
    auto& page = pageOf<CheckInDailyLayer>();
    ASSERT_NE(page.tile(26), nullptr);
    Value reply = json::parse(replies::kCheckInFullAttendanceReply).value();
    reply["list_allduty"] = allDuty;
    const double ingot = gameUser().getIngot();
    server.answer("/game/doCheckInDaily", {.body = reply.dump()});
    tap(*page.tile(26));
    settle();
    EXPECT_TRUE(toasted(LANGUAGE_TIPS_REPLY_TOO_LONG));
    EXPECT_TRUE(rewardPopUpsIn(scene()).empty());
    EXPECT_EQ(gameUser().getIngot(), ingot);
    stepSeconds(3);  // the toast goes
  }
}

// --- Consecutive login ---

TEST_F(DailyWelfareTabsTest, LoginStreakTilesAndTheirClaims) {
  openDaily();
  chooseTab(2);
  auto& page = pageOf<LogInDailyLayer>();
  EXPECT_EQ(page.streakDays(), 14u);
  EXPECT_EQ(page.grid()->numberOfCells(), 5);
  // The box's turning light reaches no higher than the page's top, under the hub's tab strip.
  auto* light = page.getChildByName("boxLight");
  ASSERT_NE(light, nullptr);
  const auto ls = light->getContentSize();
  EXPECT_LE(light->getPositionY() + std::hypot(ls.width, ls.height) / 2, page.getContentSize().height);
  ASSERT_NE(page.tile(1), nullptr);
  EXPECT_NE(page.tile(1)->getChildByName("loginStamp"), nullptr);
  EXPECT_FALSE(page.tile(1)->isClickable());
  EXPECT_NE(page.tile(2)->getChildByName("loginLight"), nullptr);
  EXPECT_NE(page.tile(3)->getChildByName("loginLight"), nullptr);
  EXPECT_EQ(page.tile(4)->getChildByName("loginLight"), nullptr);
  EXPECT_FALSE(page.tile(4)->isClickable());
  EXPECT_EQ(page.progress()->getString(), "累计登录奖励:8/3");
  EXPECT_TRUE(page.boxLight()->isVisible());
  EXPECT_NE(page.box()->getActionByTag(LogInDailyLayer::kPulseTag), nullptr);
  shot("activity_tab_login");

  // A locked tile sends nothing; its reward shows its tip.
  tap(*page.tile(4));
  settle();
  EXPECT_EQ(server.requestCount("/game/continueLoginReward"), 0u);
  EXPECT_NE(scene().getChildByName(ItemNode::kTipName), nullptr);
  scene().removeChildByName(ItemNode::kTipName);

  welfareEvents.clear();
  tap(*page.tile(2));
  settle();
  EXPECT_EQ(param("/game/continueLoginReward", "day"), "2");
  EXPECT_EQ(welfareEvents, (std::vector<std::string>{"top:0"}));
  EXPECT_EQ(gameUser().getIngot(), 31000);
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 1u);
  closePopUps();
  EXPECT_NE(page.tile(2)->getChildByName("loginStamp"), nullptr);
  EXPECT_NE(page.tile(3)->getChildByName("loginLight"), nullptr);

  // A day claim that fails in transport says so in its own words.
  server.answer("/game/continueLoginReward", {.dropConnection = true});
  tap(*page.tile(3));
  settle();
  EXPECT_TRUE(toasted("网络请求失败"));
  EXPECT_NE(page.tile(3)->getChildByName("loginLight"), nullptr);
}

TEST_F(DailyWelfareTabsTest, LoginBoxListClaimsThroughTheParent) {
  openDaily();
  chooseTab(2);
  auto& page = pageOf<LogInDailyLayer>();
  tap(*page.box());
  stepSeconds(0.3);
  auto* pop = dynamic_cast<LoginDailyRewardPopLayer*>(hub->getChildByName(LoginDailyRewardPopLayer::kName));
  ASSERT_NE(pop, nullptr);
  ASSERT_EQ(pop->rowCount(), 3u);
  EXPECT_NE(vxtest::findByText(pop->rowNode(0), "累计登录3天可领取"), nullptr);
  EXPECT_EQ(buttonText(pop->rowButton(0)), "领取");
  EXPECT_EQ(buttonText(pop->rowButton(1)), "领取");
  EXPECT_EQ(buttonText(pop->rowButton(2)), "未达成");
  shot("activity_pop_cumulative");

  tap(*pop->rowButton(0));
  settle();
  EXPECT_EQ(param("/game/totalLoginReward", "day"), "3");
  EXPECT_EQ(pop->rowButton(0), nullptr);
  EXPECT_NE(vxtest::findByName(pop->rowNode(0), "claimedStamp"), nullptr);
  EXPECT_EQ(buttonText(pop->rowButton(1)), "领取");
  EXPECT_EQ(gameUser().getIngot(), 37000);
  EXPECT_EQ(page.progress()->getString(), "累计登录奖励:8/7");
  EXPECT_TRUE(page.boxLight()->isVisible());
  closePopUps();

  // The red row asks too; the refusal and a transport failure leave it as it was.
  server.answer("/game/totalLoginReward", {.body = R"({"result":6,"msg":"天数不足"})"});
  tap(*pop->rowButton(2));
  settle();
  EXPECT_EQ(param("/game/totalLoginReward", "day"), "14");
  EXPECT_TRUE(toasted("天数不足"));
  EXPECT_NE(pop->rowButton(2), nullptr);
  server.answer("/game/totalLoginReward", {.dropConnection = true});
  tap(*pop->rowButton(1));
  settle();
  EXPECT_TRUE(toasted(LANGUAGE_TIPS_WEBERROR));
  EXPECT_NE(pop->rowButton(1), nullptr);

  // A reply after the pop-up closed is applied; the closed pop-up is left alone.
  server.answer("/game/totalLoginReward",
                {.body = R"({"result":0,"property":["403,9500"],"totalLoginRewardDay":[3,7]})", .delayMs = 150});
  tap(*pop->rowButton(1));
  tap(*vxtest::findByName(pop, "closeButton"));
  stepFrames(2);
  EXPECT_EQ(hub->getChildByName(LoginDailyRewardPopLayer::kName), nullptr);
  settle();
  EXPECT_EQ(gameUser().getIngot(), 9500);
  EXPECT_EQ(page.progress()->getString(), "累计登录奖励:8/14");
  EXPECT_FALSE(page.boxLight()->isVisible());
  EXPECT_EQ(page.box()->getActionByTag(LogInDailyLayer::kPulseTag), nullptr);
}

// --- The cumulative reward pop-up over a recording parent ---

class RecordingRewardParent : public engine::Node, public CumulativeRewardParent {
 public:
  void httpToGetTotalReward(int position, std::function<void()> done) override {
    positions.push_back(position);
    pending.push_back(std::move(done));
  }
  std::vector<int> positions;
  std::vector<std::function<void()>> pending;
};

TEST_F(DailyWelfareTabsTest, CumulativePopUpStampsOnlyThroughItsCallback) {
  auto parent = std::make_shared<RecordingRewardParent>();
  Value rows = Value::array({Value{{"reward1", 3}, {"reward1num", 300}, {"needTimes", 4}, {"rewardState", "canReward"}},
                             Value{{"reward1type", 3}, {"reward1count", 500}, {"needTimes", 8}},
                             Value{{"reward1type", 3}, {"reward1count", 900}, {"needTimes", 12}, {"rewardState", "Rewarded"}}});
  auto pop = LoginDailyRewardPopLayer::create(rows, parent, LoginDailyRewardPopLayer::kOnlineReward);
  scene().addChild(pop, 10);
  stepSeconds(0.3);
  EXPECT_NE(vxtest::findByText(pop->rowNode(0), "累计翻牌4次可领取"), nullptr);
  EXPECT_EQ(buttonText(pop->rowButton(1)), "未达成");  // no state: red
  EXPECT_EQ(pop->rowButton(2), nullptr);                 // claimed: the stamp
  EXPECT_NE(vxtest::findByName(pop->rowNode(2), "claimedStamp"), nullptr);

  tap(*pop->rowButton(1));
  tap(*pop->rowButton(0));
  EXPECT_EQ(parent->positions, (std::vector<int>{2, 1}));
  EXPECT_NE(pop->rowButton(0), nullptr);  // nothing until the parent says so
  parent->pending[1]();
  EXPECT_EQ(pop->rowButton(0), nullptr);
  EXPECT_NE(pop->rowButton(1), nullptr);
  EXPECT_EQ(buttonText(pop->rowButton(1)), "未达成");

  // A completion after the pop-up closed is harmless.
  pop->hide();
  stepFrames(2);
  parent->pending[0]();
  EXPECT_NE(pop->rowButton(1), nullptr);
}

}  // namespace
}  // namespace vxtest
