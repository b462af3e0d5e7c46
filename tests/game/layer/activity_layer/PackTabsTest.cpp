// The recharge hub's continuous recharge, VIP salary and privilege pack tabs and the rank-race
// hub's standings and help gift packs, opened the way the player opens them, against the
// loopback game server's fixtures: what each page shows, its claims and purchases with the
// player state afterwards, the payments handed to the native side, and the refreshes after a
// finished payment.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/NativeBridge.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/item/ItemNode.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/activity_layer/Chongbang_PM.h"
#include "src/layer/activity_layer/DailyRechargeLayer.h"
#include "src/layer/activity_layer/DailyRechargePop.h"
#include "src/layer/activity_layer/PowerHelpGift.h"
#include "src/layer/activity_layer/PrivilegeAwardLayer.h"
#include "src/layer/activity_layer/VipDailyRewardLayer.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/manager/GlobalScheduler.h"
#include "src/manager/LayerManager.h"
#include "src/network/socket/MsgReceiver.h"
#include "src/plugin/Bridge.h"
#include "src/utils/ByteArray.h"
#include "src/vx/EventBus.h"
#include "devserver/ActivityReplies.h"
#include "devserver/PacksReplies.h"
#include "tests/game/layer/activity_layer/ActivityTabsTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;
namespace packs = vxtest::packsreplies;

// The player id of the launch. Stored stacks are read under it, and a payment carries it as
// userId.
constexpr int kPackUser = 2301;
// Strip positions of the recharge hub with the first recharge done and no timed activity open.
constexpr long kVipTab = 0;
constexpr long kDailyRechargeTab = 1;
constexpr long kPrivilegeTab = 2;

// Walks the tree depth first and adds the count text of each item in child order. It stops at an
// ItemNode, so nodes inside an item are not searched.
void collectCounts(engine::Node& node, std::vector<std::string>& out) {
  if (auto* item = dynamic_cast<ItemNode*>(&node)) {
    out.push_back(item->getCountText());
    return;
  }
  for (const auto& child : node.getChildren()) collectCounts(*child, out);
}

// The amounts a pop-up shows, in order.
std::vector<std::string> popUpCounts(ShowReward& pop) {
  std::vector<std::string> out;
  collectCounts(pop, out);
  return out;
}

std::string imageOf(engine::Node* node) {
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  return sprite && sprite->getTexture() ? "res/" + sprite->getTexture()->path : "<none>";
}

std::string labelText(engine::Node* node) {
  auto* label = dynamic_cast<engine::Label*>(node);
  return label ? label->getString() : "<none>";
}

std::string captionOf(engine::Node* button) {
  auto* b = dynamic_cast<VXPushButton*>(button);
  return b ? labelText(b->getLabel()) : "<none>";
}

// Counts reward icons at any depth below the root. A null root counts as 0.
std::size_t iconsBelow(engine::Node* root) { return root ? findAllByName(root, "rewardIcon").size() : 0; }

// Each test starts from the default replies and the same player, then changes the reply or the
// player state it is about before it opens the hub, because the pages read both while they are
// built.
class PackTabsTest : public ActivityTabsTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kPackUser, 40, 10);
    ModuleList::registerAll(ModuleLoader::getInstance());
    // Defaults for both hubs. Tests answer single paths again to replace them, before or after a
    // page is open.
    for (const auto& r : activityreplies::kActivityReplies) server.answer(r.path, {.body = r.body});
    for (const auto& r : packs::kPacksReplies) server.answer(r.path, {.body = r.body});
    server.answer("/game/payFinish", {.body = R"({"result":0})"});
    // The strip positions above rest on this value: it stands for a first recharge that is done.
    gameUser().setFirstPayState(2);
    gameUser().setIngot(1000);
    gameUser().setVip(5);
    // The name and the server data come back in the arguments of the native payment call, where
    // the number 7 turns into the text "7".
    gameUser().setNickname("测试玩家");
    gameUser().setServerId(7);
    gameUser().setServerName("青岚一区");
    vx::addEventListener({CUSTOM_EVENT::REFRESH_TOP_INFO, [this](engine::EventCustom&) { ++topRefreshes; }});
  }

  // Opens the hub at the path and taps the strip for tabs above 0; tab 0 is taken to be the one
  // the hub opens on. Pages are then fetched with pageOf<>().
  ActivityHub& openHub(const char* path, long tab = 0) {
    showHub(path);
    if (hub && tab > 0) chooseTab(tab);
    return *hub;
  }
  // Looks for the text first, then runs three seconds so that this toast is gone before a later
  // check. The time also passes when no toast was found, so running countdowns move on.
  bool toasted(std::string_view text) {
    auto* toast = findOnScreenByName(vx::kToastName);
    const bool shown = toast && vxtest::findByText(toast, text) != nullptr;
    stepSeconds(3);
    return shown;
  }
  // Puts a recorder in place of the native side and returns it. The bridge owns the backend, so
  // the reference holds until another backend is set. Call it before the tap that starts a
  // payment.
  engine::RecordingNativeBackend& recordNative() {
    auto backend = std::make_unique<engine::RecordingNativeBackend>(engine::NativePlatform::Android);
    auto* raw = backend.get();
    engine::NativeBridge::setBackend(std::move(backend));
    return *raw;
  }

  // Counts top bar refreshes from SetUp() on; tests that need the count of one action reset it
  // first.
  int topRefreshes = 0;
};

// --- Continuous recharge ---

