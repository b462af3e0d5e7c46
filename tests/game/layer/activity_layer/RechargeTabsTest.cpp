// The recharge reward tabs opened the way the player opens them (the recharge hub's first
// recharge, cumulative and single recharge tabs, the New-Year hub's red packets), against the
// loopback game server's recharge fixtures: what each shows, its touches, its claims with the
// player state and the store afterwards, the bonus pop-up, and one refetch per open page after
// a finished payment.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXRichLabelTTF.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/FirstRechargeLayer.h"
#include "src/layer/activity_layer/RedPacketLayer.h"
#include "src/layer/activity_layer/SingleRechargeLayer.h"
#include "src/layer/activity_layer/TotalRechargeLayer.h"
#include "src/layer/activity_layer/TotalRechargePopLayer.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "src/network/socket/MsgCenter.h"
#include "src/vx/EventBus.h"
#include "devserver/ActivityReplies.h"
#include "devserver/RechargeReplies.h"
#include "devserver/SocketGreeter.h"
#include "tests/game/layer/activity_layer/ActivityTabsTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/LoopbackSocketServer.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace rechargeTabsTest {

using Value = engine::json::Value;
namespace json = engine::json;
namespace rechargeFixtures = vxtest::rechargereplies;

constexpr int kRechargeUser = 2301;

std::string rechargeText(engine::Node* node) {
  if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
  if (auto* rich = dynamic_cast<VXRichLabelTTF*>(node)) return rich->getPlainString();
  if (auto* button = dynamic_cast<VXPushButton*>(node)) return rechargeText(button->getLabel());
  return "<none>";
}

// A row's control: "claim:<caption>", "stamp", or "other:<caption>".
std::string rechargeControl(engine::Node* row) {
  if (!row) return "<no row>";
  if (auto* b = vxtest::findByName(row, RechargeLadderPage::kClaimName)) return "claim:" + rechargeText(b);
  if (vxtest::findByName(row, RechargeLadderPage::kStampName)) return "stamp";
  if (auto* b = vxtest::findByName(row, RechargeLadderPage::kOtherName)) return "other:" + rechargeText(b);
  return "<none>";
}

class RechargeTabsTest : public ActivityTabsTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kRechargeUser, 30, 10);
    ModuleList::registerAll(ModuleLoader::getInstance());
    for (const auto& r : activityreplies::kActivityReplies) server.answer(r.path, {.body = r.body});
    for (const auto& r : rechargeFixtures::kRechargeReplies) server.answer(r.path, {.body = r.body});
    gameUser().setIngot(2000);
    gameUser().setActivityOpenStatus(Value::array({Value{{"huodongId", 10}, {"state", 1}},
                                                   Value{{"huodongId", 4}, {"state", 1}},
                                                   Value{{"huodongId", 9}, {"state", 1}}}));
    gameUser().setFirstPayState(0);
  }

  ActivityHub& openHub(const char* path = cityScreens::ACTIVITY_REC) {
    hub = nullptr;
    showHub(path);
    return *hub;
  }
  // Taps the strip's tab of the page module.
  void chooseTab(const char* file) {
    for (long i = 0; i < static_cast<long>(hub->openRows().size()); ++i) {
      if (hub->openRows()[static_cast<std::size_t>(i)].file != file) continue;
      auto* cell = hub->tabStrip()->cellAtIndex(i);
      ASSERT_NE(cell, nullptr);
      tap(*cell->getChildren().front());
      settle();
      return;
    }
    FAIL() << file << " is not on the strip";
  }
  void tapAndSettle(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    tap(*node);
    settle();
  }
  TotalRechargeLayer& openTotalRecharge() {
    openHub();
    chooseTab(activityTabs::TOTAL_RECHARGE);
    return pageOf<TotalRechargeLayer>();
  }
  // Taps the bonus box and waits for its pop-up to come in; null when none opened.
  TotalRechargePopLayer* openBonusPopUp(TotalRechargeLayer& page) {
    tap(*page.bonusBox());
    settle();
    auto* pop = dynamic_cast<TotalRechargePopLayer*>(vxtest::findByName(hub, TotalRechargePopLayer::kName));
    stepSeconds(0.5);
    return pop;
  }
  void payFinished() {
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_RECHARGE_MSG);
    settle();
  }
};

