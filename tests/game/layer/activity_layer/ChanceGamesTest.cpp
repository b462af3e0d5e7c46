// The chance games played the way the player reaches them, against the loopback game server's
// chance-game fixtures: the lucky wheel in the recharge hub, the stone cutting through its
// opener, the Nian beast page through the main city's module; and the rules they show by.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/activity_layer/LuckGamesRecords.h"
#include "src/layer/activity_layer/LuckyTurnLayer.h"
#include "src/layer/activity_layer/PrayerLayer.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/monsterNian/MonsterNianLayer.h"
#include "src/layer/pub/PlayInstructionLayer.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/layer/stone_gambling/StoneGambling.h"
#include "src/layer/weaponshop_layer/WeaponShopDescPop.h"
#include "src/macro/Openers.h"
#include "src/manager/LayerManager.h"
#include "src/vx/EventBus.h"
#include "devserver/ActivityReplies.h"
#include "devserver/LuckGamesReplies.h"
#include "tests/game/layer/activity_layer/ActivityTabsTestBase.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TouchDriver.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;
namespace luck = vxtest::luckreplies;

// The fixture launches as this account, and storedStackOf reads its item stacks back under the
// same id, so the two have to agree.
constexpr int kLuckUser = 2301;

// --- Rules ---

TEST(LuckTurnRules, TheArrowRestsOnTheNamedSlotWhateverTheReplyDelay) {
  // The delays fall on both sides of the 2-second mark, where spinAngle goes from its accelerating
  // part to a steady speed, so a jump at the join would show up here.
  for (int index = 0; index < 8; ++index) {
    for (double delay : {0.05, 0.5, 1.0, 1.999, 2.0, 3.3, 7.77, 61.2}) {
      SCOPED_TRACE(std::to_string(index) + " after " + std::to_string(delay));
      const double at = luckTurn::spinAngle(delay);
      // stopTurn takes a slot counted from 1, while the loop counts from 0. Slot n rests at 45 ×
      // (n − 1) degrees, so slot 3 rests at 90 and slot 8 at 315.
      const double turn = luckTurn::stopTurn(at, index + 1);
      // The closing turn is at least half a circle, so the arrow doesn't stop dead on a slot it
      // has just reached, and at most 675 degrees, however long the reply took.
      EXPECT_GE(turn, 180);
      EXPECT_LE(turn, 675);
      EXPECT_NEAR(luckTurn::normalised(at + turn), 45.0 * index, 1e-6);
    }
  }
  EXPECT_NEAR(luckTurn::spinAngle(1), 381.84, 0.01);
  EXPECT_NEAR(luckTurn::spinAngle(2), 1080, 1e-9);
  // After the first 2 seconds and their 1080 degrees the arrow turns 810 degrees a second, so 6
  // seconds give 1080 + 4 × 810 = 4320.
  EXPECT_NEAR(luckTurn::spinAngle(6), 1080 + 4 * 810, 1e-9);
}

TEST(LuckTurnRules, VipGroupsStarChancesAndMultipliers) {
  // Both edges of each group are tried: 0 to 4 is group 1, 5 to 8 is 2, 9 to 12 is 3, and from 13
  // on it is 4.
  const std::pair<int, int> groups[] = {{0, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}, {12, 3}, {13, 4}, {20, 4}};
  for (auto [vip, group] : groups) EXPECT_EQ(luckTurn::vipGroup(vip), group) << vip;
  // Each collected star takes an eighth off the chance: with 3 stars, (8 − 3) × 12.5 = 62.5%. The
  // half percents are written out and the whole ones carry no decimals.
  const char* chances[] = {"100%", "87.5%", "75%", "62.5%", "50%", "37.5%", "25%", "12.5%", "0%"};
  for (int stars = 0; stars <= 8; ++stars) EXPECT_EQ(luckTurn::starChanceText(stars), chances[stars]);
  // A multiplier sent by the server becomes a button position counted from 1: 1, 10, 100 and 1000
  // are positions 1 to 4. Numeric text is accepted too; an unknown or missing value falls back to
  // position 1.
  EXPECT_EQ(luckTurn::rateNumOf(100), 3);
  EXPECT_EQ(luckTurn::rateNumOf("1000"), 4);
  EXPECT_EQ(luckTurn::rateNumOf(7), 1);
  EXPECT_EQ(luckTurn::rateNumOf(Value()), 1);
  // The way back from position to multiplier. The wheel has four positions and the stone cutting
  // three, so position 4 means 1000 on the wheel but falls back to 1 for a stone.
  EXPECT_EQ(luckTurn::multiplierOf(4), 1000);
  EXPECT_EQ(luckTurn::multiplierOf(9), 1);
  EXPECT_EQ(stoneCut::multiplierOf(3), 100);
  EXPECT_EQ(stoneCut::multiplierOf(4), 1);
  EXPECT_EQ(LANGUAGE_MULTIPLE_RATE[3], "100倍");
}

TEST(PrayerRules, DayHintSummingAndZeroCountdownBackoff) {
  // The day is held within 1 to 7: 0 is raised to 1, 9 is lowered to 7, and a missing field counts
  // as day 1. Numeric text is read as its number.
  EXPECT_EQ(prayer::openDay(Value{{"openDay", 0}}), 1);
  EXPECT_EQ(prayer::openDay(Value{{"openDay", 9}}), 7);
  EXPECT_EQ(prayer::openDay(Value{{"openDay", "3"}}), 3);
  EXPECT_EQ(prayer::openDay(Value::object()), 1);
  // The arguments are the level, the wish points held and the day's count of points regained.
  // Level 29 is one short of the level needed; 10 held points hide the hint, and 10 regained
  // points show the day limit.
  EXPECT_EQ(prayer::hintOf(29, 0, 0), prayer::Hint::LevelTooLow);
  EXPECT_EQ(prayer::hintOf(30, 10, 3), prayer::Hint::Hidden);
  EXPECT_EQ(prayer::hintOf(30, 3, 10), prayer::Hint::DayLimit);
  EXPECT_EQ(prayer::hintOf(30, 3, 4), prayer::Hint::Countdown);

  const Value table = Value::array({Value{{"typeA", 4}, {"itemID", 2251}, {"itemnum", 10}},
                                    Value{{"typeA", 2}, {"itemID", 0}, {"itemnum", 3000}},
                                    Value{{"typeA", 3}, {"itemID", 0}, {"itemnum", 50}}});
  // The numbers are table rows counted from 1. Rows 1 and 2 are named twice, so their counts
  // double to 20 and 6000, while 0 and 99 name no row and are skipped.
  const Value summed = prayer::summedRewards(table, Value::array({1, 2, 1, 2, 0, 99}));
  ASSERT_EQ(summed.size(), 2u);
  // The sums come out by reward type, so type 2 precedes type 4 although the type 4 row was named
  // first. A row whose itemID is 0 gives an entry without an id.
  EXPECT_EQ(summed[0], (Value{{"rewardtype", 2}, {"num", 6000.0}}));
  EXPECT_EQ(summed[1], (Value{{"rewardtype", 4}, {"id", 2251}, {"num", 20.0}}));

  prayer::ZeroCountdownBackoff backoff;
  // A countdown above 0 leaves no pause pending, so the run of zeros below starts from a fresh
  // state.
  backoff.onCountdown(125);
  EXPECT_EQ(backoff.nextDelay(), 0);
  std::vector<double> delays;
  for (int i = 0; i < 7; ++i) {
    backoff.onCountdown(0);
    delays.push_back(backoff.nextDelay());
  }
  // The first zero asks again at once. Later ones wait 5 seconds, doubling up to 80, so a server
  // stuck on 0 isn't flooded with requests.
  EXPECT_EQ(delays, (std::vector<double>{0, 5, 10, 20, 40, 80, 80}));
  // One positive countdown wipes out the whole back-off, even after it has reached its 80-second
  // ceiling.
  backoff.onCountdown(3);
  EXPECT_EQ(backoff.nextDelay(), 0);
}