TEST_F(PackTabsTest, DailyRechargeShowsTodayWithTheControlOfItsState) {
  // For states 0 and 1 the control is a button and its image is compared. For state 2 the text is
  // just a marker, as the test then checks that there is no button.
  struct Case {
    int state;
    const char* control;  // the control's image, or the stamp
  };
  for (const Case& c : {Case{0, DailyRechargeLayer::kRechargeUp}, Case{1, DailyRechargeLayer::kFetchUp},
                        Case{2, "stamp"}}) {
    SCOPED_TRACE(c.state);
    Value reply = *json::parse(packs::kContinuousPayRewardListReply);
    // Nothing but the state differs between the passes, so the days, the amounts and the four
    // icons must come out the same in all three.
    reply["state"] = c.state;
    server.answer("/game/continuousPayRewardList", {.body = reply.dump()});
    openHub(cityScreens::ACTIVITY_REC, kDailyRechargeTab);
    auto& page = pageOf<DailyRechargeLayer>();
    EXPECT_EQ(labelText(page.daysLabel()), "已连续充值:2天");
    EXPECT_EQ(labelText(page.rechargedLabel()), "今日已充值: 1200");
    EXPECT_EQ(labelText(page.goalLabel()), "6000");
    EXPECT_EQ(iconsBelow(vxtest::findByName(&page, "rewardBox")), 4u);
    // control() returns either the button or the stamp, and the cast tells them apart.
    auto* button = dynamic_cast<VXPushButton*>(page.control());
    if (c.state == 2) {
      EXPECT_EQ(button, nullptr);
    } else {
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(imageOf(button->getStateNormal()), c.control);
    }
    if (c.state == 0) {
      shot("activity_tab_dailyrecharge");
      // The recharge screen stands in for the one another feature builds.
      ScreenModule::add(ModuleLoader::getInstance(), vx::screens::VIP_RECHARGE,
                        [](const ScreenArgs&) { return engine::Node::create(); });
      // The recharge screen is asked for; nothing is claimed.
      tap(*button);
      settle();
      EXPECT_EQ(server.requestCount("/game/payWindows"), 1u);
      EXPECT_EQ(server.requestCount("/game/receiveContinuousPayReward"), 0u);
    }
    // The hub is closed before the next pass, which then builds a new page from the new reply.
    LayerManager::removeLayout(hub);
    settle();
  }
}

TEST_F(PackTabsTest, DailyRechargeClaimShowsTodaysRowAndTheStamp) {
  Value reply = *json::parse(packs::kContinuousPayRewardListReply);
  reply["state"] = 1;
  server.answer("/game/continuousPayRewardList", {.body = reply.dump()});
  openHub(cityScreens::ACTIVITY_REC, kDailyRechargeTab);
  auto& page = pageOf<DailyRechargeLayer>();
  // A refusal changes nothing, and the button can be pressed again.
  server.answer("/game/receiveContinuousPayReward", {.body = R"({"result":3,"msg":"今日已领取"})"});
  // The first press is refused with result 3. The control must still be a button afterwards, or
  // the second attempt would have nothing to tap.
  tap(*page.control());
  settle();
  EXPECT_TRUE(toasted("今日已领取"));
  ASSERT_NE(dynamic_cast<VXPushButton*>(page.control()), nullptr);

  server.answer("/game/receiveContinuousPayReward", {.body = packs::kReceiveContinuousPayReply});
  tap(*page.control());
  tap(*page.control());  // a second press before the reply sends nothing
  settle();
  // One refused and one accepted request. The third tap fell into the wait for the reply and was
  // not sent.
  EXPECT_EQ(server.requestCount("/game/receiveContinuousPayReward"), 2u);
  // The pop-up shows today's four rewards from the table, whatever the reply lists.
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(popUpCounts(*pops[0]).size(), 4u);
  // The gold and the item stack come from the reply, unlike the pop-up's contents, which come from
  // the table.
  EXPECT_EQ(gameUser().getGold(), 1500000);
  EXPECT_EQ(storedStackOf(kPackUser, 5101), 50);
  // The counter is not reset in this test, so 1 also shows that the refused press raised no
  // refresh.
  EXPECT_EQ(topRefreshes, 1);
  EXPECT_EQ(page.state().state, dailyRecharge::kClaimed);
  EXPECT_EQ(dynamic_cast<VXPushButton*>(page.control()), nullptr) << "the stamp replaces the button";
  closePopUps();
}

TEST_F(PackTabsTest, DailyRechargeFetchesAgainAfterAPaymentAndReadsTheNewDay) {
  openHub(cityScreens::ACTIVITY_REC, kDailyRechargeTab);
  auto& page = pageOf<DailyRechargeLayer>();
  Value after = *json::parse(packs::kContinuousPayAfterPaymentReply);
  // A new day comes with a new configId. The page must look its rewards up again, not just redraw
  // the figures.
  after["configId"] = 8;  // a row with other rewards
  server.answer("/game/continuousPayRewardList", {.body = after.dump()});
  // Taken after opening, so the checks below count just the fetches that the events cause.
  const auto fetches = server.requestCount("/game/continuousPayRewardList");
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_RECHARGE_MSG);
  settle();
  EXPECT_EQ(server.requestCount("/game/continuousPayRewardList"), fetches + 1);
  EXPECT_NE(dynamic_cast<VXPushButton*>(page.control()), nullptr);
  EXPECT_EQ(page.state().state, dailyRecharge::kClaimable);
  EXPECT_EQ(labelText(page.daysLabel()), "已连续充值:3天");
  EXPECT_EQ(labelText(page.rechargedLabel()), "今日已充值: 7200");
  ASSERT_EQ(page.todayRewards().size(), 4u);
  // Row 8's first reward. The old row's id here would mean that the page kept the rewards it was
  // opened with.
  EXPECT_EQ(page.todayRewards()[0].id, 1057);
  // Another tab: the page's listener went with it.
  chooseTab(kVipTab);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_RECHARGE_MSG);
  settle();
  // The second event came while the VIP tab was shown, so the number has not moved since the first
  // one.
  EXPECT_EQ(server.requestCount("/game/continuousPayRewardList"), fetches + 1);
}