// --- First recharge ---

TEST_F(RechargeTabsTest, FirstRechargeShowsOneControlByState) {
  struct Case {
    double state;
    const char* shown;
  };
  const Case cases[] = {{0, FirstRechargeLayer::kRechargeName},
                        {1, FirstRechargeLayer::kClaimName},
                        {2, FirstRechargeLayer::kStampName},
                        {3, FirstRechargeLayer::kStampName}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    gameUser().setFirstPayState(c.state);
    auto page = FirstRechargeLayer::create({});
    scene().addChild(page);
    for (const char* name : {FirstRechargeLayer::kRechargeName, FirstRechargeLayer::kClaimName,
                             FirstRechargeLayer::kStampName}) {
      ASSERT_NE(page->getChildByName(name), nullptr);
      EXPECT_EQ(page->getChildByName(name)->isVisible(), std::string(name) == c.shown) << name;
    }
    page->removeFromParent();
  }
}

TEST_F(RechargeTabsTest, FirstRechargeGiftSkipsPositionsWithoutAnAmount) {
  gameData().setTable("FirstTime", *json::parse(
      R"([{"id":1,"rewardtype1":4,"rewardID1":1055,"rewardnum1":300,"rewardtype2":4,"rewardID2":5301,
           "rewardnum2":0,"rewardtype3":4,"rewardID3":5302,"rewardnum3":2}])"));
  gameUser().setFirstPayState(1);
  auto page = FirstRechargeLayer::create({});
  scene().addChild(page);
  // Position 2 is neither shown nor in the pop-up; the others keep their order.
  ASSERT_EQ(page->gift().size(), 2u);
  EXPECT_EQ(page->gift()[1].id, 5302);
  EXPECT_EQ(page->getChildByName(std::string(FirstRechargeLayer::kIconName) + "3"), nullptr);
  tapAndSettle(page->getChildByName(FirstRechargeLayer::kClaimName));
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 2u);
  // No row at all: an empty gift, the page still works.
  gameData().setTable("FirstTime", Value::array());
  EXPECT_TRUE(FirstRechargeLayer::create({})->gift().empty());
}

TEST_F(RechargeTabsTest, FirstRechargeTurnsToClaimAfterAPaymentAndClaimsTheGift) {
  openHub();
  auto& page = pageOf<FirstRechargeLayer>();
  // The gift of the table: five items in table order, each in its place.
  ASSERT_EQ(page.gift().size(), 5u);
  EXPECT_EQ(page.gift()[0].id, 1055);
  auto* first = dynamic_cast<ItemNode*>(page.getChildByName(std::string(FirstRechargeLayer::kIconName) + "1"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getCountText(), "300");
  EXPECT_EQ(rechargeText(page.getChildByName(FirstRechargeLayer::kRechargeName)), "前往充值");
  EXPECT_NE(vxtest::findByText(&page, "首次充值任意钻石即可获得丰厚大礼！首次充值获得2倍钻石！"), nullptr);
  shot("recharge_first_tab");

  // The payment sync set the state to 1 and raised its event: the open page shows the claim.
  gameUser().setFirstPayState(1);
  payFinished();
  EXPECT_TRUE(page.getChildByName(FirstRechargeLayer::kClaimName)->isVisible());
  EXPECT_FALSE(page.getChildByName(FirstRechargeLayer::kRechargeName)->isVisible());
  EXPECT_NE(vxtest::findByName(page.getChildByName(FirstRechargeLayer::kClaimName), activityWidgets::kHighlightName),
            nullptr);

  tapAndSettle(page.getChildByName(FirstRechargeLayer::kClaimName));
  EXPECT_EQ(server.requestCount("/game/fristPayReward"), 1u);
  // The reply's 458 = 2 shows the stamp; the gift in the pop-up; properties and items applied.
  EXPECT_TRUE(page.getChildByName(FirstRechargeLayer::kStampName)->isVisible());
  EXPECT_FALSE(page.getChildByName(FirstRechargeLayer::kClaimName)->isVisible());
  EXPECT_EQ(json::toNumber(gameUser().getFirstPayState()), 2);
  EXPECT_EQ(gameUser().getIngot(), 30600);
  EXPECT_EQ(storedStackOf(kRechargeUser, 5501), 300);
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 5u);
  closePopUps();

  // Opened again, the hub no longer lists the tab.
  LayerManager::removeLayout(hub);
  settle();
  openHub();
  EXPECT_EQ(dynamic_cast<FirstRechargeLayer*>(hub->tabPage()), nullptr);
  EXPECT_EQ(hub->openRows().front().file, activityTabs::VIP_DAILY_REWARD);
}