// --- Screens ---

std::string luckLabelText(engine::Node* node) {
  // The cast gives null for a null node as well as for a node of another type, so a missing label
  // fails the text comparison with "" instead of stopping the test run.
  auto* l = dynamic_cast<engine::Label*>(node);
  return l ? l->getString() : "";
}

std::string luckButtonText(VXPushButton* b) {
  // The caption is read from the button's label node; a null button or a caption that isn't a
  // Label gives "".
  auto* label = b ? dynamic_cast<engine::Label*>(b->getLabel()) : nullptr;
  return label ? label->getString() : "";
}

// Shared ground for the screen tests: it launches the player, registers the modules, loads the
// server's replies and records the refresh events. The fixtures for the stone cutting, the Nian
// beast and the wish page build on it.
class ChanceGamesTest : public ActivityTabsTestBase {
 protected:
  void SetUp() override {
    setUpLaunch(kLuckUser, 35, 10);
    ModuleList::registerAll(ModuleLoader::getInstance());
    for (const auto& r : vxtest::activityreplies::kActivityReplies) server.answer(r.path, {.body = r.body});
    // These are loaded second because a later answer for a path takes the place of the earlier
    // one. Tests rely on the same rule when they call server.answer again halfway through.
    for (const auto& r : luck::kLuckGamesReplies) server.answer(r.path, {.body = r.body});
    gameUser().setIngot(1000);
    for (auto name : {CUSTOM_EVENT::REFRESH_TOP_INFO, CUSTOM_EVENT::REFRESH_MAINCITY_INFO,
                      CUSTOM_EVENT::REFRESH_TASKLIST, CUSTOM_EVENT::REFRESH_UIANDDATA_DROPTURNBACK}) {
      // Each event is stored with the number of reward pop-ups open at that moment, so a test can
      // check order as well as occurrence: "REFRESH_TOP_INFO:1" means the pop-up was already up,
      // ":0" that it was not.
      vx::addEventListener({name, [this, name](engine::EventCustom&) {
                              events.push_back(std::string(name) + ":" +
                                               std::to_string(rewardPopUpsIn(scene()).size()));
                            }});
    }
  }

  // Opens the hub from the city and returns the wheel as its current tab page. Player state and
  // replies the page should show on opening have to be set before this call. The reference holds
  // as long as the hub stays open.
  LuckyTurnLayer& openWheel() {
    gameUser().setFirstPayState(2);
    gameUser().setActivityOpenStatus(Value::array({Value{{"huodongId", 6}, {"state", 1}}}));
    wheelHub = hubOpenedFrom(cityScreens::ACTIVITY_REC, 4);
    EXPECT_NE(wheelHub, nullptr);
    auto* page = wheelHub ? dynamic_cast<LuckyTurnLayer*>(wheelHub->tabPage()) : nullptr;
    EXPECT_NE(page, nullptr);
    return *page;
  }
  // Spins and waits for the arrow to stop, not for a star's flight. A caller that needs the spin
  // button or the covers in their final state steps about 3 seconds more when a new star was won.
  void spinToRest(LuckyTurnLayer& page) {
    tap(*page.spinButton());
    settle();
    stepUntil([&] { return !page.arrowTurning(); });
  }

  // Kept because the pop-up for too few lucky coins is attached to the hub and not to the wheel
  // page.
  ActivityHub* wheelHub = nullptr;
  // Events in order of arrival. Tests clear the list right before the action they look at, so that
  // earlier refreshes don't count.
  std::vector<std::string> events;
};