TEST_F(PackTabsTest, MilestonesSortByIdClaimAndStayClaimedOnReopen) {
  openHub(cityScreens::ACTIVITY_REC, kDailyRechargeTab);
  auto& page = pageOf<DailyRechargeLayer>();
  // Opens the pop-up from the page and gives it half a second to appear. EXPECT is used because
  // ASSERT needs a function that returns nothing; the callers assert on the result.
  auto open = [&] {
    tap(*page.milestoneButton());
    stepSeconds(0.5);
    auto* pop = dynamic_cast<DailyRechargePop*>(findOnScreenByName(DailyRechargePop::kName));
    EXPECT_NE(pop, nullptr);
    return pop;
  };
  auto* pop = open();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(findOnScreenByName("shieldLayer"), nullptr) << "the pop-up lifts the shield";
  // The rows stand in the order of their ids, whatever order the reply had.
  ASSERT_EQ(pop->rows().size(), 3u);
  EXPECT_EQ(pop->rows()[0].id, 101);
  EXPECT_EQ(pop->rows()[1].id, 102);
  EXPECT_EQ(pop->rows()[2].id, 103);
  // The page's own record was sorted in place.
  EXPECT_EQ(page.state().list[0].configId, 101);
  // The three cells cover the three cases: the first is claimed, the second is reached at 3/3, and
  // the third is short at 3/5.
  auto* first = pop->list()->cellAtIndex(0);
  auto* second = pop->list()->cellAtIndex(1);
  auto* third = pop->list()->cellAtIndex(2);
  EXPECT_NE(vxtest::findByName(first, "claimedStamp"), nullptr);
  EXPECT_EQ(labelText(vxtest::findByName(second, "milestoneDays")), "连续充值3天");
  EXPECT_EQ(labelText(vxtest::findByName(second, "milestoneProgress")), "3/3");
  EXPECT_EQ(labelText(vxtest::findByName(third, "milestoneProgress")), "3/5");
  EXPECT_EQ(iconsBelow(second), 4u);
  EXPECT_EQ(captionOf(vxtest::findByName(second, "milestoneButton")), "领 取");
  EXPECT_EQ(captionOf(vxtest::findByName(third, "milestoneButton")), "未达成");
  shot("activity_pop_dailyrecharge");
  // Not reached: only the toast.
  tap(*vxtest::findByName(third, "milestoneButton"));
  settle();
  EXPECT_TRUE(toasted("未达成"));
  // The press on the unreached row was answered on the spot and sent no request.
  EXPECT_EQ(server.requestCount("/game/receiveContinuousPayDayReward"), 0u);

  // The row's configId is sent, 102 for the second row, not its position in the list.
  tap(*vxtest::findByName(pop->list()->cellAtIndex(1), "milestoneButton"));
  settle();
  EXPECT_EQ(param("/game/receiveContinuousPayDayReward", "configId"), "102");
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  // The amounts in the order of the row's icons. The first, 80, is also what the store holds for
  // stack 5103 after the reply.
  EXPECT_EQ(popUpCounts(*pops[0]), (std::vector<std::string>{"80", "500", "800", "50"}));
  EXPECT_EQ(gameUser().getIngot(), 29388);
  EXPECT_EQ(storedStackOf(kPackUser, 5103), 80);
  closePopUps();
  // The open list shows the stamp at once. The cell is asked for again, since the claim redraws
  // the row.
  EXPECT_NE(vxtest::findByName(pop->list()->cellAtIndex(1), "claimedStamp"), nullptr);
  pop->hide();
  stepSeconds(0.5);
  // The pop-up marks the claim in the page's record, which is why the pop-up opened next shows it
  // too.
  EXPECT_EQ(page.state().list[1].state, dailyRecharge::kClaimed);
  pop = open();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->rows()[1].state, dailyRecharge::kClaimed);
  EXPECT_NE(vxtest::findByName(pop->list()->cellAtIndex(1), "claimedStamp"), nullptr);
}

TEST_F(PackTabsTest, MilestoneWithoutIdIsTheFirstRowAndAMissingRowIsLeftOut) {
  // Ids 999 and 998 have no table row, and the second list entry has no id at all. The first two
  // test what is left out, the last one the default id.
  server.answer("/game/continuousPayRewardList",
                {.body = R"({"result":0,"configId":999,"state":1,"curPayDay":2,)"
                         R"("list":[{"configId":998,"state":1},{"state":1}]})"});
  openHub(cityScreens::ACTIVITY_REC, kDailyRechargeTab);
  auto& page = pageOf<DailyRechargeLayer>();
  // Today's row is missing: no goal and no icons, and the page still stands.
  EXPECT_EQ(labelText(page.goalLabel()), "");
  // The box itself is built without a row; it just holds no icons.
  EXPECT_EQ(iconsBelow(vxtest::findByName(&page, "rewardBox")), 0u);
  tap(*page.milestoneButton());
  stepSeconds(0.5);
  auto* pop = dynamic_cast<DailyRechargePop*>(findOnScreenByName(DailyRechargePop::kName));
  ASSERT_NE(pop, nullptr);
  // Two entries came and one row remains: 998 is dropped, and the entry without an id becomes 101.
  ASSERT_EQ(pop->rows().size(), 1u);
  EXPECT_EQ(pop->rows()[0].id, 101);
  auto* button = vxtest::findByName(pop->list()->cellAtIndex(0), "milestoneButton");
  ASSERT_NE(button, nullptr);
  tap(*button);
  settle();
  // The request carries the default id as well, so the server is asked for the same milestone the
  // row shows.
  EXPECT_EQ(param("/game/receiveContinuousPayDayReward", "configId"), "101");
}

// --- VIP salary ---

TEST_F(PackTabsTest, VipSalaryFollowsTheLevelAndTheFlag) {
  // `enabled` is compared only where the button is visible. `icons` counts the player's own salary
  // and `rows` the list of all levels.
  struct Case {
    int vip;
    Value flags;
    const char* line;
    std::size_t icons;
    bool button, enabled, stamp;
    std::size_t rows;
  };
  // The claim flag is the eighth entry, index 7. At 1 the button shows; at 0, or in an array too
  // short to have it, the claimed stamp does.
  const Value flagOn = Value::array({0, 0, 0, 0, 0, 0, 0, 1});
  const Value flagOff = Value::array({0, 0, 0, 0, 0, 0, 0, 0});
  const Value flagAbsent = Value::array({1, 1});
  // The list has 17 rows for VIP 0, 5, 11 and 20, but 13 for VIP 12. VIP 0 keeps a visible grey
  // button even with the flag set. VIP 20 has no salary to show, so no icons, while its button
  // stays enabled.
  for (const Case& c : {Case{0, flagOn, "您还不是VIP，无法领取奖励", 2, true, false, false, 17},
                        Case{5, flagOn, "您当前可以领取VIP5的奖励", 3, true, true, false, 17},
                        Case{5, flagOff, "您当前可以领取VIP5的奖励", 3, false, false, true, 17},
                        Case{5, flagAbsent, "您当前可以领取VIP5的奖励", 3, false, false, true, 17},
                        // The fourth reward of VIP 9 and up (type 100) has no picture: not shown.
                        Case{11, flagOn, "您当前可以领取VIP11的奖励", 3, true, true, false, 17},
                        Case{12, flagOn, "您当前可以领取VIP12的奖励", 3, true, true, false, 13},
                        Case{20, flagOn, "您当前可以领取VIP20的奖励", 0, true, true, false, 17}}) {
    SCOPED_TRACE(c.vip);
    // The level and the flags are set before the hub opens, as the page reads them when it is
    // built.
    gameUser().setVip(c.vip);
    gameUser().setActivityStatus(c.flags);
    openHub(cityScreens::ACTIVITY_REC, kVipTab);
    auto& page = pageOf<VipDailyRewardLayer>();
    EXPECT_EQ(labelText(page.playerLine()), c.line);
    EXPECT_EQ(iconsBelow(page.salaryIcons()), c.icons);
    EXPECT_EQ(page.claimButton()->isVisible(), c.button);
    if (c.button) {
      EXPECT_EQ(page.claimButton()->isEnable(), c.enabled);
    }
    EXPECT_EQ(page.claimedStamp()->isVisible(), c.stamp);
    EXPECT_EQ(page.listRows(), c.rows);
    if (c.vip == 0) {
      // VIP 0 sees VIP 1's salary, and the grey button claims nothing.
      EXPECT_EQ(page.ownSalary()[0].id, 2008);
      EXPECT_EQ(page.ownSalary()[0].num, 10);
      tap(*page.claimButton());
      settle();
      EXPECT_EQ(server.requestCount("/game/vipDayReward"), 0u);
      shot("activity_tab_vipsalary");
    }
    // Closing the hub here lets the next pass start with a page built for its own level and flags.
    LayerManager::removeLayout(hub);
    settle();
  }
}