TEST_F(RechargeTabsTest, FirstRechargeClaimRefusedOrLateKeepsItsRules) {
  gameUser().setFirstPayState(1);
  openHub();
  auto* page = &pageOf<FirstRechargeLayer>();
  server.answer("/game/fristPayReward", {.body = R"({"result":1,"msg":"已领取过"})"});
  tapAndSettle(page->getChildByName(FirstRechargeLayer::kClaimName));
  EXPECT_TRUE(toasted("已领取过"));
  EXPECT_TRUE(page->getChildByName(FirstRechargeLayer::kClaimName)->isVisible());

  // The hub closes while the claim runs: the reply is still applied, new heroes stored, and the
  // reward pop-up still opens.
  server.answer("/game/fristPayReward",
                {.body = R"({"result":0,"property":["458,2"],"bagItems":[{"dbId":5505,"itemId":1055,"count":3}],
                             "addPets":[{"id":1,"starLevel":3}]})",
                 .delayMs = 200});
  tap(*page->getChildByName(FirstRechargeLayer::kClaimName));
  stepFrames(2);
  LayerManager::removeLayout(hub);
  settle();
  EXPECT_EQ(json::toNumber(gameUser().getFirstPayState()), 2);
  EXPECT_EQ(storedStackOf(kRechargeUser, 5505), 3);
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u) << "the pop-up opens also for a closed page";
  EXPECT_EQ(pops[0]->rewardCount(), 5u);
}

// --- Cumulative recharge ---

TEST_F(RechargeTabsTest, TotalRechargeShowsTheLadderInYuanAndItsHeader) {
  openHub();
  chooseTab(activityTabs::TOTAL_RECHARGE);
  auto& page = pageOf<TotalRechargeLayer>();
  EXPECT_EQ(rechargeText(page.getChildByName(TotalRechargeLayer::kClaimedCountName)), "已领取充值奖励：1/10");
  EXPECT_EQ(rechargeText(page.getChildByName("dates")), "12月20日 ~ 1月5日");
  EXPECT_EQ(rechargeText(page.getChildByName("dateCaption")), "活动时间：");
  // Unclaimed tiers by id, the claimed tier 1 last.
  ASSERT_EQ(page.tiers().size(), 10u);
  EXPECT_EQ(page.tiers().front().id, 2);
  EXPECT_EQ(page.tiers().back().id, 1);
  struct Row {
    long position;
    const char* title;
    const char* progress;
    const char* control;
  };
  const Row rows[] = {
      // 300 yuan recharged against 300: equal keeps the one-decimal form; claimable.
      {0, "活动期间累计充值300元", "300.0 / 300", "claim:领取"},
      {1, "活动期间累计充值800元", "300.0 / 800", "other:未达成"},
  };
  for (const auto& r : rows) {
    engine::Node* row = page.rowAt(r.position);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rechargeText(row->getChildByName(RechargeLadderPage::kTitleName)), r.title);
    EXPECT_EQ(rechargeText(row->getChildByName(RechargeLadderPage::kProgressName)), r.progress);
    EXPECT_EQ(rechargeControl(row), r.control);
  }
  EXPECT_NE(vxtest::findByName(page.rowAt(0), activityWidgets::kHighlightName), nullptr);
  // Tier 2's four rewards, one per slot.
  EXPECT_NE(vxtest::findByName(page.rowAt(0), std::string(RechargeLadderPage::kIconName) + "4"), nullptr);
  // A bonus row is claimable: the glow shows and the box pulses.
  EXPECT_TRUE(page.glow()->isVisible());
  EXPECT_TRUE(page.isPulsing());
  shot("recharge_total_tab");

  // An unreached tier only toasts.
  tapAndSettle(vxtest::findByName(page.rowAt(1), RechargeLadderPage::kOtherName));
  EXPECT_TRUE(toasted("充值金额不足，暂时无法领取"));
  EXPECT_EQ(server.requestCount("/game/receiveTotalPayReward"), 0u);
}