TEST_F(ChanceGamesTest, WheelSpinsOntoTheServersSlotAndItsStarUncoversTheFirstRow) {
  gameUser().setLuckyMoney(100);
  gameUser().setVip(5);
  auto& page = openWheel();
  EXPECT_EQ(json::getInteger<int>(page.rewards()[0], "groupId"), 1);
  // The eighth row has groupId 10, so ids may have gaps: a slot is the row's place in the sorted
  // list, not its groupId.
  EXPECT_EQ(json::getInteger<int>(page.rewards()[7], "groupId"), 10);
  for (int i = 1; i <= 8; ++i) EXPECT_NE(page.cover(i), nullptr) << i;
  EXPECT_NE(vxtest::findByText(&page, "星星几率100%"), nullptr);
  // VIP 5 is the lowest level of group 2, which agrees with the level shown here.
  EXPECT_NE(vxtest::findByText(&page, "幸运等级lv2"), nullptr);
  EXPECT_NE(vxtest::findByText(&page, "我的幸运值:100"), nullptr);
  EXPECT_EQ(luckButtonText(page.refreshButton()), "刷新2/3");
  EXPECT_EQ(luckButtonText(page.rateButton()), "1倍");
  // The multiplier goes round its four positions while no star is collected.
  for (const char* caption : {"10倍", "100倍", "1000倍", "1倍", "10倍"}) {
    tap(*page.rateButton());
    EXPECT_EQ(luckButtonText(page.rateButton()), caption);
  }
  shot("luck_wheel_open");

  tap(*page.spinButton());
  // Both buttons are locked by the press itself, before settle lets the reply in, so a second
  // press can't send another spin.
  EXPECT_FALSE(page.rateButton()->isEnable());
  EXPECT_FALSE(page.spinButton()->isEnable());
  settle();
  // The request carries the button's position, not the multiplier. Five taps from position 1 went
  // 2, 3, 4, 1, 2, so ×10 is sent as 2.
  EXPECT_EQ(param("/game/yaoTurnTable", "rate"), "2");
  // The reply's balance shows before the arrow stops.
  EXPECT_TRUE(page.arrowTurning());
  EXPECT_NE(vxtest::findByText(&page, "我的幸运值:90"), nullptr);
  EXPECT_EQ(gameUser().getLuckyMoney(), 90);
  // Claim and refresh wait while the spin runs.
  tap(*page.claimButton());
  tap(*page.refreshButton());
  settle();
  EXPECT_EQ(server.requestCount("/game/turnTableReward"), 0u);
  EXPECT_EQ(server.requestCount("/game/refreshTurnTable"), 0u);
  stepUntil([&] { return !page.arrowTurning(); });
  // The arrow stopped on slot 3: (3 − 1) × 45 = 90. Its star leaves the slot and is counted as
  // soon as the arrow rests, while the button waits for the flight to end.
  EXPECT_DOUBLE_EQ(page.arrowAngle(), 90);
  EXPECT_EQ(page.star(3), nullptr);
  EXPECT_EQ(page.luckyStar(), 1);
  EXPECT_FALSE(page.spinButton()->isEnable());  // the star is flying
  stepSeconds(3);
  EXPECT_TRUE(page.spinButton()->isEnable());
  // Covers go in order from row 1, one for each star, whichever slot was hit: slot 3 was hit here,
  // but it is row 1 that opens.
  EXPECT_EQ(page.cover(1), nullptr);
  EXPECT_NE(page.cover(2), nullptr);
  EXPECT_NE(vxtest::findByText(&page, "星星几率87.5%"), nullptr);
  shot("luck_wheel_star");

  // Stars collected: the multiplier is locked and a refresh is refused.
  tap(*page.rateButton());
  EXPECT_EQ(luckButtonText(page.rateButton()), "10倍");
  tap(*page.refreshButton());
  settle();
  // The page itself refuses the refresh, so the toast comes without a request to the server.
  EXPECT_TRUE(toasted(LANGUAGE_KEY_LUCKYTURN.getStarToast));
  EXPECT_EQ(server.requestCount("/game/refreshTurnTable"), 0u);

  // The same slot again: nothing flies and the spin button is back at once.
  spinToRest(page);
  EXPECT_TRUE(page.spinButton()->isEnable());
  EXPECT_EQ(page.luckyStar(), 1);
  EXPECT_NE(page.cover(2), nullptr);

  // Slot 8 stops at 315 degrees.
  server.answer("/game/yaoTurnTable", {.body = R"({"result":0,"curIndex":7,"luckMoney":80})"});
  spinToRest(page);
  EXPECT_DOUBLE_EQ(page.arrowAngle(), 315);
  stepSeconds(3);
  EXPECT_EQ(page.luckyStar(), 2);

  // The claim pays rows 1 and 2 at ×10, then every star and cover comes back.
  events.clear();
  tap(*page.claimButton());
  settle();
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  // Two stars open two rows, so the pop-up holds two rewards, whichever slots the arrow hit.
  EXPECT_EQ(pops[0]->rewardCount(), 2u);
  EXPECT_NE(vxtest::findByText(pops[0], "50000"), nullptr);
  // The 1 shows that the reward pop-up is already open when the top bar is told to refresh.
  EXPECT_EQ(events, (std::vector<std::string>{"REFRESH_TOP_INFO:1"}));
  // SetUp gave 1000 diamonds, so this figure shows that the balance from the server was taken
  // over.
  EXPECT_EQ(gameUser().getIngot(), 30388);
  EXPECT_EQ(storedStackOf(kLuckUser, 501), 3);
  EXPECT_EQ(page.luckyStar(), 0);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_NE(page.star(i), nullptr) << i;
    EXPECT_NE(page.cover(i), nullptr) << i;
  }
  EXPECT_DOUBLE_EQ(page.arrowAngle(), 0);
  EXPECT_TRUE(page.rateButton()->isEnable());
  // The claim unlocks the multiplier but leaves it at the chosen ×10; it doesn't return to ×1.
  EXPECT_EQ(luckButtonText(page.rateButton()), "10倍");
  EXPECT_EQ(luckButtonText(page.refreshButton()), "刷新3/3");
  closePopUps();

  // A refresh with no star collected rebuilds the grid from the reply.
  tap(*page.refreshButton());
  settle();
  // The new list has two rows, so slot 3 and those after it have nothing to show; the grid has to
  // clear the old prizes instead of just overwriting the first two.
  EXPECT_EQ(page.rewards().size(), 2u);
  EXPECT_EQ(luckButtonText(page.refreshButton()), "刷新1/3");
  EXPECT_EQ(vxtest::findByName(page.cell(3), "luckyItem"), nullptr);
}

// Prize rows with a count no reward can have show no prize in their slot and are left out of
// the claim's pop-up; the row beside them is paid as sent.
TEST_F(ChanceGamesTest, WheelPrizesWithImpossibleCountsAreNeitherShownNorClaimed) {
  // A 0 in starList marks a collected star. Four zeros open rows 1 to 4, so the three bad rows
  // would be claimable by their stars and are kept out by their counts alone: one negative, one
  // the lowest 64-bit integer, one far beyond any 64-bit integer.
  server.answer("/game/turnTableWindow",
                {.body = R"({"result":0,"starList":[0,0,0,0,1,1,1,1],"rate":1,"turnCost":10,"surplusCount":2,)"
                         R"("refreshCost":20,"rewardList":[{"groupId":1,"rewardType":2,"rewardCount":-1},)"
                         R"({"groupId":2,"rewardType":1,"rewardCount":-9223372036854775808},)"
                         R"({"groupId":3,"rewardType":3,"rewardCount":1e300},)"
                         R"({"groupId":4,"rewardType":6,"rewardCount":777}]})"});
  auto& page = openWheel();
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(vxtest::findByName(page.cell(i), "luckyItem"), nullptr) << i;
  EXPECT_NE(vxtest::findByText(page.cell(4), "777"), nullptr);
  tap(*page.claimButton());
  settle();
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  // One reward remains of the four open rows. It shows 777 unchanged because the multiplier is 1.
  EXPECT_EQ(pops[0]->rewardCount(), 1u);
  EXPECT_NE(vxtest::findByText(pops[0], "777"), nullptr);
  // These are the texts the bad counts would give if they were printed as numbers, so the check
  // also catches a row shown with its raw count.
  for (const char* shown : {"-1", "-9223372036854775808", "1e+300"}) {
    EXPECT_EQ(vxtest::findByText(pops[0], shown), nullptr) << shown;
  }
}