TEST_F(PackTabsTest, VipSalaryClaimClearsFlagEightAndStoresTheItems) {
  gameUser().setActivityStatus(Value::array({0, 0, 0, 0, 0, 0, 0, 1}));
  openHub(cityScreens::ACTIVITY_REC, kVipTab);
  auto& page = pageOf<VipDailyRewardLayer>();
  // The salary list names every row's level, and a row shows its rewards.
  auto* firstRow = page.salaryList()->cellAtIndex(0);
  EXPECT_EQ(labelText(vxtest::findByName(firstRow, "salaryRowVip")), "VIP1");
  EXPECT_EQ(iconsBelow(firstRow), 2u);
  // The last row is scrolled into view before its cell is asked for. Index 16 is VIP 17.
  page.salaryList()->scrollToLastCell(false);
  auto* lastRow = page.salaryList()->cellAtIndex(16);
  ASSERT_NE(lastRow, nullptr);
  EXPECT_EQ(labelText(vxtest::findByName(lastRow, "salaryRowVip")), "VIP17");
  EXPECT_EQ(iconsBelow(lastRow), 3u) << "no empty frame for the type without a picture";
  // Counts red point events during the claim; the check below expects none, although the flag
  // itself changes.
  int redPointEvents = 0;
  vx::addEventListener({CUSTOM_EVENT::REFRESH_ACTIVITIESTAB_REDPOINT,
                        [&](engine::EventCustom&) { ++redPointEvents; }});
  tap(*page.claimButton());
  settle();
  EXPECT_EQ(server.requestCount("/game/vipDayReward"), 1u);
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  // The first and last amounts, 2 and 50, match the stacks 5201 and 5203 checked next: the pop-up
  // and the store agree.
  EXPECT_EQ(popUpCounts(*pops[0]), (std::vector<std::string>{"2", "10", "50"}));
  EXPECT_EQ(storedStackOf(kPackUser, 5201), 2) << "the reply's items come as `items`";
  EXPECT_EQ(storedStackOf(kPackUser, 5203), 50);
  // The getter and setActivityStatus() use the same array despite the different spelling.
  // Comparing as a number keeps the check independent of how the flag is stored.
  EXPECT_EQ(json::toNumber(gameUser().getActivibyStatus()[7]), 0.0);
  EXPECT_EQ(redPointEvents, 0);
  EXPECT_FALSE(page.claimButton()->isVisible());
  EXPECT_TRUE(page.claimedStamp()->isVisible());
  closePopUps();
}

TEST_F(PackTabsTest, VipSalaryRedrawsWhenAPaymentRaisesTheLevel) {
  // The flag is on from the start, so the level alone keeps the button grey and raising it is
  // enough to enable it.
  gameUser().setVip(0);
  gameUser().setActivityStatus(Value::array({0, 0, 0, 0, 0, 0, 0, 1}));
  openHub(cityScreens::ACTIVITY_REC, kVipTab);
  auto& page = pageOf<VipDailyRewardLayer>();
  EXPECT_FALSE(page.claimButton()->isEnable());
  gameUser().setVip(13);
  // There is no settle() here: the redraw happens inside the event and takes the new level from
  // the player state, not from a reply.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_RECHARGE_MSG);
  EXPECT_EQ(labelText(page.playerLine()), "您当前可以领取VIP13的奖励");
  EXPECT_EQ(iconsBelow(page.salaryIcons()), 3u);
  EXPECT_TRUE(page.claimButton()->isEnable());
  // VIP 13 gives 14 rows, one more than the 13 of VIP 12.
  EXPECT_EQ(page.listRows(), 14u);
}

// --- Privilege packs ---