TEST_F(RechargeTabsTest, TotalRechargeClaimSendsTheThresholdAndRefetches) {
  openHub();
  chooseTab(activityTabs::TOTAL_RECHARGE);
  auto& page = pageOf<TotalRechargeLayer>();
  const std::size_t fetched = server.requestCount("/game/totalPayRewardList");
  server.answer("/game/totalPayRewardList",
                {.body = R"({"result":0,"activityId":10,"totalPay":300000,
                             "list":[{"configId":1,"state":2},{"configId":2,"state":2}],
                             "totalList":[{"configId":101,"state":1}]})"});
  tapAndSettle(vxtest::findByName(page.rowAt(0), RechargeLadderPage::kClaimName));
  EXPECT_EQ(param("/game/receiveTotalPayReward", "gold"), "300000") << "the threshold as the table holds it";
  EXPECT_EQ(server.requestCount("/game/totalPayRewardList"), fetched + 1);
  // The claimed tier moved to the end, after tier 1; the count follows the server.
  EXPECT_EQ(page.tiers().front().id, 3);
  EXPECT_EQ(page.tiers()[8].id, 1);
  EXPECT_EQ(page.tiers()[9].id, 2);
  EXPECT_EQ(rechargeText(page.getChildByName(TotalRechargeLayer::kClaimedCountName)), "已领取充值奖励：2/10");
  EXPECT_EQ(gameUser().getIngot(), 30800);
  EXPECT_EQ(storedStackOf(kRechargeUser, 5502), 200);
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 4u);
  closePopUps();

  // A refused claim toasts its msg and sends no refetch.
  page.refreshData();
  settle();
  server.answer("/game/receiveTotalPayReward", {.body = R"({"result":2,"msg":"条件不足"})"});
  server.answer("/game/totalPayRewardList", {.body = rechargeFixtures::kTotalPayRewardListReply});
  page.refreshData();
  settle();
  const std::size_t before = server.requestCount("/game/totalPayRewardList");
  tapAndSettle(vxtest::findByName(page.rowAt(0), RechargeLadderPage::kClaimName));
  EXPECT_TRUE(toasted("条件不足"));
  EXPECT_EQ(server.requestCount("/game/totalPayRewardList"), before);
  // A refused refetch keeps the rows.
  server.answer("/game/totalPayRewardList", {.body = R"({"result":3,"msg":"活动已结束"})"});
  payFinished();
  EXPECT_TRUE(toasted("活动已结束"));
  EXPECT_EQ(page.tiers().size(), 10u);
}