TEST_F(ChanceGamesTest, WheelOpenedWithStarsKeepsTheMultiplierAndHandlesFailures) {
  // 5 lucky coins are fewer than the turnCost of 10, which is what the first press below runs
  // into.
  gameUser().setLuckyMoney(5);
  // Three zeros in starList mean three collected stars, so covers 1 to 3 are gone and cover 4
  // stays. The rows are sent in the order 2, 1, 3 to show that the page sorts them by groupId.
  server.answer("/game/turnTableWindow",
                {.body = R"({"result":0,"starList":[0,1,0,1,0,1,1,1],"rate":100,"turnCost":10,"surplusCount":0,)"
                         R"("refreshCost":20,"rewardList":[{"groupId":2,"rewardType":2,"rewardCount":7},)"
                         R"({"groupId":1,"rewardType":3,"rewardCount":5},{"groupId":3,"rewardType":6,"rewardCount":9}]})"});
  auto& page = openWheel();
  // The window's reply gives the multiplier itself, 100, which becomes position 3; the spin
  // request sends the position.
  EXPECT_EQ(page.rateNum(), 3);
  EXPECT_FALSE(page.rateButton()->isEnable());
  EXPECT_EQ(luckButtonText(page.rateButton()), "100倍");
  EXPECT_EQ(page.cover(3), nullptr);
  EXPECT_NE(page.cover(4), nullptr);
  // With surplusCount at 0 no free refresh is left, so the button shows the refreshCost of 20 in
  // place of the "n/3" count.
  EXPECT_NE(vxtest::findByText(page.refreshButton(), "刷新    20"), nullptr);
  // The grid shows the counts as sent.
  EXPECT_NE(vxtest::findByText(page.cell(1), "5"), nullptr);

  // Too few lucky coins: the lack pop-up on the hub, nothing sent.
  tap(*page.spinButton());
  settle();
  auto* lack = dynamic_cast<SourceLackPop*>(vxtest::findByName(wheelHub, SourceLackPop::kName));
  ASSERT_NE(lack, nullptr);
  EXPECT_EQ(lack->getLackId(), 6);
  EXPECT_EQ(server.requestCount("/game/yaoTurnTable"), 0u);
  lack->removeFromParent();

  // A refused spin: the toast, the arrow back at 0, the multiplier still locked.
  gameUser().setLuckyMoney(100);
  server.answer("/game/yaoTurnTable", {.body = R"({"result":3,"msg":"幸运币不足"})"});
  tap(*page.spinButton());
  stepSeconds(1.2);
  settle();
  EXPECT_TRUE(toasted("幸运币不足"));
  stepUntil([&] { return !page.arrowTurning(); });
  EXPECT_DOUBLE_EQ(page.arrowAngle(), 0);
  EXPECT_TRUE(page.spinButton()->isEnable());
  EXPECT_FALSE(page.rateButton()->isEnable());
  // A failed spin costs no star: the three from the opening are still counted, which is also why
  // the multiplier stays locked.
  EXPECT_EQ(page.luckyStar(), 3);

  // A reply naming no slot is a failure, not a crash.
  server.answer("/game/yaoTurnTable", {.body = R"({"result":0,"curIndex":"8"})"});
  spinToRest(page);
  EXPECT_DOUBLE_EQ(page.arrowAngle(), 0);
  EXPECT_EQ(page.luckyStar(), 3);

  // A refused claim keeps the multiplier locked; an accepted one pays rows 1 to 3 at ×100.
  server.answer("/game/turnTableReward", {.body = R"({"result":2,"msg":"领取失败"})"});
  tap(*page.claimButton());
  settle();
  EXPECT_TRUE(toasted("领取失败"));
  EXPECT_FALSE(page.rateButton()->isEnable());
  // The good reply is put back so that the same press now goes through, which shows that the
  // refusal left the claim usable.
  server.answer("/game/turnTableReward", {.body = luck::kTurnTableRewardReply});
  tap(*page.claimButton());
  settle();
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 3u);
  // The window's counts 5, 7 and 9 times 100. The amounts come from the page's own rows and
  // multiplier.
  for (const char* amount : {"500", "700", "900"}) EXPECT_NE(vxtest::findByText(pops[0], amount), nullptr) << amount;
  closePopUps();

  // The balance follows the player state on the page's event.
  gameUser().setLuckyMoney(321);
  // The stone cutting sends this same event when it closes, so the wheel behind it picks up a
  // balance that changed meanwhile.
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_UIANDDATA_DROPTURNBACK);
  EXPECT_NE(vxtest::findByText(&page, "我的幸运值:321"), nullptr);
}

// --- Stone cutting ---