TEST_F(PackTabsTest, PrivilegeCardsShowStatesPricesAndTheVipLimit) {
  // Set before the page opens, because the purchase limit is decided by the level at that time.
  gameUser().setVip(0);
  openHub(cityScreens::ACTIVITY_REC, kPrivilegeTab);
  auto& page = pageOf<PrivilegeAwardLayer>();
  ASSERT_EQ(page.packs().size(), 8u);
  // The packs are kept in id order, so packs()[i] is pack i + 1. Later checks by index rest on
  // this.
  for (std::size_t i = 0; i < page.packs().size(); ++i) EXPECT_EQ(page.packs()[i].configId, static_cast<int>(i) + 1);
  // Bought (buyState 0): "已购买", the red dot while today's claim is open.
  auto* five = page.card(5);
  ASSERT_NE(five, nullptr);
  EXPECT_NE(vxtest::findByText(five, "已购买"), nullptr);
  EXPECT_EQ(vxtest::findByName(five, "packPrice"), nullptr);
  EXPECT_NE(vxtest::findByName(five, "packRedPoint"), nullptr);
  // Pack 2 is bought too, but today's claim is already done, so it has no red dot.
  EXPECT_EQ(vxtest::findByName(page.card(2), "packRedPoint"), nullptr);
  // For sale under the VIP level: the price and the limit instead of the buy button.
  auto* one = page.card(1);
  // Pack 1 has a bare number with a price icon next to it, while pack 7 is sold for money and
  // reads "20元" without one.
  EXPECT_EQ(labelText(vxtest::findByName(one, "packPrice")), "1");
  EXPECT_NE(vxtest::findByName(one, "packPriceIcon"), nullptr);
  EXPECT_EQ(labelText(vxtest::findByName(one, "packLimit")), "VIP1可购买");
  EXPECT_EQ(vxtest::findByName(one, "packBuy"), nullptr);
  // Cards 7 and 8 stand in the cell at index 3, counted from 0, so the list is scrolled there
  // before they are looked up.
  page.table()->scrollToCell(3, false);
  EXPECT_EQ(labelText(vxtest::findByName(page.card(7), "packPrice")), "20元");
  EXPECT_EQ(vxtest::findByName(page.card(7), "packPriceIcon"), nullptr);
  // Back to the top, where the cards checked next stand.
  page.table()->scrollToCell(0, false);
  // Pack 1 is selected: single amounts and the not-bought text.
  EXPECT_EQ(page.selectedId(), 1);
  EXPECT_TRUE(vxtest::findByName(page.card(1), "packFrame")->isVisible());
  ASSERT_EQ(page.selectedRewards().size(), 1u);
  EXPECT_EQ(page.selectedRewards()[0].num, 200000);
  EXPECT_NE(vxtest::findByText(page.panel(), "尚未购买该礼包"), nullptr);
  shot("activity_tab_privilege");
  // A first payment later does not lift the limit of this page.
  gameUser().setVip(3);
  // The redraw happens with VIP 3, above the required VIP 1, and still shows the limit.
  page.refreshUI();
  EXPECT_NE(vxtest::findByName(page.card(1), "packLimit"), nullptr);
  // Selecting a bought pack: its claim button; the frame moves.
  tap(*page.card(5));
  EXPECT_EQ(page.selectedId(), 5);
  EXPECT_FALSE(vxtest::findByName(page.card(1), "packFrame")->isVisible());
  EXPECT_TRUE(vxtest::findByName(page.card(5), "packFrame")->isVisible());
  EXPECT_NE(vxtest::findByName(page.panel(), "giftClaim"), nullptr);
  tap(*page.card(2));
  // Pack 2 was claimed today, so the panel has the claimed mark where pack 5 had its button.
  EXPECT_NE(vxtest::findByName(page.panel(), "giftClaimed"), nullptr);
}

// The list scrolled to its end brings the last card (特惠经验礼包) to the panel's lower right
// corner; its buy button looks the same with and without the hub's corner ornaments.
TEST_F(PackTabsTest, TheCornerOrnamentsCoverNoBuyButton) {
  // With VIP 0 the cards show the limit instead of a buy button, and there would be nothing to
  // compare.
  gameUser().setVip(3);
  openHub(cityScreens::ACTIVITY_REC, kPrivilegeTab);
  auto& page = pageOf<PrivilegeAwardLayer>();
  page.table()->scrollToCell(3, false);
  stepFrames(1);
  EXPECT_NE(vxtest::findByText(page.card(8), "特惠经验礼包"), nullptr);
  for (std::int64_t id : {7, 8}) {
    SCOPED_TRACE(id);
    auto* buy = vxtest::findByName(page.card(id), "packBuy");
    ASSERT_NE(buy, nullptr);
    for (const char* name : {"ornamentLeft", "ornamentRight"}) {
      // This findByName is the fixture's own, without a root node, because the ornaments belong to
      // the hub and not to the page.
      auto* ornament = findByName(name);
      ASSERT_NE(ornament, nullptr);
      // Counts the pixels in the button's rectangle that differ with and without the ornament. If
      // no comparison can be made, value_or(1) turns that into a failure instead of a pass.
      EXPECT_EQ(pixelsChangedBy(scene(), *ornament, vxtest::worldRect(*buy)).value_or(1), 0u) << name;
    }
  }
  shot("activity_tab_privilege_end");
}

TEST_F(PackTabsTest, DiamondPurchaseTakesTheReplysBalanceAndOpensNoPopUp) {
  openHub(cityScreens::ACTIVITY_REC, kPrivilegeTab);
  auto& page = pageOf<PrivilegeAwardLayer>();
  // Another pack is selected first, so the selection of pack 3 below must come from the press on
  // its buy button.
  tap(*page.card(2));
  auto* buy = vxtest::findByName(page.card(3), "packBuy");
  ASSERT_NE(buy, nullptr);
  // The reply holds the new balance, not the cost: the player starts with 1000 and must end with
  // exactly 999. buyState 0 means bought.
  server.answer("/game/buyPowerGift", {.body = R"({"result":0,"configId":3,"buyState":0,)"
                                               R"("rewardState":1,"surplusCount":99999,"ingot":999})"});
  // Leaves just the refreshes of this purchase to count.
  topRefreshes = 0;
  tap(*buy);
  tap(*buy);  // guarded until the reply
  settle();
  EXPECT_EQ(server.requestCount("/game/buyPowerGift"), 1u);
  EXPECT_EQ(param("/game/buyPowerGift", "configId"), "3");
  EXPECT_EQ(gameUser().getIngot(), 999);
  EXPECT_EQ(topRefreshes, 1);
  EXPECT_TRUE(rewardPopUpsIn(scene()).empty());
  EXPECT_EQ(page.selectedId(), 3);
  EXPECT_NE(vxtest::findByText(page.card(3), "已购买"), nullptr);
  // The panel follows the purchase at once: rewardState 1 opens today's claim for the pack just
  // bought.
  EXPECT_NE(vxtest::findByName(page.panel(), "giftClaim"), nullptr);
  // A reply without a balance leaves it; a refusal changes nothing.
  server.answer("/game/buyPowerGift", {.body = R"({"result":0,"configId":4,"buyState":0,"rewardState":1,"surplusCount":99999})"});
  // Pack 4's reply has no `ingot`, so the 999 from the purchase before must still stand; a missing
  // balance is not read as 0.
  tap(*vxtest::findByName(page.card(4), "packBuy"));
  settle();
  EXPECT_EQ(gameUser().getIngot(), 999);
  server.answer("/game/buyPowerGift", {.body = R"({"result":2,"msg":"钻石不足"})"});
  tap(*vxtest::findByName(page.card(1), "packBuy"));
  settle();
  EXPECT_TRUE(toasted("钻石不足"));
  // Index 0 is pack 1, the pack whose purchase was refused.
  EXPECT_FALSE(page.packs()[0].bought());
}