TEST_F(RechargeTabsTest, BonusPopUpClaimsRowsAndHandsThemBack) {
  auto& page = openTotalRecharge();
  auto* pop = openBonusPopUp(page);
  ASSERT_NE(pop, nullptr);
  // Rows by id (none claimed yet), one claimed tier against each need.
  ASSERT_EQ(pop->rows()->size(), 4u);
  struct Row {
    long position;
    const char* caption;
    const char* progress;
    const char* control;
  };
  const Row rows[] = {{0, "完成3个任务", "1/3", "claim:领取"}, {1, "完成5个任务", "1/5", "other:未达成"}};
  for (const auto& r : rows) {
    engine::Node* row = pop->rowAt(r.position);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rechargeText(row->getChildByName("bonusCaption")), r.caption);
    EXPECT_EQ(rechargeText(row->getChildByName("bonusProgress")), r.progress);
    EXPECT_EQ(rechargeControl(row), r.control);
  }
  shot("recharge_total_bonus");
  tapAndSettle(vxtest::findByName(pop->rowAt(1), RechargeLadderPage::kOtherName));
  EXPECT_TRUE(toasted("累计充值金额未达到领取条件"));

  tapAndSettle(vxtest::findByName(pop->rowAt(0), RechargeLadderPage::kClaimName));
  EXPECT_EQ(param("/game/receiveTotalPaySumReward", "gold"), "3") << "the tiers the row needs";
  EXPECT_EQ(storedStackOf(kRechargeUser, 5503), 1000);
  EXPECT_EQ(gameUser().getIngot(), 30900);
  ASSERT_EQ(rewardPopUpsIn(scene()).size(), 1u);
  closePopUps();
  // Marked claimed, moved below the unclaimed rows; no other request.
  EXPECT_EQ(pop->rows()->back().id, 101);
  EXPECT_EQ(rechargeControl(pop->rowAt(3)), "stamp");
  EXPECT_EQ(server.requestCount("/game/totalPayRewardList"), 1u);

  // Closing hands the rows back: no claimable bonus row is left, the box rests.
  tapAndSettle(vxtest::findByName(pop, "closeButton"));
  stepSeconds(0.5);
  EXPECT_EQ(vxtest::findByName(hub, TotalRechargePopLayer::kName), nullptr);
  EXPECT_EQ(page.bonusRows()->back().state, rechargeLadder::kClaimed);
  EXPECT_FALSE(page.glow()->isVisible());
  EXPECT_FALSE(page.isPulsing());
}

// The bonus pop-up closes while its claim runs: the reply still pays, marks the row claimed in
// the rows the tab holds, and opens the reward pop-up.
TEST_F(RechargeTabsTest, ABonusClaimAnsweredAfterThePopUpClosedStillShowsItsRewards) {
  auto& page = openTotalRecharge();
  auto* pop = openBonusPopUp(page);
  ASSERT_NE(pop, nullptr);
  server.answer("/game/receiveTotalPaySumReward",
                {.body = rechargeFixtures::kReceiveTotalPaySumRewardReply, .delayMs = 300});
  tap(*vxtest::findByName(pop->rowAt(0), RechargeLadderPage::kClaimName));
  stepFrames(2);
  tap(*vxtest::findByName(pop, "closeButton"));
  stepSeconds(0.5);
  ASSERT_EQ(vxtest::findByName(hub, TotalRechargePopLayer::kName), nullptr);
  settle();
  EXPECT_EQ(storedStackOf(kRechargeUser, 5503), 1000);
  EXPECT_EQ(gameUser().getIngot(), 30900);
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u) << "the reward pop-up opens also after the bonus pop-up closed";
  EXPECT_GT(pops[0]->rewardCount(), 0u);
  EXPECT_EQ(page.bonusRows()->back().id, 101);
  EXPECT_EQ(page.bonusRows()->back().state, rechargeLadder::kClaimed);
}

TEST_F(RechargeTabsTest, RenderingAgainStartsNoSecondPulse) {
  openHub();
  chooseTab(activityTabs::TOTAL_RECHARGE);
  auto& page = pageOf<TotalRechargeLayer>();
  ASSERT_TRUE(page.isPulsing());
  payFinished();
  payFinished();
  ASSERT_TRUE(page.isPulsing());
  page.bonusBox()->stopActionByTag(TotalRechargeLayer::kPulseTag);
  EXPECT_EQ(page.bonusBox()->getActionByTag(TotalRechargeLayer::kPulseTag), nullptr) << "only one pulse ran";
}

// --- Red packets ---