class StoneCuttingTest : public ChanceGamesTest {
 protected:
  // Opens the page through its opener, with a callback that notes itself in the event list and
  // counts its runs. When several such pages are open, the last one in the layout list is
  // returned.
  StoneGambling& openStone() {
    closed = 0;
    vx::createStoneGambling([this] { events.push_back("callback"); ++closed; });
    settle();
    // Waiting a little longer than the shield lasts makes sure that the taps that follow reach the
    // page.
    stepSeconds(LayerManager::kDefaultShieldSeconds + 0.1);  // the opening's shield goes by itself
    StoneGambling* found = nullptr;
    for (auto* layer : LayerManager::topModuleLayouts()) {
      if (auto* s = dynamic_cast<StoneGambling*>(layer)) found = s;
    }
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // Counts how often the opener's callback ran, so a test can tell one call from a repeated one.
  int closed = 0;
};

TEST_F(StoneCuttingTest, PanelsPricesAndACutWithItsPopUp) {
  auto& page = openStone();
  // Panel numbers and stone types differ: panel 1 holds type 102, the gold ore, and panel 2 type
  // 101, the jade. Requests carry the type.
  EXPECT_EQ(page.stoneType(1), 102);
  EXPECT_EQ(page.stoneType(2), 101);
  EXPECT_NE(vxtest::findByText(&page, "2"), nullptr);
  // The jade stone is held: no price. The gold ore costs need × multiplier.
  EXPECT_EQ(page.priceLine(2), nullptr);
  ASSERT_NE(page.priceLine(1), nullptr);
  EXPECT_EQ(luckLabelText(vxtest::findByName(page.priceLine(1), "stonePriceAmount")), "1000");
  // Two taps take panel 1 from ×1 over ×10 to ×100, so the price goes from 1000 to 100000. Panel 2
  // keeps its own multiplier, still at position 1.
  tap(*page.rateButton(1));
  tap(*page.rateButton(1));
  EXPECT_EQ(luckButtonText(page.rateButton(1)), "100倍");
  EXPECT_EQ(luckLabelText(vxtest::findByName(page.priceLine(1), "stonePriceAmount")), "100000");
  EXPECT_EQ(page.rateOf(2), 1);
  // Either cut button cuts once.
  EXPECT_EQ(luckButtonText(page.cutButton(1)), "切割一次");
  EXPECT_EQ(luckButtonText(page.cutButton(2)), "切割一次");
  // The tutorial's steps of group 3 are registered; step 5 points at the gold ore's cut button.
  const GuideStep* step5 = GuideMarg::getInstance().registration(3, 5);
  ASSERT_NE(step5, nullptr);
  // The guide keeps a weak reference to its target, so it has to be locked before it can be
  // compared with the button.
  EXPECT_EQ(step5->target.lock().get(), page.cutButton(1));
  EXPECT_NE(GuideMarg::getInstance().registration(3, 4), nullptr);
  EXPECT_NE(GuideMarg::getInstance().registration(3, 6), nullptr);
  shot("stone_cutting_open");

  // Draws two frames, takes a screenshot and reads the colour at the centre of the cuts-left
  // picture. Without a screenshot it returns no value, which the ASSERT below checks before either
  // colour is used.
  auto cutsLeftPixel = [&] {
    stepFrames(2);
    auto shot = saveScreenShot(scene(), "stone_cutting_cuts_left");
    auto* picture = vxtest::findByName(&page, "stoneLastTimes");
    const auto at = vxtest::worldCentre(*picture);
    return shot ? shot->pixel(at.x, at.y) : std::nullopt;
  };
  // The unshaded colour has to be read before the cut, while no pop-up covers the page.
  const auto bright = cutsLeftPixel();

  events.clear();
  tap(*page.cutButton(1));
  settle();
  // The reward pop-up's shade darkens the cuts-left picture like the rest of the page.
  const auto shaded = cutsLeftPixel();
  ASSERT_TRUE(bright && shaded);
  // The three channels are added up, and the shaded sum must be under half the bright one: a
  // bright sum of 540, for example, requires less than 270.
  EXPECT_LT(shaded->r + shaded->g + shaded->b, (bright->r + bright->g + bright->b) / 2);
  // Pressing panel 1 sends its stone type 102, and the rate is the position 3 that stands for
  // ×100.
  EXPECT_EQ(param("/game/okeyCutJade", "_type"), "102");
  EXPECT_EQ(param("/game/okeyCutJade", "rate"), "3");
  EXPECT_EQ(gameUser().getIngot(), 28688);
  // Both top-bar refreshes and the city's come with 0 pop-ups open: here the balance is updated
  // before the yield is shown, unlike in the wheel's claim.
  EXPECT_EQ(events, (std::vector<std::string>{"REFRESH_TOP_INFO:0", "REFRESH_TOP_INFO:0", "REFRESH_MAINCITY_INFO:0"}));
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_NE(vxtest::findByText(pops[0], "80000"), nullptr);
  // A yield of 80000 brings no burst and leaves the page ready at once; the next test shows the
  // burst with 100000.
  EXPECT_FALSE(page.busy());
  EXPECT_EQ(vxtest::findByName(&page, "stoneBurst"), nullptr);
  EXPECT_EQ(luckLabelText(vxtest::findByName(&page, "stoneCutsLeft")), "1");
  shot("stone_cutting_cut");
  closePopUps();

  // The reply's own record of type 101 with count 0 removes the held jade stone.
  server.answer("/game/okeyCutJade",
                {.body = R"({"result":0,"surplusGoldBuyCount":0,"_type":101,"count":0,"soldPrice":99999})"});
  tap(*page.cutButton(2));
  settle();
  EXPECT_TRUE(page.heldStones().empty());
  // Once the jade is gone panel 2 has to be paid for, so its price line appears, at 1000 for its
  // ×1.
  ASSERT_NE(page.priceLine(2), nullptr);
  EXPECT_EQ(luckLabelText(vxtest::findByName(page.priceLine(2), "stonePriceAmount")), "1000");
  closePopUps();

  // No cut left: the dialog, nothing sent.
  const auto sent = server.requestCount("/game/okeyCutJade");
  tap(*page.cutButton(1));
  settle();
  auto* dialog = dynamic_cast<VXConfirmDialog*>(vxtest::findByName(&page, "stoneNoCuts"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(vxtest::findByText(dialog, "今日切割次数已用完\n请明天再来吧"), nullptr);
  EXPECT_FALSE(dialog->getLeftButton() && dialog->getLeftButton()->isVisible());
  EXPECT_EQ(server.requestCount("/game/okeyCutJade"), sent);

  // Leaving: the task list, the wheel's balance, then the opener's callback.
  events.clear();
  // The page is gone after this, so what follows looks at the recorded events and the counter and
  // no longer at the page.
  LayerManager::removeLayout(&page);
  stepFrames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"REFRESH_TASKLIST:0", "REFRESH_UIANDDATA_DROPTURNBACK:0", "callback"}));
  EXPECT_EQ(closed, 1);
}

TEST_F(StoneCuttingTest, ALargeYieldBurstsAndBusyPressesAreIgnored) {
  // One free cut and five paid ones, with no held stone in the reply, so both panels have a price
  // line to show.
  server.answer("/game/openCutJade", {.body = R"({"result":0,"surplusFreeBuyCount":1,"surplusGoldBuyCount":5})"});
  auto& page = openStone();
  // A free cut left: both panels say so whatever their multiplier.
  tap(*page.rateButton(2));
  for (int panel : {1, 2}) {
    ASSERT_NE(page.priceLine(panel), nullptr);
    EXPECT_NE(vxtest::findByName(page.priceLine(panel), "stoneFree"), nullptr);
  }
  // A yield of 100000 brings the burst. The reply leaves out the paid count, which must then stay
  // at the 5 from the opening.
  server.answer("/game/okeyCutJade", {.body = R"({"result":0,"surplusFreeBuyCount":0,"soldPrice":100000})"});
  tap(*page.cutButton(1));
  settle();
  // The reply is in and the pop-up is open, but the page stays busy until the burst appears, so
  // the press on panel 2 has to send nothing.
  EXPECT_TRUE(page.busy());
  tap(*page.cutButton(2));  // ignored while busy
  settle();
  EXPECT_EQ(server.requestCount("/game/okeyCutJade"), 1u);
  EXPECT_EQ(rewardPopUpsIn(scene()).size(), 1u);
  stepSeconds(0.55);
  auto* burst = vxtest::findByName(&page, "stoneBurst");
  ASSERT_NE(burst, nullptr);
  // The burst shows the multiplier of the panel that was cut, ×1, not the ×10 set on panel 2.
  EXPECT_EQ(luckLabelText(vxtest::findByName(burst, "stoneBurstText")), "x1");
  EXPECT_FALSE(page.busy());
  // The free cut is spent, so panel 2 now shows its price with the multiplier chosen earlier: 1000
  // × 10.
  EXPECT_EQ(luckLabelText(vxtest::findByName(page.priceLine(2), "stonePriceAmount")), "10000");
  shot("stone_cutting_burst");
  stepSeconds(1.2);
  EXPECT_EQ(vxtest::findByName(&page, "stoneBurst"), nullptr);
  closePopUps();

  // A refusal changes nothing.
  server.answer("/game/okeyCutJade", {.body = R"({"result":1,"msg":"钻石不足"})"});
  tap(*page.cutButton(1));
  settle();
  EXPECT_TRUE(toasted("钻石不足"));
  EXPECT_FALSE(page.busy());
  // Neither the free cut nor the refused one took from the five paid cuts.
  EXPECT_EQ(page.cutsLeft(), 5);
}