TEST_F(PackTabsTest, PackClaimShowsThePacksContentsAndStamps) {
  openHub(cityScreens::ACTIVITY_REC, kPrivilegeTab);
  auto& page = pageOf<PrivilegeAwardLayer>();
  // Pack 5 is bought and its claim is open, so selecting it brings up the claim button.
  tap(*page.card(5));
  auto* claim = vxtest::findByName(page.panel(), "giftClaim");
  ASSERT_NE(claim, nullptr);
  tap(*claim);
  settle();
  EXPECT_EQ(param("/game/powerGiftReward", "configId"), "5");
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(popUpCounts(*pops[0]).size(), 1u);
  // The claim's reply sets the player's feicui; the pop-up's single entry comes from the pack
  // itself.
  EXPECT_EQ(gameUser().getFeicui(), 5000000);
  EXPECT_NE(vxtest::findByName(page.panel(), "giftClaimed"), nullptr);
  EXPECT_EQ(vxtest::findByName(page.card(5), "packRedPoint"), nullptr);
  // Index 4 is pack 5. The remaining count is updated together with the claim state, in the same
  // record that the card and the panel are drawn from.
  EXPECT_EQ(page.packs()[4].state.surplusCount, 99989);
  closePopUps();
}

TEST_F(PackTabsTest, MoneyPackPaysThePriceNativelyAndTheFinishedPaymentRefreshes) {
  // VIP 1 is enough for pack 7's buy button to be there in place of the limit.
  gameUser().setVip(1);
  openHub(cityScreens::ACTIVITY_REC, kPrivilegeTab);
  auto& page = pageOf<PrivilegeAwardLayer>();
  // From here on payments are recorded instead of reaching the native side. Nothing has been
  // published before the tap.
  auto& native = recordNative();
  page.table()->scrollToCell(3, false);
  auto* buy = vxtest::findByName(page.card(7), "packBuy");
  ASSERT_NE(buy, nullptr);
  tap(*buy);
  settle();
  ASSERT_EQ(native.published.size(), 1u);
  EXPECT_EQ(native.published[0].function, "sdkRecharge");
  const Value& args = native.published[0].args;
  // The order travels as JSON text inside the arguments, so it has to be parsed a second time.
  auto order = json::parse(args["orderJson"].get<std::string>());
  ASSERT_TRUE(order);
  // The whole object is compared, so an extra or missing field fails. configId 23 is the product's
  // id, not the pack's 7.
  EXPECT_EQ(*order, (Value{{"configId", 23}, {"needGold", 1}, {"needRMB", 20}, {"describe", "特惠体力礼包(大)"}}));
  EXPECT_EQ(args["amount"], 20) << "the product's price";
  EXPECT_EQ(args["userId"], kPackUser);
  EXPECT_EQ(args["level"], 40);
  EXPECT_EQ(args["nickname"], "测试玩家");
  // The server id and the VIP level go out as texts, while the user id, the level and the amount
  // are numbers.
  EXPECT_EQ(args["serverId"], "7");
  EXPECT_EQ(args["serverName"], "青岚一区");
  EXPECT_EQ(args["vip"], "1");
  // A money pack does not use the request that diamond packs send.
  EXPECT_EQ(server.requestCount("/game/buyPowerGift"), 0u);
  EXPECT_EQ(page.selectedId(), 7);
  EXPECT_FALSE(page.packs()[6].bought()) << "nothing changes before the server's message";

  // The server's payment message: the states come again, in another order, paired by id.
  server.answer("/game/powerGiftList", {.body = packs::kPowerGiftListAfterPaymentReply});
  // The message has no content. What changed must therefore come from the list the page fetches
  // again.
  ByteArray empty;
  MsgReceiver::onMsgRecive(5052, empty);
  settle();
  // One fetch from opening the tab and one from the message.
  EXPECT_EQ(server.requestCount("/game/powerGiftList"), 2u);
  // Pack 7 is still at index 6 although the reply lists the packs in another order: the states are
  // sorted by id again.
  EXPECT_EQ(page.packs()[6].configId, 7);
  EXPECT_TRUE(page.packs()[6].bought());
  page.table()->scrollToCell(3, false);
  EXPECT_NE(vxtest::findByText(page.card(7), "已购买"), nullptr);
  EXPECT_NE(vxtest::findByName(page.panel(), "giftClaim"), nullptr);
  // Another tab: the node-bound listener ended with the page.
  closePopUps();  // the payment sync's
  chooseTab(kVipTab);
  MsgReceiver::onMsgRecive(5052, empty);
  settle();
  // The message reached the game a second time, but no privilege page was left to fetch for.
  EXPECT_EQ(server.requestCount("/game/powerGiftList"), 2u);
}

TEST_F(PackTabsTest, RefreshedStatesWithoutATableRowGetNoCard) {
  openHub(cityScreens::ACTIVITY_REC, kPrivilegeTab);
  auto& page = pageOf<PrivilegeAwardLayer>();
  // Selects pack 2, the one pack that survives the next reply, to show that the selection is kept.
  tap(*page.card(2));
  // Three entries: id 99 has no table row, "x" is not a number, and pack 2 is valid, now with its
  // claim open.
  server.answer("/game/powerGiftList",
                {.body = R"({"result":0,"list":[{"configId":99,"buyState":0,"rewardState":1},)"
                         R"({"configId":"x"},{"configId":2,"buyState":0,"rewardState":1,"surplusCount":5}]})"});
  page.refreshData();
  settle();
  // The list is replaced and not merged: packs missing from the reply are gone as well.
  ASSERT_EQ(page.packs().size(), 1u);
  EXPECT_EQ(page.packs()[0].configId, 2);
  EXPECT_EQ(page.selectedId(), 2);
  EXPECT_NE(vxtest::findByName(page.panel(), "giftClaim"), nullptr);
}