TEST_F(RechargeTabsTest, RedPacketsShowTiersOnlyInTheOneUnit) {
  openHub(cityScreens::ACTIVITY_NEW_YEAR);
  auto& page = pageOf<RedPacketLayer>();
  EXPECT_EQ(rechargeText(page.getChildByName(RedPacketLayer::kTimeName)), "活动时间：12月20日~1月5日");
  ASSERT_EQ(page.tiers().size(), 10u) << "the bonus rows never appear here";
  EXPECT_EQ(vxtest::findByName(&page, TotalRechargeLayer::kBoxName), nullptr);
  // The same amounts as the recharge hub's ladder: 1000 diamonds to the yuan.
  engine::Node* row = page.rowAt(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(rechargeText(row->getChildByName(RechargeLadderPage::kTitleName)), "活动期间累计充值300元");
  EXPECT_EQ(rechargeText(row->getChildByName(RechargeLadderPage::kProgressName)), "300.0 / 300");
  EXPECT_EQ(rechargeControl(row), "claim:领取红包");
  EXPECT_EQ(rechargeControl(page.rowAt(1)), "other:前往充值");
  shot("recharge_red_packet");

  // An unreached tier opens the recharge screen (a stand-in for it here).
  ScreenModule::add(ModuleLoader::getInstance(), vx::screens::VIP_RECHARGE,
                    [](const ScreenArgs&) { return engine::Node::create(); });
  tapAndSettle(vxtest::findByName(page.rowAt(1), RechargeLadderPage::kOtherName));
  EXPECT_EQ(server.requestCount("/game/payWindows"), 1u);
  ModuleLoader::getInstance().unregisterModule(vx::screens::VIP_RECHARGE);
  // The claim sends the threshold and refetches.
  const std::size_t fetched = server.requestCount("/game/totalPayRewardList");
  tapAndSettle(vxtest::findByName(page.rowAt(0), RechargeLadderPage::kClaimName));
  EXPECT_EQ(param("/game/receiveTotalPayReward", "gold"), "300000");
  EXPECT_EQ(server.requestCount("/game/totalPayRewardList"), fetched + 1);
  EXPECT_EQ(storedStackOf(kRechargeUser, 5502), 200);
}

// --- Single recharge ---

TEST_F(RechargeTabsTest, SingleRechargePairsTiersByPositionAndSelectsWithoutRequests) {
  openHub();
  chooseTab(activityTabs::SINGLE_RECHARGE);
  auto& page = pageOf<SingleRechargeLayer>();
  ASSERT_EQ(page.reply().entries.size(), 8u);
  EXPECT_EQ(page.selected(), 1);
  engine::Node* cell1 = page.cellAt(1);
  ASSERT_NE(cell1, nullptr);
  EXPECT_EQ(rechargeText(cell1->getChildByName(SingleRechargeLayer::kPriceName)), "单笔充值金额30元");
  EXPECT_TRUE(cell1->getChildByName(SingleRechargeLayer::kFrameName)->isVisible());
  EXPECT_FALSE(page.cellAt(2)->getChildByName(SingleRechargeLayer::kFrameName)->isVisible());
  EXPECT_EQ(rechargeText(page.getChildByName(SingleRechargeLayer::kCountName)), "1/5") << "the list ordered by configId";
  // The rules promise what the count shows: several claims of a tier, up to its maximum.
  const std::string rules = rechargeText(page.getChildByName("rules"));
  EXPECT_EQ(rules.find("仅可领取一次"), std::string::npos) << rules;
  EXPECT_NE(rules.find("已领/上限"), std::string::npos) << rules;
  ASSERT_EQ(page.rewards().size(), 4u);
  EXPECT_EQ(page.rewards()[0].id, 2008);
  EXPECT_EQ(rechargeText(page.getChildByName(SingleRechargeLayer::kClaimName)), "领取");
  shot("recharge_single_tab");

  const std::size_t requests = server.requests().size();
  tapAndSettle(page.cellAt(2)->getChildByName("tierButton"));
  EXPECT_EQ(page.selected(), 2);
  EXPECT_EQ(rechargeText(page.getChildByName(SingleRechargeLayer::kCountName)), "0/5");
  EXPECT_EQ(page.rewards()[0].num, 1000);
  EXPECT_FALSE(page.cellAt(1)->getChildByName(SingleRechargeLayer::kFrameName)->isVisible());
  EXPECT_TRUE(page.cellAt(2)->getChildByName(SingleRechargeLayer::kFrameName)->isVisible());
  tapAndSettle(page.cellAt(2)->getChildByName("tierButton"));
  EXPECT_EQ(server.requests().size(), requests) << "selecting sends nothing";
}

TEST_F(RechargeTabsTest, SingleRechargeClaimAppliesTheReplyCountToItsTier) {
  openHub();
  chooseTab(activityTabs::SINGLE_RECHARGE);
  auto& page = pageOf<SingleRechargeLayer>();
  tapAndSettle(page.getChildByName(SingleRechargeLayer::kClaimName));
  EXPECT_EQ(param("/game/singlePayReward", "configId"), "1");
  EXPECT_EQ(rechargeText(page.getChildByName(SingleRechargeLayer::kCountName)), "2/5");
  EXPECT_EQ(gameUser().getIngot(), 31000);
  EXPECT_EQ(storedStackOf(kRechargeUser, 5504), 300);
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 4u);
  closePopUps();

  // The reply's configId names the tier it changes, whichever is selected.
  tapAndSettle(page.cellAt(3)->getChildByName("tierButton"));
  server.answer("/game/singlePayReward", {.body = R"({"result":0,"configId":1,"curCount":3})"});
  tapAndSettle(page.getChildByName(SingleRechargeLayer::kClaimName));
  EXPECT_EQ(param("/game/singlePayReward", "configId"), "3");
  EXPECT_EQ(rechargeText(page.getChildByName(SingleRechargeLayer::kCountName)), "0/5");
  EXPECT_EQ(json::toText(page.reply().entries[0].curCount), "3");
  closePopUps();
  // A refusal changes nothing.
  server.answer("/game/singlePayReward", {.body = R"({"result":1,"msg":"次数已满"})"});
  tapAndSettle(page.getChildByName(SingleRechargeLayer::kClaimName));
  EXPECT_TRUE(toasted("次数已满"));
  EXPECT_EQ(rechargeText(page.getChildByName(SingleRechargeLayer::kCountName)), "0/5");
}