// A cut whose reply comes after the page closed: the diamonds follow it and the yield's pop-up
// still opens, over the scene.
TEST_F(StoneCuttingTest, AReplyAfterTheCloseStillShowsTheYield) {
  auto& page = openStone();
  // The 50 ms delay keeps the reply on its way while the page is closed below; an immediate reply
  // might arrive before the close and miss the case.
  server.answer("/game/okeyCutJade",
                {.body = R"({"result":0,"property":["403,7000"],"soldPrice":4321})", .delayMs = 50});
  tap(*page.cutButton(1));
  // The page reference must not be used from here on; the checks go through the player's data and
  // the scene.
  LayerManager::removeLayout(&page);
  stepFrames(2);
  settle();
  EXPECT_EQ(gameUser().getIngot(), 7000);
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_NE(vxtest::findByText(pops[0], "4321"), nullptr);
}

// --- Nian beast ---

class MonsterNianTest : public ChanceGamesTest {
 protected:
  // Puts up the shield first, so that a test can see whether the opening takes it away, in success
  // and in failure. Returns null when no page opened, which the failure test expects.
  MonsterNianLayer* openNian() {
    LayerManager::addShieldLayout(nullptr, 100);
    buildCityScreen("test", cityScreens::MONSTER_NIAN);
    settle();
    for (auto* layer : LayerManager::topModuleLayouts()) {
      if (auto* s = dynamic_cast<MonsterNianLayer*>(layer)) return s;
    }
    return nullptr;
  }
  bool shielded() { return scene().getChildByName(LayerManager::kShieldName) != nullptr; }
};

TEST_F(MonsterNianTest, RankingOwnRankAndLines) {
  MonsterNianLayer* page = openNian();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(shielded());
  // The opening request has no count parameter; count belongs to the challenge request, where it
  // is 1 or 10.
  EXPECT_EQ(param("/game/yearBeastInfo", "count"), "<none>");
  EXPECT_EQ(luckLabelText(page->ownRank()), "我的排名：未上榜   击杀:3");
  EXPECT_NE(vxtest::findByText(page, "活动时间：1月20日-2月5日"), nullptr);
  EXPECT_NE(vxtest::findByText(page, "今日挑战次数:1"), nullptr);
  EXPECT_EQ(luckLabelText(vxtest::findByName(vxtest::findByName(page, "nianTenPrice"), "nianPrice")), "180");
  // A challenge is still left today, so the single one shows no price. Once none is left, the
  // challenge test finds a price of 20 there.
  EXPECT_EQ(vxtest::findByName(page, "nianOnePrice"), nullptr);
  for (long rank = 1; rank <= 4; ++rank) {
    auto* row = vxtest::findByName(page->rankList(), "nianRow" + std::to_string(rank));
    ASSERT_NE(row, nullptr) << rank;
    // Ranks 1 to 3 have no number in their row and use a picture instead, as rankPlate gives it;
    // numbers start with rank 4.
    EXPECT_EQ(vxtest::findByName(row, "nianRowNumber") != nullptr, rank > 3) << rank;
  }
  EXPECT_EQ(MonsterNianLayer::rankPlate(2), "res/ranklistreward/L_2.png");
  EXPECT_EQ(MonsterNianLayer::campIcon(2), "res/camp/camp_icon_small2.png");
  // A value that isn't a known camp, whether text or the number 9, gives the plain icon, so what
  // the server sends isn't pasted into the file path.
  EXPECT_EQ(MonsterNianLayer::campIcon("../x"), "res/camp/camp_icon_small.png");
  EXPECT_EQ(MonsterNianLayer::campIcon(9), "res/camp/camp_icon_small.png");
  // Another player's name is shown as it came, markup and all.
  EXPECT_NE(vxtest::findByText(page, "[color=ff0000ff]玄武[/color] LV:50"), nullptr);
  EXPECT_NE(vxtest::findByText(page, "击杀：120"), nullptr);
  shot("nian_open");
}

// The help button beside the title opens the event's rules on the page; the pop-up holds every
// tap until its close button takes it away.
TEST_F(MonsterNianTest, TheHelpButtonShowsTheRulesUntilClosed) {
  MonsterNianLayer* page = openNian();
  ASSERT_NE(page, nullptr);
  auto* help = vxtest::findByName(page, MonsterNianLayer::kHelpName);
  ASSERT_NE(help, nullptr);
  const engine::Rect title = page->getChildByName("nianTitle")->getBoundingBox();
  // The button starts at or beyond the title's right edge, and the next two checks require their
  // heights to overlap, which together make it stand beside the title.
  EXPECT_GE(help->getBoundingBox().minX(), title.maxX());
  EXPECT_LE(help->getBoundingBox().minY(), title.maxY());
  EXPECT_GE(help->getBoundingBox().maxY(), title.minY());
  tap(*help);
  stepSeconds(0.3);
  auto* rules = dynamic_cast<PlayInstructionLayer*>(page->getChildByName(PlayInstructionLayer::kName));
  ASSERT_NE(rules, nullptr);
  ASSERT_NE(rules->text(), nullptr);
  // Without this check the comparison below would also pass if both texts were empty.
  EXPECT_FALSE(LANGUAGE_GAME_DIRECTION[19].empty());
  EXPECT_EQ(rules->text()->getString(), LANGUAGE_GAME_DIRECTION[19]);
  shot("nian_rules");
  tap(*page->challengeButton(1));
  settle();
  EXPECT_EQ(server.requestCount("/game/challengeYearBeast"), 0u) << "the pop-up is modal";
  tap(*vxtest::findByName(rules, "popClose"));
  stepSeconds(0.5);
  EXPECT_EQ(page->getChildByName(PlayInstructionLayer::kName), nullptr);
}