TEST_F(PackTabsTest, LateRepliesStillApplyWhatBelongsToThePlayer) {
  // A milestone claimed while its pop-up closes: the page's record still marks it.
  openHub(cityScreens::ACTIVITY_REC, kDailyRechargeTab);
  auto& daily = pageOf<DailyRechargeLayer>();
  tap(*daily.milestoneButton());
  stepSeconds(0.5);
  auto* pop = dynamic_cast<DailyRechargePop*>(findOnScreenByName(DailyRechargePop::kName));
  ASSERT_NE(pop, nullptr);
  // The delay of 300 ms lets the pop-up start to close before the reply arrives.
  server.answer("/game/receiveContinuousPayDayReward", {.body = packs::kReceiveContinuousPayDayReply, .delayMs = 300});
  tap(*vxtest::findByName(pop->list()->cellAtIndex(1), "milestoneButton"));
  pop->hide();
  settle();
  // The reply still reaches the record held by the page, even though the pop-up that sent the
  // request is closing.
  EXPECT_EQ(daily.state().list[1].state, dailyRecharge::kClaimed);
  EXPECT_EQ(gameUser().getIngot(), 29388);
  closePopUps();

  // The VIP salary's flag and a purchase's balance, with the hub closed before the replies.
  gameUser().setActivityStatus(Value::array({0, 0, 0, 0, 0, 0, 0, 1}));
  chooseTab(kVipTab);
  server.answer("/game/vipDayReward", {.body = packs::kVipDayReply, .delayMs = 300});
  tap(*pageOf<VipDailyRewardLayer>().claimButton());
  // The page goes while its request is still under way. The flag and the items belong to the
  // player, not to the page, so the checks below expect them all the same.
  LayerManager::removeLayout(hub);
  settle();
  EXPECT_EQ(json::toNumber(gameUser().getActivibyStatus()[7]), 0.0);
  EXPECT_EQ(storedStackOf(kPackUser, 5201), 2);
  EXPECT_EQ(rewardPopUpsIn(scene()).size(), 1u) << "the pop-up opens also for a page that has gone";
  closePopUps();

  openHub(cityScreens::ACTIVITY_REC, kPrivilegeTab);
  gameUser().setVip(5);
  // The same order of events for a purchase: tap, close the hub, then the reply.
  server.answer("/game/buyPowerGift", {.body = packs::kBuyPowerGiftReply, .delayMs = 300});
  tap(*vxtest::findByName(pageOf<PrivilegeAwardLayer>().card(1), "packBuy"));
  LayerManager::removeLayout(hub);
  settle();
  // The reply's balance replaces the 29388 that the milestone claim left.
  EXPECT_EQ(gameUser().getIngot(), 28887);
}

// --- Rank race ---

TEST_F(PackTabsTest, StandingsFollowTheRaceKind) {
  // `lastTierIcons` is the number of icons in the fifth tier, which is 4 for kinds 1 and 2 but 2
  // for kind 3.
  struct Case {
    int sign;
    const char* rules;
    const char* caption;
    std::size_t lastTierIcons;
  };
  for (const Case& c : {Case{1, "res/activities/chongbang/rules1.png", "总经验:", 4},
                        Case{2, "res/activities/chongbang/rules2.png", "总进阶:", 4},
                        Case{3, "res/activities/chongbang/rules3.png", "总战力:", 2}}) {
    SCOPED_TRACE(c.sign);
    Value reply = *json::parse(packs::kAllRankReply);
    // Only the kind changes between the passes. The names, the value 3520 and the player's rank
    // stay the same, while the rules image, the caption and the tiers must follow the kind.
    reply["sign"] = c.sign;
    server.answer("/game/allRank", {.body = reply.dump()});
    openHub(cityScreens::ACTIVITY_CHONG_BANG);
    auto& page = pageOf<Chongbang_PM>();
    EXPECT_EQ(imageOf(vxtest::findByName(&page, "raceRules")), c.rules);
    ASSERT_EQ(page.tiers().size(), 5u);
    // The tiers are picked from the table by kind, so the first one must have the kind of this
    // pass.
    EXPECT_EQ(json::getInt(page.tiers()[0], "signtype"), c.sign);
    EXPECT_EQ(labelText(vxtest::findByName(page.tierList()->cellAtIndex(0), "tierText")), "第1名可获得奖励");
    EXPECT_NE(vxtest::findByName(page.tierList()->cellAtIndex(0), "tierMail"), nullptr);
    // The fifth tier is scrolled into view before its cell is read.
    page.tierList()->scrollToCell(4, false);
    EXPECT_EQ(iconsBelow(page.tierList()->cellAtIndex(4)), c.lastTierIcons)
        << "the walk ends at the first absent type";
    // The leaders from the top, in reply order.
    for (int i = 1; i <= 3; ++i) {
      auto* block = vxtest::findByName(&page, "standing_" + std::to_string(i));
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(imageOf(vxtest::findByName(block, "standingPlace")),
                "res/activities/chongbang/num" + std::to_string(i) + ".png");
    }
    EXPECT_EQ(labelText(vxtest::findByName(vxtest::findByName(&page, "standing_1"), "standingName")), "云中鹤");
    EXPECT_EQ(labelText(vxtest::findByName(vxtest::findByName(&page, "standing_3"), "standingName")), "小龙女");
    EXPECT_NE(vxtest::findByText(vxtest::findByName(&page, "standing_1"), c.caption), nullptr);
    EXPECT_NE(vxtest::findByText(vxtest::findByName(&page, "standing_1"), "3520"), nullptr);
    EXPECT_NE(vxtest::findByText(&page, "比拼英雄进阶"), nullptr);
    EXPECT_EQ(labelText(vxtest::findByName(&page, "raceMyRank")), "4");
    if (c.sign == 2) shot("activity_tab_rankrace");
    LayerManager::removeLayout(hub);
    settle();
  }
}

TEST_F(PackTabsTest, UnknownRaceKindShowsTheBandWithoutRulesOrTiers) {
  Value reply = *json::parse(packs::kAllRankReply);
  // No rules image and no table rows exist for kind 7, but the reply still has data, so the
  // player's rank is shown.
  reply["sign"] = 7;
  server.answer("/game/allRank", {.body = reply.dump()});
  openHub(cityScreens::ACTIVITY_CHONG_BANG);
  auto& page = pageOf<Chongbang_PM>();
  EXPECT_EQ(vxtest::findByName(&page, "raceRules"), nullptr);
  EXPECT_TRUE(page.tiers().empty());
  EXPECT_EQ(labelText(vxtest::findByName(&page, "raceMyRank")), "4");
  chooseTab(1);
  // The gift tab uses the kind of the same race and finds no packs for it.
  EXPECT_EQ(pageOf<PowerHelpGift>().packs().size(), 0u);
}