TEST_F(RechargeTabsTest, SingleRechargeRefreshReReadsCountsWithoutRebuildingTheStrip) {
  openHub();
  chooseTab(activityTabs::SINGLE_RECHARGE);
  auto& page = pageOf<SingleRechargeLayer>();
  engine::Node* cell = page.cellAt(1);
  server.answer("/game/singlePayRewardList",
                {.body = R"({"result":0,"list":[{"configId":1,"curCount":4,"maxCount":5}]})"});
  payFinished();
  EXPECT_EQ(rechargeText(page.getChildByName(SingleRechargeLayer::kCountName)), "4/5");
  EXPECT_EQ(page.cellAt(1), cell) << "the strip is not rebuilt";
  EXPECT_EQ(page.strip()->numberOfCells(), 8);
}

TEST_F(RechargeTabsTest, SingleRechargeWithoutAListShowsOneTier) {
  server.answer("/game/singlePayRewardList", {.body = R"({"result":0})"});
  openHub();
  chooseTab(activityTabs::SINGLE_RECHARGE);
  auto& page = pageOf<SingleRechargeLayer>();
  EXPECT_EQ(page.strip()->numberOfCells(), 1);
  EXPECT_EQ(rechargeText(page.cellAt(1)->getChildByName(SingleRechargeLayer::kPriceName)), "单笔充值金额30元");
  EXPECT_EQ(rechargeText(page.getChildByName(SingleRechargeLayer::kCountName)), "0/0");
}

// --- Payments ---

TEST_F(RechargeTabsTest, APaymentRefetchesOncePerOpenPage) {
  openHub();
  chooseTab(activityTabs::TOTAL_RECHARGE);
  EXPECT_EQ(server.requestCount("/game/totalPayRewardList"), 1u);
  payFinished();
  EXPECT_EQ(server.requestCount("/game/totalPayRewardList"), 2u);
  // The next tab's listener survives the old tab's cleanup; the old one is gone.
  chooseTab(activityTabs::SINGLE_RECHARGE);
  const std::size_t single = server.requestCount("/game/singlePayRewardList");
  payFinished();
  EXPECT_EQ(server.requestCount("/game/singlePayRewardList"), single + 1);
  EXPECT_EQ(server.requestCount("/game/totalPayRewardList"), 2u);
  // A closed hub hears nothing, and its page let go of its pictures.
  auto& cache = engine::TextureCache::getInstance();
  EXPECT_TRUE(cache.hasTexture("res/activities/singlerecharge/recharge1.png"));
  LayerManager::removeLayout(hub);
  settle();
  EXPECT_FALSE(cache.hasTexture("res/activities/singlerecharge/recharge1.png"));
  EXPECT_FALSE(cache.hasTexture("res/activities/totalrecharge/header_bg.png"));
  payFinished();
  EXPECT_EQ(server.requestCount("/game/singlePayRewardList"), single + 1);
}