TEST_F(MonsterNianTest, AChallengeStoresItemsAtOnceAndShowsRewardsAfterTheHit) {
  MonsterNianLayer* page = openNian();
  ASSERT_NE(page, nullptr);
  // Set after the page opened, so the first read used the standard reply and this one is met by
  // the re-read after the challenge.
  server.answer("/game/yearBeastInfo",
                {.body = R"({"result":0,"myRank":12,"mykillSum":4,"surplusCount":0,"fixedCostIngot":20,"costIngot":180,"rankList":[]})"});
  events.clear();
  // Both taps come before any reply. The first sets the pending flag and the second is dropped by
  // it, so one request with count 1 goes out.
  tap(*page->challengeButton(1));
  tap(*page->challengeButton(10));  // pending: ignored
  settle();
  EXPECT_EQ(server.requestCount("/game/challengeYearBeast"), 1u);
  EXPECT_EQ(param("/game/challengeYearBeast", "count"), "1");
  // The item is stored as soon as the reply arrives, so it isn't lost if the page closes. The
  // pop-up, the refresh event and the end of the pending state wait for the hit to finish.
  EXPECT_EQ(storedStackOf(kLuckUser, 601), 4);
  EXPECT_TRUE(rewardPopUpsIn(scene()).empty());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(page->pending());
  // 0.45 seconds carry the test past the hit; the settle after it lets the re-read's reply arrive.
  stepSeconds(0.45);
  settle();
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 2u);
  EXPECT_EQ(events, (std::vector<std::string>{"REFRESH_TOP_INFO:1"}));
  EXPECT_EQ(gameUser().getGold(), 1236567);
  // One read from the opening and one after the hit.
  EXPECT_EQ(server.requestCount("/game/yearBeastInfo"), 2u);
  EXPECT_FALSE(page->pending());
  // The re-read shows the new data.
  EXPECT_EQ(luckLabelText(page->ownRank()), "我的排名：12   击杀:4");
  EXPECT_NE(vxtest::findByText(page, "暂无排名"), nullptr);
  EXPECT_FALSE(page->rankList()->isVisible());
  // The new reply has surplusCount 0, so the single challenge now shows its fixedCostIngot of 20.
  EXPECT_EQ(luckLabelText(vxtest::findByName(vxtest::findByName(page, "nianOnePrice"), "nianPrice")), "20");
  shot("nian_challenge");
  closePopUps();

  // An empty property list still refreshes the top bar; none at all does not.
  server.answer("/game/challengeYearBeast", {.body = R"({"result":0,"playerProperty":[]})"});
  events.clear();
  tap(*page->challengeButton(10));
  settle();
  stepSeconds(0.45);
  settle();
  EXPECT_EQ(events, (std::vector<std::string>{"REFRESH_TOP_INFO:0"}));
  server.answer("/game/challengeYearBeast", {.body = R"({"result":0})"});
  events.clear();
  tap(*page->challengeButton(10));
  settle();
  stepSeconds(0.45);
  settle();
  EXPECT_TRUE(events.empty());

  // A refusal clears the pending flag.
  server.answer("/game/challengeYearBeast", {.body = R"({"result":4,"msg":"钻石不足"})"});
  tap(*page->challengeButton(1));
  settle();
  EXPECT_TRUE(toasted("钻石不足"));
  EXPECT_FALSE(page->pending());
}

TEST_F(MonsterNianTest, ClosedWithinTheHitTheReplyIsAppliedOnceWithoutPopUp) {
  MonsterNianLayer* page = openNian();
  ASSERT_NE(page, nullptr);
  events.clear();
  tap(*page->challengeButton(1));
  settle();
  // The reply has arrived but the hit is still running, so its gold and the refresh event are
  // still outstanding when the page goes.
  LayerManager::removeLayout(page);
  // A full second goes well past the hit, so a timer still running after the close would show up
  // as a second refresh event.
  stepSeconds(1);
  settle();
  // One refresh, with no pop-up open. Unlike a late stone cut, the closed Nian page gives the gold
  // without showing the rewards, and it doesn't read the ranking again.
  EXPECT_EQ(events, (std::vector<std::string>{"REFRESH_TOP_INFO:0"}));
  EXPECT_EQ(gameUser().getGold(), 1236567);
  EXPECT_TRUE(rewardPopUpsIn(scene()).empty());
  EXPECT_EQ(server.requestCount("/game/yearBeastInfo"), 1u);
}

TEST_F(MonsterNianTest, AFailedOpeningShowsNoPageAndLiftsTheShield) {
  const std::pair<const char*, std::string> cases[] = {
      {R"({"result":1,"msg":"活动未开启"})", "活动未开启"},
      {R"({"result":1})", std::string(LANGUAGE_TIPS_WEBERROR)},  // no text: the network text
  };
  for (const auto& [body, toast] : cases) {
    SCOPED_TRACE(body);
    server.answer("/game/yearBeastInfo", {.body = body});
    // A failed opening leaves no page behind, so the next case can open again without any clearing
    // up.
    EXPECT_EQ(openNian(), nullptr);
    EXPECT_FALSE(shielded());
    EXPECT_TRUE(toasted(toast));
  }
}

// --- Wish page ---

class PrayerTest : public ChanceGamesTest {
 protected:
  // Opens the wish page as the current tab of the activity hub. The level and the wishState reply
  // have to be set before, because the hint and the board are built from them on opening.
  PrayerLayer& openPrayer() {
    gameUser().setActivityOpenStatus(Value::array({Value{{"huodongId", 5}, {"state", 1}}}));
    prayerHub = hubOpenedFrom(cityScreens::ACTIVITY, 5);
    auto* page = prayerHub ? dynamic_cast<PrayerLayer*>(prayerHub->tabPage()) : nullptr;
    EXPECT_NE(page, nullptr);
    return *page;
  }
  // Looks the pop-up up afresh on each call, so null means it is closed and no stale pointer is
  // kept.
  WeaponShopDescPop* wishPop() {
    return dynamic_cast<WeaponShopDescPop*>(vxtest::findByName(&scene(), WeaponShopDescPop::kName));
  }
  // Kept so that a test can close the hub and open the page again with another reply.
  ActivityHub* prayerHub = nullptr;
};