TEST_F(PackTabsTest, SettlementCountdownRunsToTheOverText) {
  // diffTime is in seconds. 90 reads as hours, minutes and seconds; 2 * 86400 reads as two days
  // with hours and minutes, without seconds. Zero and negative values are over from the start.
  struct Case {
    int diffTime;
    const char* shown;
  };
  for (const Case& c : {Case{90, "0时1分30秒"}, Case{2 * 86400, "2天0时0分"}, Case{0, "活动已结束"},
                        Case{-5, "活动已结束"}}) {
    SCOPED_TRACE(c.diffTime);
    Value reply = *json::parse(packs::kAllRankReply);
    reply["diffTime"] = c.diffTime;
    server.answer("/game/allRank", {.body = reply.dump()});
    openHub(cityScreens::ACTIVITY_CHONG_BANG);
    auto& page = pageOf<Chongbang_PM>();
    EXPECT_EQ(labelText(vxtest::findByName(&page, "raceCountdown")), c.shown);
    // The timer is started only when there is time left, so a race that is already over has none.
    EXPECT_EQ(page.scheduler()->isRunning(Chongbang_PM::kCountdownName), c.diffTime > 0);
    if (c.diffTime == 90) {
      // Slightly more than one second, so exactly one tick has passed: 30 becomes 29.
      stepSeconds(1.05);
      EXPECT_EQ(labelText(vxtest::findByName(&page, "raceCountdown")), "0时1分29秒");
      // Runs well past the end. The text must change to the over text, and the timer must stop by
      // itself.
      stepSeconds(90);
      EXPECT_EQ(labelText(vxtest::findByName(&page, "raceCountdown")), "活动已结束");
      EXPECT_FALSE(page.scheduler()->isRunning(Chongbang_PM::kCountdownName));
    }
    LayerManager::removeLayout(hub);
    settle();
  }
}

TEST_F(PackTabsTest, RaceWithoutDataToastsAndBuildsNothing) {
  // A reply with a non-zero result and just a message counts as a race without data.
  server.answer("/game/allRank", {.body = R"({"result":1,"msg":"未上榜"})"});
  openHub(cityScreens::ACTIVITY_CHONG_BANG);
  auto& page = pageOf<Chongbang_PM>();
  EXPECT_TRUE(toasted("未上榜"));
  // No countdown was set up, so the page has no scheduler at all.
  EXPECT_EQ(page.scheduler(), nullptr);
  EXPECT_EQ(page.getChildrenCount(), 1u) << "only the page's base";
  chooseTab(1);
  // The gift tab also builds nothing beyond its base, since it depends on the same race data.
  EXPECT_EQ(pageOf<PowerHelpGift>().getChildrenCount(), 1u);
}

TEST_F(PackTabsTest, HelpGiftPacksListTheRaceKindsPacksAndPayThePrice) {
  Value reply = *json::parse(packs::kAllRankReply);
  // Kind 3 decides which packs are listed; the three names below belong to it.
  reply["sign"] = 3;
  server.answer("/game/allRank", {.body = reply.dump()});
  openHub(cityScreens::ACTIVITY_CHONG_BANG, 1);
  auto& page = pageOf<PowerHelpGift>();
  ASSERT_EQ(page.packs().size(), 3u);
  // The notice at the top right stays clear of the rules picture at the top left.
  auto* rules = page.getChildByName("raceRules");
  auto* notice = page.getChildByName("giftNotice");
  ASSERT_TRUE(rules && notice);
  // Compares the right edge of the picture with the left edge of the notice. The two may touch but
  // not overlap.
  EXPECT_LE(rules->getBoundingBox().maxX(), notice->getBoundingBox().minX());
  EXPECT_EQ(labelText(notice), "购买礼包不计入VIP经验和累计充值");
  const std::vector<std::string> names{"战力助力礼包1", "战力助力礼包2", "战力助力礼包3"};
  const std::vector<std::string> prices{"5", "27", "96"};
  // The cells are indexed with a long, the vectors with size_t, hence the casts.
  for (long i = 0; i < 3; ++i) {
    auto* cell = page.packList()->cellAtIndex(i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(labelText(vxtest::findByName(cell, "packName")), names[static_cast<std::size_t>(i)]);
    EXPECT_EQ(labelText(vxtest::findByName(cell, "packPrice")), prices[static_cast<std::size_t>(i)]);
    EXPECT_EQ(labelText(vxtest::findByName(cell, "packBuyCaption")), "前往购买");
    EXPECT_EQ(iconsBelow(cell), 1u);
  }
  EXPECT_NE(vxtest::findByText(&page, "购买礼包不计入VIP经验和累计充值"), nullptr);
  // The countdown also runs on this tab, from the same time left as on the standings.
  EXPECT_EQ(labelText(vxtest::findByName(&page, "raceCountdown")), "0时1分30秒");
  shot("activity_tab_helpgift");

  auto& native = recordNative();
  // A balance unlike any of the prices 5, 27 and 96, so an amount taken from it by mistake would
  // show up below.
  gameUser().setIngot(4321);
  // Index 1 is the second pack, the one priced 27. The payment is handed over during the tap, so
  // no settle() is needed before the check.
  tap(*vxtest::findByName(page.packList()->cellAtIndex(1), "packBuy"));
  ASSERT_EQ(native.published.size(), 1u);
  const Value& args = native.published[0].args;
  auto order = json::parse(args["orderJson"].get<std::string>());
  ASSERT_TRUE(order);
  // The fields are checked one by one, so the order may hold others too. configId and orderID are
  // both 19, the product's id.
  EXPECT_EQ((*order)["configId"], 19);
  EXPECT_EQ((*order)["needGold"], 1);
  EXPECT_EQ((*order)["needRMB"], 27);
  EXPECT_EQ((*order)["describe"], "战力助力礼包2");
  EXPECT_EQ((*order)["typeA"], 6);
  EXPECT_EQ((*order)["miaoshu2"], "4#5010#1");
  EXPECT_EQ((*order)["orderID"], 19);
  EXPECT_EQ(args["amount"], 27) << "the product's price, never the balance";
  EXPECT_EQ(args["serverId"], "7");
  EXPECT_EQ(args["vip"], "5");
}

}  // namespace
}  // namespace vxtest