// --- A session with the socket ---

// The recharge hub in a logged-in session: the loopback socket server pushes 5052 (a payment
// has finished), the client asks "payFinish?", applies it, and the open tab re-reads its state.
class RechargeSessionTest : public RechargeTabsTest {
 protected:
  void SetUp() override {
    RechargeTabsTest::SetUp();
    gameUser().setSocketIP("127.0.0.1");
    gameUser().setSocketPort(socket.port());
    gameUser().setUUID("uuid-recharge");
    MsgCenter::getInstance();
    ASSERT_TRUE(until([] { return MsgCenter::record().isSocketSafe(); }));
  }
  void TearDown() override {
    MsgCenter::resetInstance();
    RechargeTabsTest::TearDown();
  }
  // Frames until `done` holds, letting the loopback servers' threads answer in between (the
  // socket's frames and the requests they set off arrive in real time, not in frames).
  bool until(const std::function<bool()>& done) {
    for (int round = 0; round < 3000; ++round) {
      greeter.poll();
      if (done()) return true;
      engine::HttpClient::getInstance().waitForActivity(2);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      stepFrames(1);
    }
    return done();
  }
  // The server announces a finished payment; waits until the sync and what it set off are done.
  void pushPayment() {
    const std::size_t before = server.requestCount("/game/payFinish");
    ASSERT_TRUE(socket.sendRaw(makeFrame(5052, {})));
    ASSERT_TRUE(until([&] { return server.requestCount("/game/payFinish") > before; }));
    settle();
    closePopUps();
  }

  LoopbackSocketServer socket;
  SocketGreeter greeter{socket};
};

TEST_F(RechargeSessionTest, PaymentsPushedOnTheSocketRefreshTheOpenTab) {
  openHub();
  auto* first = &pageOf<FirstRechargeLayer>();
  EXPECT_TRUE(first->getChildByName(FirstRechargeLayer::kRechargeName)->isVisible());

  // The first payment: the sync's reply makes the first recharge (458 = 1), the page offers
  // the claim; the claim stamps it.
  pushPayment();
  EXPECT_EQ(gameUser().getIngot(), 36600);
  EXPECT_TRUE(first->getChildByName(FirstRechargeLayer::kClaimName)->isVisible());
  tapAndSettle(first->getChildByName(FirstRechargeLayer::kClaimName));
  closePopUps();
  EXPECT_TRUE(first->getChildByName(FirstRechargeLayer::kStampName)->isVisible());

  // The cumulative tab: a claim refetches once; a payment refetches once more.
  chooseTab(activityTabs::TOTAL_RECHARGE);
  auto* total = &pageOf<TotalRechargeLayer>();
  tapAndSettle(vxtest::findByName(total->rowAt(0), RechargeLadderPage::kClaimName));
  closePopUps();
  EXPECT_EQ(server.requestCount("/game/totalPayRewardList"), 2u);
  pushPayment();
  EXPECT_EQ(server.requestCount("/game/payFinish"), 2u);
  EXPECT_EQ(server.requestCount("/game/totalPayRewardList"), 3u);
  shot("recharge_session_total");

  // The single tab: only it re-reads now.
  chooseTab(activityTabs::SINGLE_RECHARGE);
  tapAndSettle(pageOf<SingleRechargeLayer>().getChildByName(SingleRechargeLayer::kClaimName));
  closePopUps();
  const std::size_t single = server.requestCount("/game/singlePayRewardList");
  pushPayment();
  EXPECT_EQ(server.requestCount("/game/singlePayRewardList"), single + 1);
  EXPECT_EQ(server.requestCount("/game/totalPayRewardList"), 3u);
  shot("recharge_session_single");
}

}  // namespace rechargeTabsTest
}  // namespace vxtest