TEST_F(PrayerTest, AWishFliesOntoTheBoardAndTheClaimTakesThemAll) {
  // 30 is the lowest level at which the hint shows the countdown; 29 shows the level text instead.
  gameUser().setLevel(30);
  auto& page = openPrayer();
  EXPECT_EQ(page.openDay(), 1);
  EXPECT_EQ(page.boardCount(), 4);
  EXPECT_NE(page.boardIcon(4), nullptr);
  EXPECT_EQ(page.hintText(), LANGUAGE_KEY_PRAYERTIMER(125));
  // 125 seconds are 2 minutes and 5 seconds, shown as 02:05.
  EXPECT_NE(page.hintText().find("02:05"), std::string::npos);
  EXPECT_TRUE(page.countdownRunning());
  EXPECT_EQ(luckLabelText(vxtest::findByName(&page, "prayerPoints")), "3");
  EXPECT_EQ(luckLabelText(vxtest::findByName(&page, "prayerCount")), "2");
  EXPECT_EQ(luckLabelText(vxtest::findByName(&page, "prayerDates")), "活动时间：12月20日~12月27日");
  EXPECT_TRUE(page.claimButton()->isEnable());
  EXPECT_EQ(luckButtonText(page.claimButton()), "领取奖励");
  shot("prayer_open");
  // Five whole seconds bring 125 down to 120, shown as 02:00; the extra 0.2 leaves room for the
  // fifth tick.
  stepSeconds(5.2);
  EXPECT_NE(page.hintText().find("02:00"), std::string::npos);

  // A touch on slot 3 opens the wish pop-up; the wish flies the item onto board slot 5.
  tap(*vxtest::findByName(&page, "prayerDayTouch3"));
  stepSeconds(0.3);
  ASSERT_NE(wishPop(), nullptr);
  shot("prayer_wish_pop");
  tap(*wishPop()->wishButton());
  settle();
  // The index is the touched day slot and the day is the page's openDay; neither is the board slot
  // where the item lands.
  EXPECT_EQ(param("/game/makeWish", "index"), "3");
  EXPECT_EQ(param("/game/makeWish", "day"), "1");
  EXPECT_EQ(wishPop(), nullptr);
  EXPECT_NE(vxtest::findByName(&page, PrayerLayer::kCoverName), nullptr);
  // The board still counts 4 during the flight: the fifth item is added on landing, when the
  // flight's cover goes as well.
  EXPECT_EQ(page.boardCount(), 4);
  shot("prayer_wish_flight");
  stepSeconds(1.4);
  EXPECT_EQ(page.boardCount(), 5);
  EXPECT_EQ(vxtest::findByName(&page, PrayerLayer::kCoverName), nullptr);
  EXPECT_EQ(luckLabelText(vxtest::findByName(&page, "prayerPoints")), "2");
  stepSeconds(1.2);
  EXPECT_EQ(vxtest::findByName(&page, "prayerImpact"), nullptr);

  // The claim's pop-up shows what the reply applies: the gold it raises, the stack it grows
  // (the wished rows' 500 jade the reply does not give are not shown). The player holds the
  // fixture player's gold, so the reply's total is a gain of 60000.
  gameUser().setGold(1234567);
  server.answer("/game/wishReward", {.body = luck::kWishRewardReply});
  events.clear();
  tap(*page.claimButton());
  settle();
  auto pops = rewardPopUpsIn(scene());
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops[0]->rewardCount(), 2u);
  for (const char* amount : {"60000", "60"})
    EXPECT_NE(vxtest::findByText(pops[0], amount), nullptr) << amount;
  EXPECT_EQ(events, (std::vector<std::string>{"REFRESH_TOP_INFO:1"}));
  // The reply's total replaces the balance, and the pop-up shows the difference: 1294567 − 1234567
  // = 60000.
  EXPECT_EQ(gameUser().getGold(), 1294567);
  EXPECT_EQ(storedStackOf(kLuckUser, 701), 60);
  EXPECT_EQ(page.boardCount(), 0);
  EXPECT_FALSE(page.claimButton()->isEnable());
  EXPECT_EQ(luckButtonText(page.claimButton()), LANGUAGE_KEY_PRAYER[6]);
  // The claim uses up one of the two counted before. With the board empty the button stays locked.
  EXPECT_EQ(luckLabelText(vxtest::findByName(&page, "prayerCount")), "1");
  closePopUps();
  shot("prayer_claimed");
}

TEST_F(PrayerTest, HintRulesTouchOrderDayChangeAndZeroCountdowns) {
  // One opening of the page: the level and the server's record go in, the hint's text and the
  // state of the countdown come out.
  struct Case {
    const char* name;
    int level;
    const char* record;
    std::string hint;
    bool running;
  };
  const Case cases[] = {
      {"level 29", 29, R"({"result":0,"curWishPoint":0,"diffTime":125})", LANGUAGE_KEY_PRAYER[1], false},
      {"ten points", 40, R"({"result":0,"curWishPoint":10,"dayRevert":3,"diffTime":125})", "", false},
      {"day limit", 40, R"({"result":0,"curWishPoint":3,"dayRevert":10,"diffTime":125})", LANGUAGE_KEY_PRAYER[2], false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gameUser().setLevel(c.level);
    server.answer("/game/wishState", {.body = c.record});
    auto& page = openPrayer();
    EXPECT_EQ(page.hintText(), c.hint);
    EXPECT_EQ(page.hintVisible(), !c.hint.empty());
    // In each of the three cases the record has 125 seconds left, yet the countdown stands still,
    // because the hint has something else to say or is hidden.
    EXPECT_EQ(page.countdownRunning(), c.running);
    // The hub has to go before the next case, so that the page is built anew from the next level
    // and record; the page reference ends with it.
    LayerManager::removeLayout(prayerHub);
    stepFrames(2);
  }

  // No wish left and no point held: the wishes-left test comes first.
  gameUser().setLevel(40);
  // openDay 9 is held to 7. Points and wishes are both 0, so the toast tells which of the two is
  // tested first.
  server.answer("/game/wishState", {.body = R"({"result":0,"curWishPoint":0,"canWishCount":0,"diffTime":60,"openDay":9})"});
  auto& page = openPrayer();
  EXPECT_EQ(page.openDay(), 7);
  // Each day has ten rows: day 7 starts at (7 − 1) × 10 + 1 = 61 and day 2, further down, at 11.
  EXPECT_EQ(json::getInteger<int>(page.dayRows()[0], "id"), 61);
  tap(*vxtest::findByName(&page, "prayerDayTouch1"));
  EXPECT_TRUE(toasted(LANGUAGE_KEY_PRAYER[4]));
  EXPECT_EQ(wishPop(), nullptr);

  // The server keeps answering with a countdown of 0: one fetch at once, then backing off.
  server.answer("/game/wishState",
                {.body = R"({"result":0,"curWishPoint":1,"canWishCount":0,"diffTime":0,"openDay":7,"list":[1,2,3,4,5,6,7,8,9,10,11,12]})"});
  const auto before = server.requestCount("/game/wishState");
  stepSeconds(58);  // the toast took 3 of the 60 s
  settle();
  EXPECT_EQ(page.boardCount(), 10);  // at most ten show
  // Two requests: one when the countdown ran out, and one straight after it, because the first
  // answer of 0 has no pause. The second 0 starts the 5-second pause.
  EXPECT_EQ(server.requestCount("/game/wishState"), before + 2);
  stepSeconds(3);  // the first pause is 5 s
  settle();
  EXPECT_EQ(server.requestCount("/game/wishState"), before + 2);
  stepSeconds(2);
  settle();
  EXPECT_EQ(server.requestCount("/game/wishState"), before + 3);
  stepSeconds(8.5);  // the next pause is 10 s
  settle();
  EXPECT_EQ(server.requestCount("/game/wishState"), before + 3);
  stepSeconds(2.5);
  settle();
  EXPECT_EQ(server.requestCount("/game/wishState"), before + 4);
  // A fetch on another day rebuilds the day's items; the touch now asks for a point.
  server.answer("/game/wishState", {.body = R"({"result":0,"curWishPoint":0,"canWishCount":2,"diffTime":300,"openDay":2})"});
  stepSeconds(25);  // the next pause is 20 s
  settle();
  EXPECT_EQ(page.openDay(), 2);
  EXPECT_EQ(json::getInteger<int>(page.dayRows()[0], "id"), 11);
  EXPECT_TRUE(page.countdownRunning());
  tap(*vxtest::findByName(&page, "prayerDayTouch1"));
  EXPECT_TRUE(toasted(LANGUAGE_KEY_PRAYER[5]));
}

}  // namespace
}  // namespace vxtest
