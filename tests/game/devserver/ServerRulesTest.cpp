// The developer game server's rules, request by request on the player it keeps: a claim pays the
// row it names (the figures the screens show from the same tables) once, the validation judges
// the record it is sent, the starter pick grants the hero picked, stacks of one item stay one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "devserver/ActivityReplies.h"
#include "devserver/GameLoopReplies.h"
#include "devserver/HeroReplies.h"
#include "devserver/LevelRules.h"
#include "devserver/RecruitReplies.h"
#include "devserver/ReturningPlayer.h"
#include "devserver/ServerTables.h"
#include "devserver/StandIn.h"
#include "devserver/WarehouseReplies.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleResult.h"
#include "src/data/AttributeColumns.h"
#include "src/data/AwardIdList.h"
#include "src/data/DropEntry.h"
#include "src/data/GameUser.h"
#include "src/data/PropertyId.h"
#include "src/data/PropertyUpdate.h"
#include "src/data/ValueBounds.h"
#include "src/layer/exchange_layer/ExchangeRecords.h"
#include "src/layer/guide_layer/GuideSelectHeroLayer.h"
#include "src/layer/selHeroLayer/LineupRecords.h"
#include "src/layer/stageChapterLayer/ChapterClaims.h"
#include "src/layer/timehero_layer/TimeHeroRecords.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/HttpRequest.h"
#include "src/resource/RewardType.h"
#include "tests/game/devserver/PlayerRequests.h"
#include "tests/support/LoopbackHttpServer.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
namespace json = engine::json;
using returning::Player;
using returning::PlayerState;

constexpr int kGold = PropertyId::GOLD, kDiamonds = PropertyId::INGOT, kJade = PropertyId::FEICUI;

// The value of `code` in a "code,value" list; -1 when the list has none.
long long valueIn(const Value& list, int code) {
  for (const auto& entry : list) {
    const std::string text = json::toText(entry);
    if (text.rfind(std::to_string(code) + ",", 0) == 0)
      return std::stoll(text.substr(text.find(',') + 1));
  }
  return -1;
}

// The balance or count `reply` names for `code` / `itemId`.
long long propertyIn(const Value& reply, int code) {
  return valueIn(json::member(reply, "property"), code);
}

struct Claim {
  const char* path;
  std::vector<std::pair<std::string, std::string>> params;
  // What the row claimed shows: diamonds, gold, jade, and one item with its amount.
  long long diamonds, gold, jade;
  long long itemId, items;
};

// Each claimable row of the returning player pays what its table row shows, on what the player
// holds, and a second claim of it is refused with a text and pays nothing.
TEST(ServerRules, AClaimPaysItsRowOnceAndASecondClaimIsRefused) {
  const Claim claims[] = {
      // levelreaword 40 and 50.
      {"/game/levelReward", {{"level", "40"}}, 1500, 1000000, 1000000, 1036, 80},
      {"/game/levelReward", {{"level", "50"}}, 2000, 1500000, 1500000, 1036, 120},
      // signinB: streak days 2 and 3, thresholds of 3 and 7 login days.
      {"/game/continueLoginReward", {{"day", "2"}}, 2000, 0, 0, 0, 0},
      {"/game/continueLoginReward", {{"day", "3"}}, 0, 0, 0, 5002, 5},
      {"/game/totalLoginReward", {{"day", "3"}}, 6000, 0, 0, 0, 0},
      {"/game/totalLoginReward", {{"day", "7"}}, 10000, 0, 0, 0, 0},
      // FirstTime's first row; chargeForOne tier 1 (three payments of its size, two claimed).
      {"/game/fristPayReward", {}, 0, 0, 0, 1055, 300},
      {"/game/singlePayReward", {{"configId", "1"}}, 0, 0, 0, 2008, 300},
      // LeiJiChongZhi: the 300-yuan tier (300 yuan recharged, the 100-yuan tier claimed).
      {"/game/receiveTotalPayReward", {{"gold", "300000"}}, 0, 0, 0, 1031, 200},
      // LianXuChongZhi: the 3-day milestone of a 3-day streak (its 800 diamonds).
      {"/game/receiveContinuousPayDayReward", {{"configId", "102"}}, 800, 0, 0, 2302, 80},
      // loginrewordB: day 5 (level 45, eight login days, day 1 claimed before).
      {"/game/loginTaskReward", {{"day", "5"}}, 0, 0, 0, 2004, 50},
      // SevenDayTask 2 (day 1, the carnival at its third day).
      {"/game/openServerActivityReward", {{"configId", "2"}}, 6000, 500000, 500000, 2251, 500},
      // The daily rebate's goal 3, with its own rewards: 100 diamonds, 20 of 2251.
      {"/game/totalActivateReward", {{"configId", "3"}}, 100, 0, 0, 2251, 20},
      // vipGongZi of VIP 6.
      {"/game/vipDayReward", {}, 0, 0, 0, 2003, 15},
  };
  PlayerState player;
  for (const auto& c : claims) {
    const long long diamonds = player.balance(kDiamonds), gold = player.balance(kGold),
                    jade = player.balance(kJade);
    const long long items = c.itemId ? player.itemCount(c.itemId) : 0;
    const Value reply = ask(player, c.path, c.params);
    const std::string what =
        std::string(c.path) + " " + (c.params.empty() ? "" : c.params[0].second);
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << what << ": " << reply.dump();
    EXPECT_EQ(player.balance(kDiamonds), diamonds + c.diamonds) << what;
    EXPECT_EQ(player.balance(kGold), gold + c.gold) << what;
    EXPECT_EQ(player.balance(kJade), jade + c.jade) << what;
    if (c.diamonds) {
      EXPECT_EQ(propertyIn(reply, kDiamonds), diamonds + c.diamonds) << what;
    }
    if (c.itemId) {
      EXPECT_EQ(player.itemCount(c.itemId), items + c.items) << what;
      EXPECT_EQ(player.stacksOf(c.itemId), 1) << what << ": one stack of the item";
    }

    const Value again = ask(player, c.path, c.params);
    EXPECT_TRUE(refused(again)) << what << " claimed twice: " << again.dump();
    EXPECT_EQ(player.balance(kDiamonds), diamonds + c.diamonds) << what << " paid twice";
    if (c.itemId) {
      EXPECT_EQ(player.itemCount(c.itemId), items + c.items) << what << " paid twice";
    }
  }
}

// Rows that cannot be claimed yet or at all are refused, and pay nothing.
TEST(ServerRules, ARowNotReachedOrUnknownIsRefused) {
  const std::pair<const char*, std::vector<std::pair<std::string, std::string>>> asks[] = {
      {"/game/levelReward", {{"level", "60"}}},                    // above the player's level 50
      {"/game/levelReward", {{"level", "30"}}},                    // claimed before the session
      {"/game/levelReward", {{"level", "45"}}},                    // no such row
      {"/game/levelReward", {}},                                   // no row named
      {"/game/continueLoginReward", {{"day", "1"}}},               // claimed before
      {"/game/continueLoginReward", {{"day", "4"}}},               // past the 3-day streak
      {"/game/totalLoginReward", {{"day", "14"}}},                 // past the 8 login days
      {"/game/singlePayReward", {{"configId", "3"}}},              // no payment of the tier's size
      {"/game/singlePayReward", {{"configId", "99"}}},             // no such tier
      {"/game/loginTaskReward", {{"day", "1"}}},                   // claimed before
      {"/game/openServerActivityReward", {{"configId", "1"}}},     // claimed before
      {"/game/openServerActivityReward", {{"configId", "3"}}},     // on the way
      {"/game/openServerActivityReward", {{"configId", "67"}}},    // a day after today
      {"/game/openServerActivityReward", {{"configId", "9999"}}},  // no such task
      {"/game/totalActivateReward", {{"configId", "4"}}},          // on the way
      {"/game/totalActivateReward", {{"configId", "5"}}},          // claimed before
      {"/game/loginTaskReward", {{"day", "6"}}},                   // no such day
      {"/game/receiveTotalPayReward", {{"gold", "100000"}}},       // claimed before
      {"/game/receiveTotalPayReward", {{"gold", "800000"}}},       // 300 of 800 yuan
      {"/game/receiveTotalPaySumReward", {{"gold", "3"}}},         // one tier claimed of three
      {"/game/receiveContinuousPayReward", {}},                    // 1,200 of today's 6,000
      {"/game/receiveContinuousPayDayReward", {{"configId", "101"}}},  // claimed before
      {"/game/receiveContinuousPayDayReward", {{"configId", "103"}}},  // five days needed
      {"/game/receiveContinuousPayDayReward", {{"configId", "3"}}},    // a day row, no milestone
  };
  PlayerState player;
  const long long diamonds = player.balance(kDiamonds), gold = player.balance(kGold);
  for (const auto& [path, params] : asks) {
    EXPECT_TRUE(refused(ask(player, path, params)))
        << path << " " << (params.empty() ? "" : params[0].second);
  }
  EXPECT_EQ(player.balance(kDiamonds), diamonds);
  EXPECT_EQ(player.balance(kGold), gold);
}

// The pages' own fetches read the claims back: a claimed row stays claimed on reopening.
TEST(ServerRules, TheTabsFetchesReportWhatWasClaimed) {
  PlayerState player;
  ask(player, "/game/levelReward", {{"level", "40"}});
  ask(player, "/game/continueLoginReward", {{"day", "2"}});
  ask(player, "/game/totalLoginReward", {{"day", "3"}});
  ask(player, "/game/singlePayReward", {{"configId", "1"}});

  const Value levels = ask(player, "/game/levelRewardRecord");
  EXPECT_EQ(json::member(levels, "levelReward"), Value::array({20, 30, 40}));
  const Value login = ask(player, "/game/loginRecord");
  EXPECT_EQ(json::getInt(login, "continueDay"), 3);
  EXPECT_EQ(json::getInt(login, "totalDay"), 8);
  EXPECT_EQ(json::member(login, "conLoginRewardDay"), Value::array({1, 2}));
  EXPECT_EQ(json::member(login, "totalLoginRewardDay"), Value::array({3}));
  const Value single = ask(player, "/game/singlePayRewardList");
  ASSERT_GE(json::member(single, "list").size(), 2u);
  EXPECT_EQ(json::getInt(single["list"][0], "curCount"), 3);
  EXPECT_EQ(json::getInt(single["list"][0], "maxCount"), 5);
  EXPECT_EQ(json::getInt(single["list"][1], "curCount"), 0);
}

// The claim flags count what is left: the level flag goes out once both levels are claimed, the
// login flag once every streak day and threshold reached is.
TEST(ServerRules, TheClaimFlagsFollowWhatIsLeftToClaim) {
  PlayerState player;
  constexpr int kLevel = PlayerState::kLevelClaimFlag - 1,
                kLogin = PlayerState::kLoginClaimFlag - 1;
  ASSERT_EQ(player.claimFlags()[kLevel], 1);
  ask(player, "/game/levelReward", {{"level", "40"}});
  EXPECT_EQ(player.claimFlags()[kLevel], 1) << "level 50 is left";
  ask(player, "/game/levelReward", {{"level", "50"}});
  EXPECT_EQ(player.claimFlags()[kLevel], 0);
  EXPECT_TRUE(player.takeClaimFlagsDue()) << "a claim has the flags sent again";

  ASSERT_EQ(player.claimFlags()[kLogin], 1);
  ask(player, "/game/continueLoginReward", {{"day", "3"}});  // day 2 counts as claimed with it
  ask(player, "/game/totalLoginReward", {{"day", "3"}});
  EXPECT_EQ(player.claimFlags()[kLogin], 1) << "the 7-day threshold is left";
  ask(player, "/game/totalLoginReward", {{"day", "7"}});
  EXPECT_EQ(player.claimFlags()[kLogin], 0);
  EXPECT_TRUE(refused(ask(player, "/game/continueLoginReward", {{"day", "2"}})));
}

// A payment counts for every recharge activity: today's goal met lengthens the streak and opens
// today's claim and the milestone of the longer streak; the tier of its size gains a claim; the
// cumulative total grows; the claim flags are due again.
TEST(ServerRules, APaymentOpensTheClaimsItReaches) {
  PlayerState player;
  ASSERT_EQ(json::getInt(ask(player, "/game/continuousPayRewardList"), "continuousPayDay"), 3);
  player.takeClaimFlagsDue();
  ASSERT_EQ(json::getInt(ask(player, "/game/desktopRecharge", {{"amount", "30"}}), "result", -1),
            0);
  EXPECT_TRUE(player.takePaymentDue());
  EXPECT_TRUE(player.takeClaimFlagsDue());

  const Value continuous = ask(player, "/game/continuousPayRewardList");
  EXPECT_EQ(json::getInt(continuous, "state"), 1) << "30 yuan meet today's 6,000";
  EXPECT_EQ(json::getInt(continuous, "dayTotalPay"), 1200 + 30000);
  EXPECT_EQ(json::getInt(continuous, "continuousPayDay"), 4);
  EXPECT_EQ(json::getInt(continuous, "curPayDay"), 4) << "the pop-up counts the same days";
  const long long gold = player.balance(kGold), jade = player.balance(kJade);
  EXPECT_EQ(json::getInt(ask(player, "/game/receiveContinuousPayReward"), "result", -1), 0);
  EXPECT_EQ(player.balance(kGold), gold + 500000) << "today's row: 500,000 gold";
  EXPECT_EQ(player.balance(kJade), jade + 500000);
  EXPECT_TRUE(refused(ask(player, "/game/receiveContinuousPayReward")));
  EXPECT_EQ(json::getInt(ask(player, "/game/continuousPayRewardList"), "state"), 2);

  const Value single = ask(player, "/game/singlePayRewardList");
  EXPECT_EQ(json::getInt(single["list"][0], "curCount"), 2);
  EXPECT_EQ(json::getInt(ask(player, "/game/singlePayReward", {{"configId", "1"}}), "result", -1),
            0);
  EXPECT_EQ(json::getInt(ask(player, "/game/singlePayReward", {{"configId", "1"}}), "result", -1),
            0)
      << "the 30-yuan tier's fourth payment is its fourth claim";
  EXPECT_TRUE(refused(ask(player, "/game/singlePayReward", {{"configId", "1"}})));

  EXPECT_EQ(json::getInt(ask(player, "/game/totalPayRewardList"), "totalPay"), 330000);
  EXPECT_TRUE(refused(ask(player, "/game/desktopRecharge", {{"amount", "-5"}})));
}

// A draw costs the price the page shows (RecruitList's `costparam`, nine of them for ten), a
// single draw is free once its countdown has run out and only then starts it again, and the
// treasure draw adds its one stone a draw.
TEST(ServerRules, ADrawCostsItsPriceAndOnlyAFreeDrawRestartsItsCountdown) {
  auto now = PlayerState::Clock::now();
  PlayerState player;
  player.setClock([&now] { return now; });
  const std::string hero = "1", treasure = "2";
  auto draw = [&](const std::string& kind, int times) {
    return ask(player, recruit::kDrawPath, {{"recruitType", kind}, {"sum", std::to_string(times)}},
               kind == treasure
                   ? recruit::kEquipDrawOneReply
                   : (times == 10 ? recruit::kHeroDrawTenReply : recruit::kHeroDrawOneReply));
  };
  auto countdown = [](const Value& reply, const char* key) { return json::getInt(reply, key, -1); };
  const Value opened = ask(player, recruit::kOpenPath, {}, recruit::kOpenReply);
  EXPECT_NEAR(countdown(opened, "petCD"), 30, 1);
  EXPECT_NEAR(countdown(opened, "itemCD"), 90, 1);

  struct Step {
    const char* what;
    std::chrono::seconds wait;
    std::string kind;
    int times;
    long long cost;
    long long petCD, itemCD;  // a countdown the draw starts (-1: it runs on)
  };
  const Step steps[] = {
      {"a paid hero draw", std::chrono::seconds(0), hero, 1, 1000, -1, -1},
      {"ten hero draws", std::chrono::seconds(0), hero, 10, 9000, -1, -1},
      {"the free hero draw", std::chrono::seconds(31), hero, 1, 0, 86400, -1},
      {"a paid treasure draw", std::chrono::seconds(0), treasure, 1, 600, -1, -1},
      {"the free treasure draw", std::chrono::seconds(60), treasure, 1, 0, -1, 86400},
  };
  std::chrono::seconds waited{0};
  long long heroFreeAt = 30;  // seconds after the login
  for (const auto& step : steps) {
    now += step.wait;
    waited += step.wait;
    const long long diamonds = player.balance(kDiamonds);
    const Value reply = draw(step.kind, step.times);
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << step.what << ": " << reply.dump();
    EXPECT_EQ(player.balance(kDiamonds), diamonds - step.cost) << step.what;
    EXPECT_EQ(json::getInt(reply, "ingot"), diamonds - step.cost) << step.what;
    if (step.petCD > 0) heroFreeAt = waited.count() + step.petCD;
    EXPECT_NEAR(countdown(reply, "petCD"), std::max<long long>(0, heroFreeAt - waited.count()), 1)
        << step.what;
    if (step.itemCD > 0) {
      EXPECT_EQ(countdown(reply, "itemCD"), step.itemCD) << step.what;
    }
  }
  EXPECT_EQ(player.itemCount(2301), 2) << "one stone a treasure draw";
  EXPECT_EQ(player.stacksOf(2301), 1);

  PlayerState poor(Player::New);  // 30 diamonds
  const Value refusedDraw = ask(poor, recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "10"}},
                                recruit::kHeroDrawTenReply);
  EXPECT_TRUE(refused(refusedDraw));
  EXPECT_EQ(poor.balance(kDiamonds), 30);
}

// A sale takes the count sold off the stack and pays ItemInfoList's price for each; a sale of
// more than the stack holds, of a stack the player has not, or of nothing is refused.
TEST(ServerRules, ASalePaysThePriceOfEachItemSold) {
  PlayerState player;
  const long long gold = player.balance(kGold);
  ASSERT_EQ(player.itemCount(1001), 30);  // stack 201 of soul stones, 50 gold each
  const Value reply = ask(player, "/game/sellItem", {{"dbId", "201"}, {"count", "10"}});
  ASSERT_EQ(json::getInt(reply, "result", -1), 0) << reply.dump();
  EXPECT_EQ(player.balance(kGold), gold + 10 * 50);
  EXPECT_EQ(json::getInt(reply, "silver"), gold + 10 * 50);
  EXPECT_EQ(json::getInt(reply, "itemCount"), 20);
  EXPECT_EQ(ask(player, "/game/sellItem", {{"dbId", "201"}, {"count", "20"}})["itemCount"], 0)
      << "the whole stack sold";
  for (const auto& [dbId, count] :
       {std::pair{"201", "1"}, {"201", "0"}, {"999", "1"}, {"3701", "41"}}) {
    EXPECT_TRUE(refused(ask(player, "/game/sellItem", {{"dbId", dbId}, {"count", count}})))
        << dbId << " x" << count;
  }
  EXPECT_EQ(player.balance(kGold), gold + 30 * 50);
}

// The lucky draw: the day's first pull is free, each further one costs the 50 the page shows;
// every prize is a GongXiFaCai row of the player's VIP level, paid as the row says; one seed
// draws one sequence of prizes.
TEST(ServerRules, ALuckyDrawPullCostsThePriceShownAndPaysItsPrize) {
  PlayerState player, twin;
  std::set<long long> prizes;
  long long shownPrice = json::getInt(ask(player, "/game/chouRewardList"), "cost", -1);
  ASSERT_EQ(shownPrice, 0) << "the first pull is free";
  for (int pull = 0; pull < 40; ++pull) {
    const long long diamonds = player.balance(kDiamonds);
    const Value reply = ask(player, "/game/receiveChouReward");
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << reply.dump();
    const long long prize = json::getInt(reply, "configId");
    EXPECT_EQ(prize, json::getInt(ask(twin, "/game/receiveChouReward"), "configId"))
        << "pull " << pull;
    const Value row = devserver::ServerTables::get().rowWhere("GongXiFaCai", "id", prize);
    ASSERT_FALSE(row.empty()) << prize;
    EXPECT_LE(json::getInt(row, "vip"), 6) << "a prize of the player's VIP level";
    prizes.insert(prize);
    // The diamonds move by the price shown, and by the prize where it pays diamonds.
    const std::string cell = json::getString(row, "rewardcanshu1");
    const long long won =
        json::getInt(row, "rewardtype1") == 3 ? std::stoll(cell.substr(cell.find('#') + 1)) : 0;
    EXPECT_EQ(player.balance(kDiamonds), diamonds - shownPrice + won) << "pull " << pull;
    shownPrice = json::getInt(reply, "cost", -1);
    EXPECT_EQ(shownPrice, 50);
  }
  EXPECT_GT(prizes.size(), 3u) << "the prizes are drawn, not one fixed prize";
}

// Stone cutting: the held jade stone is cut for nothing; then the gold ore at x10 costs ten
// times its 1,000 diamonds and yields ten times its amount; with no cut left a cut is refused.
TEST(ServerRules, AStoneCutCostsWhatItsPanelShows) {
  PlayerState player;
  const Value opened = ask(player, "/game/openCutJade");
  EXPECT_EQ(json::getInt(opened, "surplusGoldBuyCount"), 2);
  EXPECT_EQ(json::member(opened, "data"), Value::array({{{"_type", 101}, {"count", 1}}}));
  struct Cut {
    const char* what;
    const char* type;
    const char* rate;
    long long cost;
    int code;         // what the yield pays into
    long long yield;  // CutFeicui `sold` (every amount 100,000) times the multiplier
  };
  const Cut cuts[] = {
      {"the held jade stone", "101", "1", 0, kJade, 100000},
      {"the gold ore at x10", "102", "2", 10000, kGold, 1000000},
  };
  int left = 2;
  for (const auto& c : cuts) {
    const long long diamonds = player.balance(kDiamonds), before = player.balance(c.code);
    const Value reply = ask(player, "/game/okeyCutJade", {{"_type", c.type}, {"rate", c.rate}});
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << c.what << ": " << reply.dump();
    EXPECT_EQ(player.balance(kDiamonds), diamonds - c.cost) << c.what;
    EXPECT_EQ(json::getInt(reply, "soldPrice"), c.yield) << c.what;
    EXPECT_EQ(player.balance(c.code), before + c.yield) << c.what;
    EXPECT_EQ(propertyIn(reply, c.code), before + c.yield) << c.what;
    EXPECT_EQ(json::getInt(reply, "surplusGoldBuyCount"), --left) << c.what;
    EXPECT_EQ(json::getInt(reply, "count"), 0) << c.what << ": no stone of the type held";
  }
  EXPECT_TRUE(refused(ask(player, "/game/okeyCutJade", {{"_type", "102"}, {"rate", "1"}})));
}

// The limited-hero wheel: a spin costs the 200 diamonds the page shows (ten for nine), adds to
// the spins, pays the slot drawn from TimeHeroTurnLayerItem; a spin reward row opens at its
// `times` and is paid once.
TEST(ServerRules, AWheelSpinCostsItsPriceAndCountsOneSpin) {
  PlayerState player, twin;
  const Value wheel = ask(player, recruit::kWheelPath);
  EXPECT_EQ(json::getInt(wheel, "turnCount"), 8);
  ASSERT_EQ(json::member(wheel, "turnList").size(), 8u);
  EXPECT_EQ(json::getInt(wheel["turnList"][0], "costItemCount"), 200);
  ASSERT_EQ(json::member(wheel, "rewardList").size(), 6u);
  EXPECT_EQ(json::getInt(wheel["rewardList"][0], "state"), 0) << "10 spins needed";
  for (const auto& [times, cost, count] : {std::tuple{1, 200, 9}, {10, 1800, 19}}) {
    const long long diamonds = player.balance(kDiamonds);
    const Value spin = ask(player, recruit::kSpinPath, {{"sum", std::to_string(times)}});
    ASSERT_EQ(json::getInt(spin, "result", -1), 0) << spin.dump();
    EXPECT_EQ(spin, ask(twin, recruit::kSpinPath, {{"sum", std::to_string(times)}})) << "one seed";
    EXPECT_EQ(player.balance(kDiamonds), diamonds - cost);
    EXPECT_EQ(json::getInt(spin, "ingot"), diamonds - cost);
    EXPECT_EQ(json::getInt(spin, "turnCount"), count) << "one count a spin";
    EXPECT_EQ(json::member(spin, "configs").size(), static_cast<std::size_t>(times));
    const long long slot = json::getInt(spin, "index");
    ASSERT_TRUE(slot >= 0 && slot < 8);
    const Value& prize = wheel["turnList"][static_cast<std::size_t>(slot)];
    EXPECT_EQ(json::getInt(spin["configs"].back(), "rewardId"), json::getInt(prize, "itemId"));
  }
  EXPECT_EQ(json::getInt(ask(player, recruit::kWheelPath)["rewardList"][0], "state"), 1);
  EXPECT_EQ(json::getInt(ask(player, recruit::kClaimPath, {{"configId", "1"}}), "result", -1), 0);
  EXPECT_EQ(player.itemCount(3130041), 1) << "row 1's reward";
  EXPECT_TRUE(refused(ask(player, recruit::kClaimPath, {{"configId", "1"}})));
  EXPECT_TRUE(refused(ask(player, recruit::kClaimPath, {{"configId", "2"}}))) << "20 spins needed";
}

// The check-in: today is signed once for its day's reward; a missed day is made up for the cost
// the page shows, which then rises; the last missed day made up completes the month and pays
// the full-attendance reward once; the tab's fetch shows every day as signed afterwards.
TEST(ServerRules, ACheckInSignsEachDayOnceAndMakeUpsCostWhatThePageShows) {
  PlayerState player;
  auto status = [&](int day) -> long long {
    const Value month = ask(player, "/game/getCheckInDailyList");
    for (const auto& d : json::member(month, "list_everyday")) {
      if (json::getInt(d, "day") == day) return json::getInt(d, "status");
    }
    return -1LL;
  };
  const Value month = ask(player, "/game/getCheckInDailyList");
  ASSERT_EQ(json::getInt(month, "cost"), 50);
  ASSERT_EQ(status(27), 3);
  ASSERT_EQ(player.claimFlags()[PlayerState::kCheckInClaimFlag - 1], 1);
  // Day 27 lists 50 of item 2008, day 5 20,000 gold, day 12 100 diamonds.
  const long long items = player.itemCount(2008);
  Value today = ask(player, "/game/doCheckInDaily", {{"day", "27"}});
  ASSERT_EQ(json::getInt(today, "result", -1), 0) << today.dump();
  EXPECT_EQ(player.itemCount(2008), items + 50);
  EXPECT_EQ(status(27), 1);
  EXPECT_EQ(player.claimFlags()[PlayerState::kCheckInClaimFlag - 1], 0);
  EXPECT_TRUE(refused(ask(player, "/game/doCheckInDaily", {{"day", "27"}}))) << "signed twice";
  EXPECT_TRUE(refused(ask(player, "/game/doCheckInDaily", {{"day", "28"}}))) << "tomorrow";
  EXPECT_TRUE(refused(ask(player, "/game/doCheckInDaily", {{"day", "5"}})))
      << "a missed day without make-up";

  long long diamonds = player.balance(kDiamonds), gold = player.balance(kGold);
  Value made = ask(player, "/game/doCheckInDaily", {{"day", "5"}, {"replenish", "1"}});
  ASSERT_EQ(json::getInt(made, "result", -1), 0) << made.dump();
  EXPECT_EQ(player.balance(kDiamonds), diamonds - 50);
  EXPECT_EQ(player.balance(kGold), gold + 20000) << "day 5's gold";
  EXPECT_EQ(json::getInt(made, "cost"), 60);
  EXPECT_FALSE(json::member(made, "isallduty").get<bool>());

  diamonds = player.balance(kDiamonds);
  const long long fullItems = player.itemCount(2008);
  made = ask(player, "/game/doCheckInDaily", {{"day", "12"}, {"replenish", "1"}});
  ASSERT_EQ(json::getInt(made, "result", -1), 0) << made.dump();
  EXPECT_EQ(player.balance(kDiamonds), diamonds - 60 + 100)
      << "the make-up, then day 12's diamonds";
  EXPECT_TRUE(json::member(made, "isallduty").get<bool>());
  EXPECT_EQ(player.itemCount(2008), fullItems + 500) << "the full attendance's 500 of 2008";
  EXPECT_EQ(player.stacksOf(2008), 1);
  EXPECT_EQ(json::getInt(made, "checked_days"), 27);
}

// The wish page: a wish costs a point and a wish of the day and stands at the end of the board;
// the claim pays every wished row, the wish just made too, once.
TEST(ServerRules, AWishClaimPaysEveryWishedRowIncludingTheLastOne) {
  PlayerState player;
  const Value state = ask(player, "/game/wishState");
  ASSERT_EQ(json::member(state, "list"), Value::array({4, 1, 4, 1}));
  const Value wished = ask(player, "/game/makeWish", {{"day", "1"}, {"index", "3"}});
  ASSERT_EQ(json::getInt(wished, "result", -1), 0) << wished.dump();
  EXPECT_EQ(json::member(wished, "list"), Value::array({4, 1, 4, 1, 3}));
  EXPECT_EQ(json::getInt(wished, "curWishPoint"), 2);
  EXPECT_EQ(json::getInt(wished, "canWishCount"), 1);
  EXPECT_TRUE(refused(ask(player, "/game/makeWish", {{"day", "2"}, {"index", "1"}})))
      << "another day's slot";
  const long long gold = player.balance(kGold), diamonds = player.balance(kDiamonds);
  const long long stones = player.itemCount(2251);
  ASSERT_EQ(json::getInt(ask(player, "/game/wishReward"), "result", -1), 0);
  EXPECT_EQ(player.balance(kGold), gold + 2 * 30000) << "row 1 wished twice";
  EXPECT_EQ(player.itemCount(2251), stones + 2 * 30) << "row 4 wished twice";
  EXPECT_EQ(player.balance(kDiamonds), diamonds + 500) << "row 3, the wish just made";
  EXPECT_TRUE(refused(ask(player, "/game/wishReward"))) << "the board is empty";
  EXPECT_EQ(json::getInt(ask(player, "/game/wishState"), "state"), 0);
}

// Payments: a money pack's product buys the pack (no diamonds), its claim pays the pack's
// contents once a day; a diamond product pays its diamonds with the payment's "payFinish?",
// doubled on the first recharge; a diamond pack costs its price once.
TEST(ServerRules, APaymentBuysWhatItsProductNames) {
  PlayerState player;
  auto pack = [&](int id) {
    const Value list = ask(player, "/game/powerGiftList");
    for (const auto& entry : json::member(list, "list")) {
      if (json::getInt(entry, "configId") == id) return entry;
    }
    return Value();
  };
  ASSERT_EQ(json::getInt(pack(6), "buyState"), 1) << "the 168-yuan gold pack is for sale";
  const long long diamonds = player.balance(kDiamonds), gold = player.balance(kGold);
  ask(player, "/game/desktopRecharge", {{"orderJson", R"({"configId":22})"}, {"amount", "168"}});
  const Value finished = ask(player, "/game/payFinish");
  EXPECT_EQ(player.balance(kDiamonds), diamonds) << "a pack, not diamonds";
  EXPECT_EQ(propertyIn(finished, kDiamonds), diamonds);
  EXPECT_EQ(json::getInt(pack(6), "buyState"), 0) << "bought";
  EXPECT_EQ(json::getInt(pack(6), "rewardState"), 1);
  ASSERT_EQ(json::getInt(ask(player, "/game/powerGiftReward", {{"configId", "6"}}), "result", -1),
            0);
  EXPECT_EQ(player.balance(kGold), gold + 5000000) << "TeGift 6: 5,000,000 gold";
  EXPECT_TRUE(refused(ask(player, "/game/powerGiftReward", {{"configId", "6"}}))) << "once a day";
  EXPECT_TRUE(refused(ask(player, "/game/buyPowerGift", {{"configId", "6"}}))) << "bought already";
  EXPECT_TRUE(refused(ask(player, "/game/buyPowerGift", {{"configId", "7"}})))
      << "bought by a payment";

  ASSERT_EQ(json::getInt(ask(player, "/game/buyPowerGift", {{"configId", "1"}}), "result", -1), 0);
  EXPECT_EQ(player.balance(kDiamonds), diamonds - 1) << "pack 1's one diamond";
  EXPECT_TRUE(refused(ask(player, "/game/buyPowerGift", {{"configId", "1"}})));

  PlayerState fresh(Player::New);  // 30 diamonds, no recharge yet
  ask(fresh, "/game/desktopRecharge", {{"orderJson", R"({"configId":1})"}, {"amount", "6"}});
  EXPECT_EQ(fresh.balance(kDiamonds), 30) << "paid with the payment's finish";
  const Value first = ask(fresh, "/game/payFinish");
  EXPECT_EQ(fresh.balance(kDiamonds), 30 + 6000 + 6000)
      << "the 6,000 diamonds, doubled the first time";
  EXPECT_EQ(propertyIn(first, PropertyId::FIRST_PAY_STATE), 1);
}

// The Nian beast: the free challenge costs nothing, the next one the 20 the page shows, ten the
// 180; each challenge is a kill, so the count, the kills and the rank move.
TEST(ServerRules, ANianChallengeCountsItsKillsAndCostsThePriceShown) {
  PlayerState player;
  Value info = ask(player, "/game/yearBeastInfo");
  ASSERT_EQ(json::getInt(info, "surplusCount"), 1);
  ASSERT_EQ(json::getInt(info, "mykillSum"), 3);
  EXPECT_EQ(json::getInt(info, "myRank"), 5) << "behind the four ranked";
  struct Step {
    const char* count;
    long long cost;
    long long kills;
    long long free;
  };
  for (const auto& step : {Step{"1", 0, 4, 0}, Step{"1", 20, 5, 0}, Step{"10", 180, 15, 0}}) {
    const long long diamonds = player.balance(kDiamonds), gold = player.balance(kGold);
    const long long stones = player.itemCount(2009);
    const long long times = std::stoll(step.count);
    ASSERT_EQ(json::getInt(ask(player, "/game/challengeYearBeast", {{"count", step.count}}),
                           "result", -1),
              0);
    EXPECT_EQ(player.balance(kDiamonds), diamonds - step.cost) << step.kills;
    EXPECT_EQ(player.balance(kGold), gold + 2000 * times);
    EXPECT_EQ(player.itemCount(2009), stones + 4 * times);
    info = ask(player, "/game/yearBeastInfo");
    EXPECT_EQ(json::getInt(info, "mykillSum"), step.kills);
    EXPECT_EQ(json::getInt(info, "surplusCount"), step.free);
  }
  EXPECT_EQ(json::getInt(info, "myRank"), 4) << "ahead of 玄武's 7 kills";
}

// The slot machines: one digit a day, kept on reopening; the claim pays the drawn number once.
TEST(ServerRules, ASlotKeepsItsDigitsAndPaysTheDrawnNumberOnce) {
  PlayerState player;
  Value window = ask(player, "/game/yaoGoldWindow");
  ASSERT_EQ(json::getInt(window, "yaoState"), 1);
  const Value spin = ask(player, "/game/yaoGold");
  ASSERT_EQ(json::getInt(spin, "result", -1), 0) << spin.dump();
  const long long digit = json::toInteger<long long>(spin["list"][3]).value_or(-1);
  EXPECT_TRUE(digit >= 0 && digit <= 9);
  window = ask(player, "/game/yaoGoldWindow");
  EXPECT_EQ(json::member(window, "list"), json::member(spin, "list")) << "spun, also on reopening";
  EXPECT_EQ(json::getInt(window, "yaoState"), 0) << "no second spin today";
  EXPECT_TRUE(refused(ask(player, "/game/yaoGold")));
  EXPECT_TRUE(refused(ask(player, "/game/yaoGoldReward"))) << "three digits to come";

  const long long gold = player.balance(kGold), jade = player.balance(kJade);
  const Value last = ask(player, "/game/yaoSilver");
  ASSERT_EQ(json::getInt(last, "finishState", -1), 0) << "the gold slot's last digit";
  EXPECT_EQ(json::getInt(ask(player, "/game/yaoSilverWindow"), "rewardState"), 1);
  const Value paid = ask(player, "/game/yaoSilverReward");
  const long long number = 3141520 + json::toInteger<long long>(last["list"][6]).value_or(-1);
  EXPECT_EQ(player.balance(kGold), gold + number);
  EXPECT_EQ(player.balance(kJade), jade + number / 10);
  EXPECT_EQ(json::getInt(paid, "gold"), gold + number);
  EXPECT_TRUE(refused(ask(player, "/game/yaoSilverReward"))) << "claimed once";
  EXPECT_EQ(json::getInt(ask(player, "/game/yaoSilverWindow"), "rewardState"), 2);
}

// A hero draw's cards come from RecruitInfoList: each card is a row's hero or 5 to 10 of the
// row's chips; a hero already owned comes as fragments; one seed draws one sequence of cards.
TEST(ServerRules, HeroDrawCardsComeFromTheRecruitTable) {
  PlayerState player, twin;
  const Value& rows = devserver::ServerTables::get().rows("RecruitInfoList");
  std::set<long long> heroes, chips;
  for (const auto& row : rows) {
    heroes.insert(json::getInt(row, "get"));
    chips.insert(json::getInt(row, "get2"));
  }
  int newHeroes = 0, chipCards = 0;
  for (int draw = 0; draw < 3; ++draw) {
    const Value reply = ask(player, recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "10"}},
                            recruit::kHeroDrawTenReply);
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << reply.dump();
    EXPECT_EQ(reply, ask(twin, recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "10"}},
                         recruit::kHeroDrawTenReply))
        << "one seed";
    const Value& cards = json::member(reply, "resultList");
    ASSERT_EQ(cards.size(), 10u);
    for (const auto& card : cards) {
      const long long type = json::getInt(card, "showType");
      if (type == 1) {
        ++newHeroes;
        EXPECT_TRUE(heroes.count(json::getInt(card, "petId"))) << card.dump();
        EXPECT_TRUE(player.owns(static_cast<int>(json::getInt(card, "petId"))));
      } else if (type == 3) {
        ++chipCards;
        EXPECT_TRUE(chips.count(json::getInt(card, "itemId"))) << card.dump();
        EXPECT_GE(json::getInt(card, "itemCount"), 5);
        EXPECT_LE(json::getInt(card, "itemCount"), 10);
      } else {
        EXPECT_EQ(type, 2) << "an owned hero as fragments: " << card.dump();
      }
    }
  }
  EXPECT_GT(newHeroes + chipCards, 0);
  EXPECT_GT(chipCards, 0) << "most cards are chips at the table's 10-20 % hero chances";
}

// The new player's first hero draw is the tutorial's free one ("恭喜主公获得新英雄！"), and the
// tutorial's next stage fields the hero it gives: whichever starter was picked, it is the hero of
// the draw table's first row (极地企鹅), granted whole (no chips), free, and the next login lists
// it beside the starter.
TEST(ServerRules, TheTutorialsFreeDrawGrantsANewHero) {
  std::set<long long> tableHeroes;
  for (const auto& row : devserver::ServerTables::get().rows("RecruitInfoList"))
    tableHeroes.insert(json::getInt(row, "get"));
  for (int starter : {8, 37, 17}) {
    PlayerState player(Player::New);
    ask(player, gameloop::kStarterPickPath, {{"petId", std::to_string(starter)}});
    const Value reply = ask(player, recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "1"}},
                            recruit::kHeroDrawOneReply);
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << reply.dump();
    EXPECT_EQ(json::getInt(reply, "ingot"), player.balance(kDiamonds)) << "free";
    const Value& cards = json::member(reply, "resultList");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(json::getInt(cards[0], "showType"), 1) << cards[0].dump();
    const long long hero = json::getInt(cards[0], "petId");
    EXPECT_EQ(hero, 21);
    EXPECT_TRUE(tableHeroes.count(hero)) << hero;
    EXPECT_TRUE(player.owns(static_cast<int>(hero)));
    EXPECT_TRUE(json::member(reply, "bagItems").empty()) << reply.dump();
    const Value login = ask(player, gameloop::kLoginPath, {}, gameloop::kLoginReply);
    std::set<long long> listed;
    for (const auto& pet : json::member(login, "pets")) listed.insert(json::getInt(pet, "id"));
    EXPECT_EQ(listed, (std::set<long long>{starter, hero}));
  }
}

// The login says whether each kind's free draw waits: the new player's first draws are free,
// and the free draw taken starts its countdown.
TEST(ServerRules, TheLoginSaysWhetherAFreeDrawWaits) {
  PlayerState player(Player::New);
  const auto waiting = [&](const char* key) {
    return json::getInt(ask(player, gameloop::kLoginPath, {}, gameloop::kLoginReply), key, -1);
  };
  EXPECT_EQ(waiting("recruitPetState"), 1);
  EXPECT_EQ(waiting("recruitItemState"), 1);
  ask(player, recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "1"}}, recruit::kHeroDrawOneReply);
  EXPECT_EQ(waiting("recruitPetState"), 0) << "the free hero draw taken";
  EXPECT_EQ(waiting("recruitItemState"), 1);
}

// A hero the player gains comes with its experience and the full level's figure the hero screen
// shows it against, so it never reads "0/0".
TEST(ServerRules, AHeroGainedComesWithItsExperienceCap) {
  const struct {
    const char* what;
    Player player;
    std::string path;
    std::vector<std::pair<std::string, std::string>> params;
    std::string fixture;
    const char* key;  // the reply's hero or list of heroes
  } cases[] = {
      {"the tutorial's draw",
       Player::New,
       recruit::kDrawPath,
       {{"recruitType", "1"}, {"sum", "1"}},
       recruit::kHeroDrawOneReply,
       "addPets"},
      {"a ten-draw",
       Player::Returning,
       recruit::kDrawPath,
       {{"recruitType", "1"}, {"sum", "10"}},
       recruit::kHeroDrawTenReply,
       "addPets"},
      {"the starter pick",
       Player::New,
       gameloop::kStarterPickPath,
       {{"petId", "37"}},
       R"({"result":0})",
       "addPet"},
      {"the limited-time offer",
       Player::Returning,
       recruit::kOfferBuyPath,
       {{"configId", "7"}},
       recruit::kOfferBuyReply,
       "petInfo"},
  };
  for (const auto& c : cases) {
    PlayerState player(c.player);
    const Value reply = ask(player, c.path, c.params, c.fixture);
    const Value& gained = json::member(reply, c.key);
    const Value heroes = gained.is_array() ? gained : Value::array({gained});
    ASSERT_FALSE(heroes.empty()) << c.what << ": " << reply.dump();
    for (const auto& pet : heroes) {
      const int level = static_cast<int>(json::getInt(pet, "level", 1));
      EXPECT_GT(json::getInt(pet, "maxexp"), 0) << c.what << ": " << pet.dump();
      EXPECT_EQ(json::getInt(pet, "maxexp"), devserver::levels::heroNeed(level)) << c.what;
      EXPECT_TRUE(json::has(pet, "curexp")) << c.what;
    }
  }
}

// The card flip: the due free flip gives the touched card of three dealt from its TimeReward row
// and starts the next wait; the other cards cost 100 x (paid flips + 1); a card is taken once;
// the cumulative rows pay once the flips reach them.
TEST(ServerRules, ACardFlipGivesItsCardAndEachCardIsTakenOnce) {
  PlayerState player;
  auto now = PlayerState::Clock::now();  // the login's free flip is due from here on
  player.setClock([&now] { return now; });
  constexpr int kOnline = PlayerState::kOnlineClaimFlag - 1;
  const Value record = ask(player, "/game/timeRewardRecord");
  ASSERT_EQ(json::getInt(record, "surplusTime", -2), 0) << "a free flip is due";
  EXPECT_EQ(player.claimFlags()[kOnline], 1) << "the flip due lights the flag";
  ASSERT_EQ(json::getInt(record, "totalChouPai"), 1);
  auto paysCard = [&](const Value& reply, std::size_t card, long long cost) {
    const Value& entry = json::member(reply, "rewardList")[card];
    const int code = static_cast<int>(json::getInt(entry, "rewardType"));
    return std::tuple{code, json::getInt(entry, "rewardId"), json::getInt(entry, "rewardSum"),
                      cost};
  };
  long long paid = 0;
  for (const auto& [index, cost] : {std::pair{2, 0}, {1, 100}, {3, 200}}) {
    const long long diamonds = player.balance(kDiamonds);
    const Value reply = ask(player, "/game/timeReward", {{"index", std::to_string(index)}});
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << index << ": " << reply.dump();
    ASSERT_EQ(json::member(reply, "rewardList").size(), 3u);
    const auto [code, id, amount, price] = paysCard(reply, index - 1, cost);
    EXPECT_EQ(json::getInt(json::member(reply, "rewardList")[index - 1], "state"), 1);
    EXPECT_EQ(json::getString(reply, "curReward"),
              std::to_string(code) + "," + std::to_string(id) + "," + std::to_string(amount));
    const long long won = code == 3 ? amount : 0;
    EXPECT_EQ(player.balance(kDiamonds), diamonds - price + won) << "card " << index;
    if (cost > 0) ++paid;
    EXPECT_EQ(json::getInt(reply, "ingotChouPai"), paid);
    EXPECT_EQ(json::getInt(reply, "surplusTime"), 300) << "the next free flip in 5 minutes";
  }
  EXPECT_TRUE(refused(ask(player, "/game/timeReward", {{"index", "1"}}))) << "taken";
  EXPECT_EQ(player.claimFlags()[kOnline], 1) << "four flips made: the 4-flip row";
  const long long diamonds = player.balance(kDiamonds);
  EXPECT_EQ(json::getInt(ask(player, "/game/chouPaiReward", {{"count", "4"}}), "number"), 4);
  EXPECT_EQ(player.balance(kDiamonds), diamonds + 300) << "the 4-flip row's 300 diamonds";
  EXPECT_TRUE(refused(ask(player, "/game/chouPaiReward", {{"count", "4"}})));
  EXPECT_TRUE(refused(ask(player, "/game/chouPaiReward", {{"count", "8"}})));
  EXPECT_EQ(player.claimFlags()[kOnline], 0) << "nothing due until the next free flip";
  now += std::chrono::minutes(5);
  EXPECT_EQ(player.claimFlags()[kOnline], 1);
  EXPECT_EQ(json::getInt(ask(player, "/game/timeRewardRecord"), "surplusTime", -2), 0);
  EXPECT_EQ(json::getInt(ask(player, "/game/timeReward", {{"index", "1"}}), "result", -1), 0)
      << "the next free flip deals again";
}

// One-key strengthen takes for each level a piece is raised the gold ItemEquipUp gives it (the
// sum the cost dialog shows) and raises no piece past the player's level; a hero without pieces
// is refused.
TEST(ServerRules, OneKeyStrengthenTakesWhatTheRaisedLevelsCost) {
  PlayerState player;
  const Value& up = devserver::ServerTables::get().rows("ItemEquipUp");
  // Hero 49 wears six pieces of quality 6 at strengthening level 10.
  const long long gold = player.balance(kGold);
  const Value reply =
      ask(player, hero::kOneKeyStrengthPath, {{"petId", "49"}}, hero::kOneKeyStrengthReply);
  ASSERT_EQ(json::getInt(reply, "result", -1), 0) << reply.dump();
  const Value& pieces = json::member(reply, "items");
  ASSERT_EQ(pieces.size(), 6u);
  long long cost = 0;
  for (const auto& piece : pieces) {
    const long long level = json::getInt(piece, "strengLevel");
    EXPECT_GT(level, 10);
    EXPECT_LE(level, 50) << "not past the player's level";
    for (long long l = 11; l <= level; ++l) {
      cost += json::getInt(up[static_cast<std::size_t>(l - 1)], "consume6");
    }
  }
  EXPECT_EQ(gold - player.balance(kGold), cost);
  EXPECT_EQ(json::getInt(reply, "gold"), player.balance(kGold));
  EXPECT_GE(player.balance(kGold), 0);
  EXPECT_TRUE(refused(
      ask(player, hero::kOneKeyStrengthPath, {{"petId", "99"}}, hero::kOneKeyStrengthReply)))
      << "a hero without pieces";
}

// The lucky wheel: eight prize rows drawn from LuckTurnTable, one per group; a spin costs the
// 10 lucky coins shown and collects its slot's star; no refresh while a star is collected; the
// claim pays the uncovered rows times the spin's multiplier and puts the stars back.
TEST(ServerRules, ALuckyWheelSpinCollectsAStarAndTheClaimPaysTheRowsUncovered) {
  PlayerState player;
  constexpr int kCoins = PropertyId::LUCKY_MONEY;
  const Value window = ask(player, "/game/turnTableWindow");
  const Value& rows = json::member(window, "rewardList");
  ASSERT_EQ(rows.size(), 8u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(json::getInt(rows[i], "groupId"), static_cast<long long>(i + 1));
  }
  EXPECT_EQ(json::getInt(window, "luckMoney"), 90);
  ASSERT_EQ(json::getInt(ask(player, "/game/refreshTurnTable"), "surplusCount"), 1)
      << "a free refresh used";
  const Value grid = ask(player, "/game/turnTableWindow");
  std::set<long long> slots;
  for (int spin = 0; spin < 3; ++spin) {
    const long long coins = player.balance(kCoins);
    const Value reply = ask(player, "/game/yaoTurnTable", {{"rate", "2"}});  // x10
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << reply.dump();
    EXPECT_EQ(player.balance(kCoins), coins - 10);
    EXPECT_EQ(json::getInt(reply, "luckMoney"), coins - 10);
    slots.insert(json::getInt(reply, "curIndex"));
  }
  EXPECT_TRUE(refused(ask(player, "/game/refreshTurnTable"))) << "stars collected";
  const long long stars = static_cast<long long>(slots.size());
  long long gold = 0, diamonds = 0;
  for (long long i = 0; i < stars; ++i) {
    const Value& row = json::member(grid, "rewardList")[static_cast<std::size_t>(i)];
    const long long amount = json::getInt(row, "rewardCount") * 10;
    if (json::getInt(row, "rewardType") == 2) gold += amount;
    if (json::getInt(row, "rewardType") == 3) diamonds += amount;
  }
  const long long goldBefore = player.balance(kGold), diamondsBefore = player.balance(kDiamonds);
  ASSERT_EQ(json::getInt(ask(player, "/game/turnTableReward"), "result", -1), 0);
  EXPECT_EQ(player.balance(kGold), goldBefore + gold);
  EXPECT_EQ(player.balance(kDiamonds), diamondsBefore + diamonds);
  const Value after = ask(player, "/game/turnTableWindow");
  EXPECT_EQ(json::member(after, "starList"), Value::array({1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(json::getInt(after, "rate"), 1);
}

// A fixture reply's stack of an item the player already holds grows the player's stack.
TEST(ServerRules, AnItemPaidTwiceStaysOneStack) {
  PlayerState player;
  ask(player, "/game/singlePayReward", {{"configId", "1"}});  // 300 of item 2008
  ASSERT_EQ(player.itemCount(2008), 300);
  // A fixture reply names 60 of 2008 on a stack id of its own.
  const Value reply = ask(player, "/game/aFixtureReply", {},
                          R"({"result":0,"items":[{"dbId":311,"itemId":2008,"count":60}]})");
  EXPECT_EQ(player.itemCount(2008), 360);
  EXPECT_EQ(player.stacksOf(2008), 1);
  ASSERT_EQ(json::member(reply, "items").size(), 1u);
  EXPECT_EQ(json::getInt(reply["items"][0], "count"), 360) << "the reply names the one stack";
  EXPECT_NE(json::getInt(reply["items"][0], "dbId"), 311);
}

// An item used on the player pays its ItemInfoList `effectvalue` for each unit used into the
// balance its `effecttype` names (what the page's toast counts) and takes the units from its
// stack; more than the stack holds, or an item not held, is refused and pays nothing.
TEST(ServerRules, AnItemUsedPaysItsEffectValueForEachUnit) {
  const struct {
    const char* item;
    int code;
    long long units, each, held;
  } cases[] = {
      {"2006", kGold, 2, 50000, 2},  // the big gold pouch
      {"2005", kGold, 1, 5000, 3},   // the small one
  };
  for (const auto& c : cases) {
    PlayerState player;
    const long long before = player.balance(c.code);
    ASSERT_EQ(player.itemCount(std::stoll(c.item)), c.held) << c.item;
    const Value reply = ask(player, "/game/useItem",
                            {{"itemId", c.item}, {"param", std::to_string(c.units)},
                             {"charType", "0"}});
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << c.item << ": " << reply.dump();
    EXPECT_EQ(player.balance(c.code), before + c.units * c.each) << c.item;
    EXPECT_EQ(propertyIn(reply, c.code), before + c.units * c.each) << c.item;
    EXPECT_EQ(player.itemCount(std::stoll(c.item)), c.held - c.units) << c.item;
    ASSERT_EQ(json::member(reply, "items").size(), 1u) << c.item;
    EXPECT_EQ(json::getInt(reply["items"][0], "count"), c.held - c.units) << c.item;
  }
  PlayerState player;
  const long long gold = player.balance(kGold);
  EXPECT_TRUE(refused(ask(player, "/game/useItem", {{"itemId", "2005"}, {"param", "4"}})))
      << "three held";
  EXPECT_TRUE(refused(ask(player, "/game/useItem", {{"itemId", "2005"}, {"param", "0"}})));
  ask(player, "/game/useItem", {{"itemId", "2006"}, {"param", "2"}});
  EXPECT_TRUE(refused(ask(player, "/game/useItem", {{"itemId", "2006"}, {"param", "1"}})))
      << "used up";
  EXPECT_EQ(player.balance(kGold), gold + 100000);
}

// A star-up takes what the star-up panel prices the next star at (HeroStarupList: hero 37's
// second star 40 shards and 20000 jade) and raises the hero's star and power; a step that is not
// the path's (a star-5 hero's next step is an evolution), that the player cannot pay or of a
// hero not owned is refused and costs nothing.
TEST(ServerRules, AStarUpCostsTheShardsAndJadeOfTheNextStar) {
  PlayerState player;
  const long long jade = player.balance(kJade);
  ASSERT_EQ(player.itemCount(1037), 40);
  const Value reply = ask(player, hero::kStarUpPath, {{"petId", "37"}});
  ASSERT_EQ(json::getInt(reply, "result", -1), 0) << reply.dump();
  EXPECT_EQ(player.balance(kJade), jade - 20000);
  EXPECT_EQ(json::getInt(reply, "feicui"), jade - 20000);
  EXPECT_EQ(player.itemCount(1037), 0);
  // The star, the power and the attributes at the new star (hero 37 is at level 35).
  Value values = Value::array({"415,2", "407,4350"});
  for (const auto& [code, value] : devserver::levels::heroAttributes(37, 2, 35, 2)) {
    values.push_back(std::to_string(code) + "," + std::to_string(value));
  }
  EXPECT_EQ(json::member(reply, "petProperty"), values);
  ASSERT_EQ(json::member(reply, "items").size(), 1u);
  EXPECT_EQ(json::getInt(reply["items"][0], "itemId"), 1037);
  EXPECT_EQ(json::getInt(reply["items"][0], "count"), 0);

  const struct {
    const char* what;
    const char* path;
    const char* hero;
  } refusals[] = {
      {"the third star's 60 shards are not held", hero::kStarUpPath, "37"},
      {"a star-2 hero does not evolve", hero::kReHandlingPath, "37"},
      {"a star-5 hero's next step is its evolution", hero::kStarUpPath, "49"},
      {"the evolution's 20,000,000 jade is not held", hero::kReHandlingPath, "49"},
      {"a hero not owned", hero::kStarUpPath, "999"},
      {"no hero named", hero::kStarUpPath, ""},
  };
  for (const auto& r : refusals) {
    EXPECT_TRUE(refused(ask(player, r.path, {{"petId", r.hero}}))) << r.what;
    EXPECT_EQ(player.balance(kJade), jade - 20000) << r.what;
  }
}

// The validation judges the record: a lost battle stays lost (also one the record calls won
// with every hero dead), stars come from the heroes lost, a win pays the stage's gold and its
// experience (the first clear's on the first win of a stage, the usual one after).
TEST(ServerRules, TheValidationJudgesTheRecordItIsSent) {
  constexpr int kExp = PropertyId::EXP;
  struct Case {
    const char* what;
    int result;
    std::vector<double> hpEnd;
    BattleType type;
    int fightResult, star;
    // StageInfoList `gold` and `firstexperience` of stage 27 (not yet won); EliteStageInfoList
    // `gold` and `experience` of stage 1 (won before).
    long long gold, exp;
    std::int64_t stage = 27;
  };
  const Case cases[] = {
      {"won, none lost", BATTLE_RESULT::WIN, {900, 800, 10}, BattleType::PVE, 1, 3, 2300, 1020},
      {"won, two lost", BATTLE_RESULT::WIN, {900, 0, 0}, BattleType::PVE, 1, 1, 2300, 1020},
      {"won, one lost", BATTLE_RESULT::WIN, {900, 0, 5}, BattleType::PVE, 1, 2, 2300, 1020},
      {"lost", BATTLE_RESULT::FAIL, {0, 0, 0}, BattleType::PVE, 0, 0, 0, 0},
      {"called won, all dead", BATTLE_RESULT::WIN, {0, 0, 0}, BattleType::PVE, 0, 0, 0, 0},
      {"time ran out", BATTLE_RESULT::TIMEOUT, {900}, BattleType::PVE, 0, 0, 0, 0},
      {"elite won", BATTLE_RESULT::WIN, {900}, BattleType::ELITE_PVE, 1, 3, 2000, 100, 1},
  };
  for (const auto& c : cases) {
    PlayerState player;
    const long long gold = player.balance(kGold), exp = player.balance(kExp);
    const Value reply = ask(player, "/game/fightValidation",
                            {{"battleResult", battleRecord(c.result, c.hpEnd, c.stage, c.type)}});
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << c.what << ": " << reply.dump();
    EXPECT_EQ(json::getInt(reply, "fightResult", -1), c.fightResult) << c.what;
    EXPECT_EQ(json::getInt(reply, "star", -1), c.star) << c.what;
    EXPECT_EQ(player.balance(kGold), gold + c.gold) << c.what;
    EXPECT_EQ(player.balance(kExp), exp + c.exp) << c.what;
    if (c.gold) {
      EXPECT_EQ(propertyIn(reply, kGold), gold + c.gold) << c.what;
    }
    if (c.exp) {
      EXPECT_EQ(propertyIn(reply, kExp), exp + c.exp) << c.what;
    }
    if (!c.gold) {
      EXPECT_TRUE(json::member(reply, "reward").empty()) << c.what;
    }
  }
  {
    // The first clear's experience is paid once: a lost battle clears nothing, the second win
    // of the stage pays its usual `experience` (102).
    PlayerState player;
    const long long exp = player.balance(kExp);
    ask(player, "/game/fightValidation",
        {{"battleResult", battleRecord(BATTLE_RESULT::FAIL, {0}, 27)}});
    ask(player, "/game/fightValidation",
        {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900}, 27)}});
    EXPECT_EQ(player.balance(kExp), exp + 1020);
    ask(player, "/game/fightValidation",
        {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900}, 27)}});
    EXPECT_EQ(player.balance(kExp), exp + 1020 + 102);
  }
  PlayerState player;
  EXPECT_TRUE(refused(ask(player, "/game/fightValidation", {{"battleResult", "not a record"}})));
  EXPECT_TRUE(refused(ask(player, "/game/fightValidation",
                          {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900}, 99999)}})));
}

// Experience raises a level for each full level's HeroExpList figure, up to the cap the tables
// set; at the cap it stops at the full level's figure.
TEST(ServerRules, ExperienceRaisesLevelsUpToTheCap) {
  namespace levels = devserver::levels;
  struct Case {
    const char* what;
    levels::Progress from;
    long long gained;
    int cap;
    bool hero;
    levels::Progress to;
  };
  const int top = levels::topLevel();
  const Case cases[] = {
      {"nothing gained", {3, 20}, 0, 10, false, {3, 20}},
      {"short of a level", {1, 0}, 499, 10, false, {1, 499}},
      {"one level, exactly", {1, 0}, 500, 10, false, {2, 0}},
      {"one level and some", {1, 400}, 200, 10, false, {2, 100}},
      // 100 + 120 + 160 of levels 1 to 3, then 20 of level 4's 300.
      {"a hero across three levels", {1, 0}, 400, 10, true, {4, 20}},
      // Levels 9 (1600) and 10 (2100): the cap of 10 keeps the rest at level 10's figure.
      {"a hero at the cap", {9, 0}, 9000, 10, true, {10, 2100}},
      {"a hero above the cap", {12, 5}, 900, 10, true, {12, 905}},
      {"the top level", {top, 0}, 1000000000, top, false, {top, levels::playerNeed(top)}},
      {"a level the table does not list", {top + 1, 7}, 500, top + 5, false, {top + 1, 7}},
  };
  for (const auto& c : cases) {
    const auto to = levels::gain(c.from, c.gained, c.cap,
                                 c.hero ? levels::Need(levels::heroNeed) : levels::playerNeed);
    EXPECT_EQ(to, c.to) << c.what << ": level " << to.level << ", exp " << to.exp;
  }
  EXPECT_EQ(levels::heroCap(1), 10);
  EXPECT_EQ(levels::heroCap(15), 15);
  EXPECT_EQ(levels::heroCap(top + 1), 1) << "no PlayerInfoList row";
}

// A record of the new player's stage `stage` won by `units` (id, "player" or "monster").
std::string newPlayerRecord(int result, std::int64_t stage,
                            std::vector<std::pair<std::int64_t, const char*>> units) {
  BattleResult r{.battleType = BattleType::PVE, .result = result, .star = 3, .instancingid = stage};
  r.left.emplace_back();
  int k = 0;
  for (auto [id, type] : units) {
    r.left[0].push_back(
        {.type = type, .id = id, .heroid = id, .hp_begin = 1500, .hp_end = 100, .standId = ++k});
  }
  return r.toJson().dump();
}

// A won stage pays the player its experience and each own hero that fought its
// `heroexperience`, with the levels they reach (the new player's stage 1: 500 player experience,
// one level; 400 hero experience, three levels), and the attributes and power of a raised hero;
// an aid hero (reported as a monster) gets nothing, a lost battle pays nothing, and the login
// record then reports the levels.
TEST(ServerRules, AWonStagePaysTheExperienceOfThePlayerAndOfEachHeroThatFought) {
  PlayerState player(Player::New);
  ask(player, "/game/guidePet", {{"petId", "37"}});
  const Value lost = ask(player, "/game/fightValidation",
                         {{"battleResult", newPlayerRecord(BATTLE_RESULT::FAIL, 1, {{37, "player"}})}});
  EXPECT_FALSE(json::has(lost, "petProperties")) << lost.dump();
  EXPECT_EQ(valueIn(json::member(lost, "property"), PropertyId::EXP), -1);
  EXPECT_EQ(player.level(), 1);

  const Value won = ask(
      player, "/game/fightValidation",
      {{"battleResult",
        newPlayerRecord(BATTLE_RESULT::WIN, 1, {{37, "player"}, {37, "player"}, {3, "monster"}})}});
  const Value& property = json::member(won, "property");
  EXPECT_EQ(valueIn(property, PropertyId::LEVEL), 2);
  EXPECT_EQ(valueIn(property, PropertyId::EXP), 0);
  EXPECT_EQ(valueIn(property, PropertyId::EXP_MAX), 500);
  EXPECT_EQ(player.level(), 2);
  const Value& heroes = json::member(won, "petProperties");
  ASSERT_EQ(heroes.size(), 1u) << "hero 37 once; 3 is an aid: " << heroes.dump();
  EXPECT_EQ(json::getInt(heroes[0], "petId"), 37);
  const Value& hero = json::member(heroes[0], "petProperty");
  EXPECT_EQ(valueIn(hero, PropertyId::LEVEL), 4);
  EXPECT_EQ(valueIn(hero, PropertyId::EXP), 20);
  EXPECT_EQ(valueIn(hero, PropertyId::EXP_MAX), 300);
  // HeroFoundationList hp 1500 and HeroGrowupList's 68.2 a level at star 1, three levels up.
  EXPECT_EQ(valueIn(hero, 200), 1705);
  EXPECT_EQ(valueIn(hero, PropertyId::POWER), 120 + 3 * devserver::levels::kPowerPerLevel);

  // A later win of the stage: its usual experience, hero experience again, no player level.
  const Value again = ask(player, "/game/fightValidation",
                          {{"battleResult", newPlayerRecord(BATTLE_RESULT::WIN, 1, {{37, "player"}})}});
  EXPECT_EQ(valueIn(json::member(again, "property"), PropertyId::LEVEL), -1);
  EXPECT_EQ(valueIn(json::member(again, "property"), PropertyId::EXP), 50);
  EXPECT_EQ(valueIn(json::member(json::member(again, "petProperties")[0], "petProperty"),
                    PropertyId::LEVEL), 5) << "20 + 400 takes level 4's 300";

  const Value login = ask(player, gameloop::kLoginPath, {}, gameloop::kLoginReply);
  EXPECT_EQ(json::getInt(login, "level"), 2);
  EXPECT_EQ(json::getInt(login, "curExp"), 50);
  EXPECT_EQ(json::getInt(login, "maxExp"), 500);
  ASSERT_EQ(json::member(login, "pets").size(), 1u);
  const Value& pet = json::member(login, "pets")[0];
  EXPECT_EQ(json::getInt(pet, "id"), 37);
  EXPECT_EQ(json::getInt(pet, "level"), 5);
  EXPECT_EQ(json::getInt(pet, "curexp"), 120);
  EXPECT_EQ(json::getInt(pet, "hp"), 1773);
}

// The stage records of the login hold stars only on battle stages (`bossid` above 0), one to
// three each, so no chapter counts more stars than its battles can give.
TEST(ServerRules, StageRecordsGiveStarsOnlyToBattleStages) {
  const Value record = returning::loginRecord(0);
  for (const auto& [key, table] : {std::pair{"stageRecords", "StageInfoList"},
                                   std::pair{"eliteStageRecords", "EliteStageInfoList"}}) {
    const Value& records = json::member(record, key);
    ASSERT_FALSE(records.empty()) << key;
    for (const auto& r : records) {
      const long long id = json::getInt(r, "instancingid");
      const Value row = devserver::ServerTables::get().rowWhere(table, "instancingid", id);
      ASSERT_FALSE(row.empty()) << key << " " << id;
      const long long star = json::getInt(r, "star", -1);
      if (json::getInt(row, "bossid") > 0) {
        EXPECT_TRUE(star >= 1 && star <= 3) << key << " " << id << ": " << star;
      } else {
        EXPECT_EQ(star, 0) << key << " " << id << " is a treasure point";
      }
    }
  }
}

// Attempts left count down per won battle of a stage.
TEST(ServerRules, EachWinOfAStageUsesOneAttempt) {
  PlayerState player;
  const std::string won = battleRecord(BATTLE_RESULT::WIN, {900}, 27);
  EXPECT_EQ(
      json::getInt(ask(player, "/game/fightValidation", {{"battleResult", won}}), "surplusCount"),
      4);
  EXPECT_EQ(
      json::getInt(ask(player, "/game/fightValidation", {{"battleResult", won}}), "surplusCount"),
      3);
  const std::string lost = battleRecord(BATTLE_RESULT::FAIL, {0}, 27);
  EXPECT_EQ(
      json::getInt(ask(player, "/game/fightValidation", {{"battleResult", lost}}), "surplusCount"),
      3);
}

// The new player's starter pick grants the hero picked, once.
TEST(ServerRules, TheStarterPickGrantsTheHeroPicked) {
  for (int hero : {37, 17, 7}) {
    PlayerState player(Player::New);
    const Value reply = ask(player, "/game/guidePet", {{"petId", std::to_string(hero)}});
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << hero;
    EXPECT_EQ(json::getInt(json::member(reply, "addPet"), "id"), hero);
    EXPECT_TRUE(player.owns(hero));
    EXPECT_TRUE(refused(ask(player, "/game/guidePet", {{"petId", "1"}}))) << "a second pick";
    EXPECT_FALSE(player.owns(1));
  }
  PlayerState player(Player::New);
  EXPECT_TRUE(refused(ask(player, "/game/guidePet", {{"petId", "99999"}})));
  EXPECT_TRUE(refused(ask(player, "/game/guidePet"))) << "no hero named";
}

// Every reply the server sends for a request of any screen passes the client's own bounds: a
// refusal carries its text, property lists and stack lists fit and every value is in the range
// the player record accepts, balances and countdowns are in range, and the screens' own readers
// of the draw and the wheel take their replies.
TEST(ServerRules, EveryReplyPassesTheClientsReaders) {
  // The parameters a screen sends with the rule-answered requests.
  const std::map<std::string, std::vector<std::pair<std::string, std::string>>> sent = {
      {"/game/levelReward", {{"level", "40"}}},
      {"/game/continueLoginReward", {{"day", "2"}}},
      {"/game/totalLoginReward", {{"day", "3"}}},
      {"/game/singlePayReward", {{"configId", "1"}}},
      {"/game/receiveTotalPayReward", {{"gold", "300000"}}},
      {"/game/receiveTotalPaySumReward", {{"gold", "3"}}},
      {"/game/receiveContinuousPayDayReward", {{"configId", "102"}}},
      {"/game/sellItem", {{"dbId", "201"}, {"count", "10"}}},
      {"/game/okeyCutJade", {{"_type", "101"}, {"rate", "1"}}},
      {"/game/desktopRecharge", {{"amount", "30"}}},
      {"/game/fightValidation", {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900, 0}, 27)}}},
  };
  auto inRange = [](const ValueRange& range, const Value& v) { return range.read(v).has_value(); };
  PlayerState player;
  int replies = 0;
  for (int round = 0; round < 2; ++round) {  // the second round meets what the first claimed
    for (const auto& list : returning::featureReplyLists()) {
      for (const auto& fixture : list) {
        std::vector<std::pair<std::string, std::string>> params;
        if (auto it = sent.find(fixture.path); it != sent.end()) params = it->second;
        if (fixture.when) {
          const std::string when = fixture.when;
          params.emplace_back(when.substr(0, when.find('=')), when.substr(when.find('=') + 1));
        }
        const Value reply = ask(player, fixture.path, params, fixture.body);
        const std::string what = std::string(fixture.path) + (fixture.when ? fixture.when : "");
        ++replies;
        ASSERT_TRUE(reply.is_object()) << what;
        if (!isResultOk(reply)) {
          EXPECT_FALSE(json::getString(reply, "msg").empty()) << what << ": a refusal says why";
          continue;
        }
        for (const char* key : {"property", "playerProperty"}) {
          const Value& entries = json::member(reply, key);
          if (entries.is_null()) continue;
          ASSERT_TRUE(entries.is_array() && entries.size() <= vx::kMaxPropertyEntries) << what;
          for (const auto& entry : entries) {
            auto update = PropertyUpdate::parse(entry);
            ASSERT_TRUE(update) << what << " " << entry.dump();
            if (const ValueRange* range = GameUser::propertyRange(std::stoi(update->code))) {
              EXPECT_TRUE(inRange(*range, Value(update->value))) << what << " " << entry.dump();
            }
          }
        }
        for (const char* key : {"items", "bagItems"}) {
          const Value& entries = json::member(reply, key);
          if (entries.is_null()) continue;
          ASSERT_TRUE(entries.is_array() && entries.size() <= vx::kMaxItemEntries) << what;
          for (const auto& entry : entries) {
            EXPECT_TRUE(json::has(entry, "dbId") || json::has(entry, "dbid")) << what;
            if (json::has(entry, "position")) continue;  // a worn piece (strengthen), no stack
            EXPECT_TRUE(inRange(ValueBounds::kCount, json::member(entry, "count")))
                << what << " " << entry.dump();
          }
        }
        for (const char* key : {"ingot", "gold", "silver", "feicui"}) {
          if (json::has(reply, key)) {
            EXPECT_TRUE(inRange(ValueBounds::kBalance, reply[key])) << what << " " << key;
          }
        }
        for (const char* key : {"petCD", "itemCD", "diffTime", "surplusTime"}) {
          if (json::has(reply, key)) {
            EXPECT_TRUE(inRange(ValueBounds::kCountdown, reply[key])) << what << " " << key;
          }
        }
        if (std::string(fixture.path) == recruit::kDrawPath) {
          EXPECT_TRUE(RecruitReply::parse(reply).ok) << what;
        }
        if (std::string(fixture.path) == recruit::kSpinPath) {
          EXPECT_TRUE(TimeHero::SpinReply::parse(reply).ok) << what;
        }
      }
    }
  }
  EXPECT_GT(replies, 100);
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

// The chapter map's claims. A box point is settled once, while it is its kind's next stage: it
// pays its `firstiawardid` and counts as cleared, so the stage after it can be fought. A
// chapter's star box is taken once, while the stars of its stages reach its `totalstar`. Every
// refusal says why and pays nothing.
TEST(ServerRules, ABoxPointAndAChapterBoxPayOnceWhenReached) {
  struct Ask {
    const char* what;
    const char* path;
    std::vector<std::pair<std::string, std::string>> params;
    bool granted;
    long long diamonds = 0;  // what a grant pays: diamonds and one item with its amount
    long long itemId = 0, items = 0;
  };
  const std::string box = gameloop::kStageBoxPath, chapter = gameloop::kChapterBoxPath;
  // In order, on one returning player (normal stages up to 26 cleared, elite up to 9).
  const Ask asks[] = {
      {"stage 4-1 before its box 3-9", "/game/fightValidation",
       {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900}, 28)}}, false},
      {"box 4-9, not reached", box.c_str(), {{"instancingid", "36"}, {"kind", "normal"}}, false},
      {"stage 4-1 is no box", box.c_str(), {{"instancingid", "28"}, {"kind", "normal"}}, false},
      {"elite box 2-3, not reached", box.c_str(), {{"instancingid", "12"}, {"kind", "elite"}},
       false},
      {"elite box 1-9, settled before", box.c_str(), {{"instancingid", "9"}, {"kind", "elite"}},
       false},
      {"no kind", box.c_str(), {{"instancingid", "27"}}, false},
      // StageInfoList 27: "3#0#450,4#2251#5,4#2210#5,4#2008#5".
      {"box 3-9", box.c_str(), {{"instancingid", "27"}, {"kind", "normal"}}, true, 450, 2210, 5},
      {"box 3-9 again", box.c_str(), {{"instancingid", "27"}, {"kind", "normal"}}, false},
      // StageChaptersList 3: "3,0,600#4,2251,50#4,2301,5#4,2616,2", 19 stars of 18.
      {"chapter 3's box", chapter.c_str(), {{"chapterid", "3"}, {"kind", "normal"}}, true, 600,
       2301, 5},
      {"chapter 3's box again", chapter.c_str(), {{"chapterid", "3"}, {"kind", "normal"}}, false},
      {"chapter 1's box, taken before", chapter.c_str(), {{"chapterid", "1"}, {"kind", "normal"}},
       false},
      {"chapter 4, no stars yet", chapter.c_str(), {{"chapterid", "4"}, {"kind", "normal"}},
       false},
      {"elite chapter 1, 14 stars of 18", chapter.c_str(), {{"chapterid", "1"}, {"kind", "elite"}},
       false},
      {"a chapter no table has", chapter.c_str(), {{"chapterid", "999"}, {"kind", "normal"}},
       false},
  };
  PlayerState player;
  for (const auto& a : asks) {
    const long long diamonds = player.balance(kDiamonds), gold = player.balance(kGold);
    const long long items = a.itemId ? player.itemCount(a.itemId) : 0;
    const Value reply = ask(player, a.path, a.params);
    if (!a.granted) {
      EXPECT_TRUE(refused(reply)) << a.what << ": " << reply.dump();
      EXPECT_EQ(player.balance(kDiamonds), diamonds) << a.what;
      EXPECT_EQ(player.balance(kGold), gold) << a.what;
      continue;
    }
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << a.what << ": " << reply.dump();
    EXPECT_EQ(player.balance(kDiamonds), diamonds + a.diamonds) << a.what;
    EXPECT_EQ(propertyIn(reply, kDiamonds), diamonds + a.diamonds) << a.what;
    EXPECT_EQ(player.itemCount(a.itemId), items + a.items) << a.what;
    EXPECT_EQ(json::member(reply, "bagItems").empty(), false) << a.what;
  }
  // Settled, the box opens the stage after it; the chapter box's reply carries its claim mark.
  const Value won = ask(player, "/game/fightValidation",
                        {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900}, 28)}});
  EXPECT_EQ(json::getInt(won, "fightResult", -1), 1) << won.dump();
  PlayerState other;
  const Value taken = ask(other, chapter, {{"chapterid", "3"}, {"kind", "normal"}});
  EXPECT_FALSE(json::getString(taken, "get_time").empty()) << taken.dump();
  // The login tells the client which chapter boxes were taken before.
  const Value record = returning::loginRecord(0);
  EXPECT_TRUE(json::has(json::member(record, "copiesReward"), "1"));
  EXPECT_TRUE(json::has(json::member(record, "copiesReward"), "2"));
  EXPECT_FALSE(json::has(json::member(record, "copiesReward"), "3"));
}

// A new player's stars come from the stages won: a chapter box is short of stars until they do,
// no stage past the next one can be validated, and the next login carries the progress.
TEST(ServerRules, TheNewPlayersValidationKeepsToTheStagesReached) {
  PlayerState player(Player::New);
  ask(player, gameloop::kStarterPickPath, {{"petId", "37"}});  // the heroes of the records
  EXPECT_TRUE(refused(ask(player, "/game/fightValidation",
                          {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900}, 2)}})));
  EXPECT_TRUE(refused(
      ask(player, gameloop::kChapterBoxPath, {{"chapterid", "1"}, {"kind", "normal"}})));
  for (std::int64_t stage = 1; stage <= 8; ++stage) {
    const Value reply = ask(player, "/game/fightValidation",
                            {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900}, stage)}});
    ASSERT_EQ(json::getInt(reply, "fightResult", -1), 1) << stage << ": " << reply.dump();
  }
  EXPECT_TRUE(refused(ask(player, "/game/fightValidation",
                          {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900}, 10)}})))
      << "2-1 before the box 1-9";
  const Value box = ask(player, gameloop::kStageBoxPath, {{"instancingid", "9"}, {"kind", "normal"}});
  ASSERT_EQ(json::getInt(box, "result", -1), 0) << box.dump();
  // Eight stages won with three stars each: 24 of 18.
  const Value chapterBox =
      ask(player, gameloop::kChapterBoxPath, {{"chapterid", "1"}, {"kind", "normal"}});
  EXPECT_EQ(json::getInt(chapterBox, "result", -1), 0) << chapterBox.dump();
  EXPECT_EQ(json::getInt(ask(player, "/game/fightValidation",
                             {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900}, 10)}}),
                         "fightResult", -1),
            1);
  // A second login finds it all: the stages cleared with their stars, the box taken and the
  // tutorial position saved.
  ask(player, gameloop::kGuideSavePath, {{"guides", R"({"group":3,"index":2,"version":1})"}});
  const Value login = ask(player, gameloop::kLoginPath, {}, gameloop::kLoginReply);
  EXPECT_EQ(json::getInt(login, "instancingid"), 10);
  const Value& stages = json::member(login, "stageRecords");
  ASSERT_EQ(stages.size(), 10u);
  EXPECT_EQ(json::getInt(stages[0], "star"), 3);
  EXPECT_EQ(json::getInt(stages[8], "star"), 0) << "the box point";
  EXPECT_TRUE(json::has(json::member(login, "copiesReward"), "1"));
  EXPECT_EQ(json::member(login, "guide"), (Value{{"group", 3}, {"index", 2}, {"version", 1}}));
}

// The login record the player gets now.
Value logIn(PlayerState& player, Player kind = Player::Returning) {
  return kind == Player::New ? ask(player, gameloop::kLoginPath, {}, gameloop::kLoginReply)
                             : ask(player, returning::kLoginPath, {},
                                   returning::loginRecord(0).dump());
}

// The login's entry of `id` in its list `key` (null when it lists none).
Value entryOf(const Value& login, const char* key, const char* idKey, long long id) {
  for (const auto& entry : json::member(login, key)) {
    if (json::getInt(entry, idKey) == id) return entry;
  }
  return Value();
}

// The login's bag is the server's: each item's count over its stacks is what the player holds,
// no stack is empty, and each balance is the player's.
void expectLoginIsThePlayers(const Value& login, const PlayerState& player, const char* what) {
  std::map<long long, long long> counts;
  for (const auto& entry : json::member(login, "items")) {
    EXPECT_GT(json::getInt(entry, "count"), 0) << what << ": " << entry.dump();
    counts[json::getInt(entry, "itemId")] += json::getInt(entry, "count");
  }
  for (const auto& [item, count] : counts) EXPECT_EQ(player.itemCount(item), count) << what << " " << item;
  const std::pair<const char*, int> balances[] = {
      {"gold", kGold}, {"ingot", kDiamonds}, {"feicui", kJade}, {"currTili", PropertyId::TILI}};
  for (const auto& [key, code] : balances) {
    EXPECT_EQ(json::getInt(login, key), player.balance(code)) << what << " " << key;
  }
  EXPECT_EQ(json::getInt(login, "level"), player.level()) << what;
  EXPECT_EQ(json::getInt(login, "levelZhuanPanPoint", -1), player.wheelPoints()) << what;
  for (const auto& pet : json::member(login, "pets")) {
    const int id = static_cast<int>(json::getInt(pet, "id"));
    EXPECT_TRUE(player.owns(id)) << what << " " << id;
    EXPECT_EQ(json::getInt(pet, "starLevel"), player.heroStar(id)) << what << " " << id;
    EXPECT_EQ(json::getInt(pet, "power"), player.heroPower(id)) << what << " " << id;
  }
}

// Whatever a reply changes, the next login carries: each case plays its requests on the
// returning player (the fixture reply where the rules leave the path to one) and checks the
// login after them, besides the bag, balances, level, wheel and heroes being the player's.
TEST(ServerRules, TheNextLoginCarriesWhatEachReplyChanged) {
  struct Request {
    std::string path;
    std::vector<std::pair<std::string, std::string>> params;
    std::string fixture = R"({"result":0})";
  };
  const auto stage = [](int result, std::int64_t id, double hp = 900) {
    return Request{"/game/fightValidation", {{"battleResult", battleRecord(result, {hp}, id)}}};
  };
  const long long hpcost = json::getInt(
      devserver::ServerTables::get().rowWhere("StageInfoList", "instancingid", 28), "hpcost");
  struct Case {
    const char* what;
    std::vector<Request> requests;
    // Checks the login after the requests, given the last request's reply.
    std::function<void(const Value& login, const Value& reply)> check;
  };
  const Case cases[] = {
      {"a star-up: the hero's star, power and attributes",
       {{hero::kStarUpPath, {{"petId", "37"}}}},
       [](const Value& login, const Value&) {
         const Value pet = entryOf(login, "pets", "id", 37);
         EXPECT_EQ(json::getInt(pet, "starLevel"), 2);
         EXPECT_EQ(json::getInt(pet, "power"), 3750 + 600);
         for (const auto& [code, value] : devserver::levels::heroAttributes(37, 2, 35, 2)) {
           EXPECT_EQ(json::getInt(pet, std::string(AttributeColumns::columnOf(code))), value);
         }
         EXPECT_TRUE(entryOf(login, "items", "dbId", 3701).is_null()) << "the shards used up";
         EXPECT_EQ(json::getInt(login, "feicui"), 66666 - 20000);
       }},
      {"one-key equip and strengthen: the piece worn at its level, the gold taken",
       {{hero::kOneKeyEquipPath, {{"petId", "37"}}, hero::kOneKeyEquipReply},
        {hero::kOneKeyStrengthPath, {{"petId", "37"}}, hero::kOneKeyStrengthReply}},
       [](const Value& login, const Value&) {
         const Value worn = json::member(entryOf(login, "pets", "id", 37), "petItems");
         ASSERT_EQ(worn.size(), 1u);
         EXPECT_EQ(json::getInt(worn[0], "dbId"), 3711);
         EXPECT_EQ(json::getInt(worn[0], "position"), 1);
         EXPECT_EQ(json::getInt(json::member(worn[0], "property"), "strengLevel"), 50);
         EXPECT_TRUE(entryOf(login, "items", "dbId", 3711).is_null()) << "the bow left the bag";
         EXPECT_EQ(json::getInt(login, "gold"), 1234567 - 59110);
         EXPECT_EQ(json::getInt(entryOf(login, "pets", "id", 37), "power"), 3750 + 40)
             << "the bow's power (40 a quality step)";
       }},
      {"the box point 3-9 and chapter 3's star box: their items in the bag",
       {{gameloop::kStageBoxPath, {{"instancingid", "27"}, {"kind", "normal"}}},
        {gameloop::kChapterBoxPath, {{"chapterid", "3"}, {"kind", "normal"}}}},
       [](const Value& login, const Value&) {
         for (const auto& r : chapterClaims::boxStageRewards(
                  devserver::ServerTables::get().rowWhere("StageInfoList", "instancingid", 27))) {
           if (r.rewardtype != RewardType.item) continue;
           long long count = 0;
           for (const auto& entry : json::member(login, "items")) {
             if (json::getInt(entry, "itemId") == r.id) count += json::getInt(entry, "count");
           }
           EXPECT_GE(count, static_cast<long long>(r.num)) << r.id;
         }
         EXPECT_TRUE(json::has(json::member(login, "copiesReward"), "3"));
       }},
      {"a won and a lost stage: each its stamina",
       {{gameloop::kStageBoxPath, {{"instancingid", "27"}, {"kind", "normal"}}},
        stage(BATTLE_RESULT::WIN, 28),
        stage(BATTLE_RESULT::FAIL, 29, 0)},
       [hpcost](const Value& login, const Value&) {
         EXPECT_EQ(json::getInt(login, "currTili"), 100 - 2 * hpcost);
         EXPECT_EQ(json::getInt(login, "instancingid"), 28);
       }},
      {"a stamina item: its 60 on the stamina kept",
       {{"/game/useItem", {{"itemId", "2004"}, {"param", "1"}}}},
       [](const Value& login, const Value&) {
         EXPECT_EQ(json::getInt(login, "currTili"), 100 + 60);
         EXPECT_EQ(json::getInt(entryOf(login, "items", "dbId", 50002), "count"), 9);
       }},
      {"a sale: the stack smaller, the gold paid",
       {{"/game/sellItem", {{"dbId", "201"}, {"count", "10"}}}},
       [](const Value& login, const Value&) {
         EXPECT_EQ(json::getInt(entryOf(login, "items", "dbId", 201), "count"), 20);
         EXPECT_EQ(json::getInt(login, "gold"), 1234567 + 500);
       }},
      {"a hero draw: the hero drawn and the chips",
       {{recruit::kDrawPath, {{"recruitType", "1"}, {"sum", "10"}}, recruit::kHeroDrawTenReply}},
       [](const Value& login, const Value& reply) {
         for (const auto& pet : json::member(reply, "addPets")) {
           EXPECT_FALSE(entryOf(login, "pets", "id", json::getInt(pet, "id")).is_null())
               << pet.dump();
         }
         const Value& base = json::member(login, "baseContent");
         EXPECT_EQ(json::getInt(base, "recruitTotal"), 5) << "four ten-draws before, one now";
         EXPECT_EQ(json::getInt(base, "duanId"), 3) << "the rest of the record kept";
         for (const auto& stack : json::member(reply, "bagItems")) {
           EXPECT_EQ(json::getInt(entryOf(login, "items", "dbId", json::getInt(stack, "dbId")),
                                  "count"),
                     json::getInt(stack, "count"));
         }
       }},
      {"the first-recharge gift claimed: claimed at the next login",
       {{"/game/fristPayReward", {}}},
       [](const Value& login, const Value&) {
         EXPECT_EQ(json::getInt(login, "fristPayState"), 2);
       }},
      {"a payment: the diamonds recharged in all",
       {{"/game/desktopRecharge", {{"orderJson", R"({"configId":1})"}, {"amount", "6"}}},
        {"/game/payFinish", {}}},
       [](const Value& login, const Value&) {
         EXPECT_EQ(json::getInt(login, "totalIngot"), 3000 + 6000);
       }},
      {"a box's random contents (a fixture reply)",
       {{warehouseReplies::kUseItemPath,
         {{"itemId", "1201"}, {"param", "1"}},
         warehouseReplies::kOpenStoneBoxReply}},
       [](const Value& login, const Value&) {
         EXPECT_EQ(json::getInt(entryOf(login, "items", "dbId", 50006), "count"), 2);
         EXPECT_EQ(json::getInt(entryOf(login, "items", "dbId", 50010), "count"), 125);
       }},
      {"the choose-one box: the pick in the bag, the box gone",
       {{warehouseReplies::kUseSpecialItemPath,
         {{"dropid", "84001"}, {"itemid", "1009"}, {"count", "10"}},
         warehouseReplies::kPickChipReply}},
       [](const Value& login, const Value&) {
         EXPECT_TRUE(entryOf(login, "items", "dbId", 105).is_null());
         long long chips = 0;
         for (const auto& entry : json::member(login, "items")) {
           if (json::getInt(entry, "itemId") == 1009) chips += json::getInt(entry, "count");
         }
         EXPECT_EQ(chips, 10);
       }},
      {"the limited-time offer (a fixture reply): its hero",
       {{recruit::kOfferBuyPath, {{"configId", "7"}}, recruit::kOfferBuyReply}},
       [](const Value& login, const Value&) {
         EXPECT_FALSE(entryOf(login, "pets", "id", 12).is_null());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerState player;
    // One instant: the countdowns the logins carry (the stamina's among them) stand still.
    const auto now = PlayerState::Clock::now();
    player.setClock([now] { return now; });
    Value reply;
    for (const auto& r : c.requests) {
      reply = ask(player, r.path, r.params, r.fixture);
      ASSERT_EQ(json::getInt(reply, "result", -1), 0) << r.path << ": " << reply.dump();
    }
    const Value login = logIn(player);
    c.check(login, reply);
    expectLoginIsThePlayers(login, player, c.what);
    EXPECT_EQ(logIn(player), login) << "a third login the same";
  }
}

// The new player's stamina and wheel: each stage costs its `hpcost`, won or lost, and the level
// reaching 5 (and 10) earns the level-up wheel's spin, as the client counts it; the login
// carries both.
TEST(ServerRules, TheNewPlayersStaminaAndWheelAreInTheNextLogin) {
  PlayerState player(Player::New);
  ask(player, gameloop::kStarterPickPath, {{"petId", "37"}});
  long long stamina = player.balance(PropertyId::TILI);
  ASSERT_EQ(stamina, 60);
  EXPECT_EQ(json::getInt(logIn(player, Player::New), "levelZhuanPanPoint", -1), 0);
  const auto costOf = [](std::int64_t stage) {
    return json::getInt(
        devserver::ServerTables::get().rowWhere("StageInfoList", "instancingid", stage), "hpcost");
  };
  const Value lost = ask(player, "/game/fightValidation",
                         {{"battleResult", battleRecord(BATTLE_RESULT::FAIL, {0}, 1)}});
  stamina -= costOf(1);
  EXPECT_EQ(propertyIn(lost, PropertyId::TILI), stamina) << "a loss costs the stage's stamina";
  bool spun = false;
  for (std::int64_t stage = 1; stage <= 8; ++stage) {
    const int before = player.level();
    const Value won = ask(player, "/game/fightValidation",
                          {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900}, stage)}});
    stamina = std::max<long long>(0, stamina - costOf(stage));
    EXPECT_EQ(propertyIn(won, PropertyId::TILI), stamina) << stage;
    if (before < 5 && player.level() >= 5) spun = true;
    EXPECT_EQ(player.wheelPoints(), spun ? 1 : 0) << "level " << player.level();
    const Value login = logIn(player, Player::New);
    expectLoginIsThePlayers(login, player, "new player");
    EXPECT_EQ(json::getInt(login, "currTili"), stamina);
  }
  EXPECT_TRUE(spun) << "level 5 reached in chapter 1";
}

// A refused request changes nothing the next login carries.
TEST(ServerRules, ARefusalChangesNothingTheLoginCarries) {
  const struct {
    const char* what;
    std::string path;
    std::vector<std::pair<std::string, std::string>> params;
  } cases[] = {
      {"a stage past the next",
       "/game/fightValidation",
       {{"battleResult", battleRecord(BATTLE_RESULT::WIN, {900}, 30)}}},
      {"a record that is none", "/game/fightValidation", {{"battleResult", "{"}}},
      {"a star-up of a hero not owned", hero::kStarUpPath, {{"petId", "999"}}},
      {"more roasts than held", "/game/useItem", {{"itemId", "2004"}, {"param", "11"}}},
      {"a sale of more than the stack", "/game/sellItem", {{"dbId", "201"}, {"count", "31"}}},
      {"a box point not reached",
       gameloop::kStageBoxPath,
       {{"instancingid", "36"}, {"kind", "normal"}}},
      {"a star box short of stars",
       gameloop::kChapterBoxPath,
       {{"chapterid", "4"}, {"kind", "normal"}}},
      {"strengthening a hero wearing nothing", hero::kOneKeyStrengthPath, {{"petId", "21"}}},
      {"one-key equip of a hero not owned", hero::kOneKeyEquipPath, {{"petId", "999"}}},
      {"one-key equip naming no slot list",
       hero::kOneKeyEquipPath,
       {{"petId", "8"}, {"dbIds", "{"}}},
  };
  for (const auto& c : cases) {
    PlayerState player;
    const Value before = logIn(player);
    const std::string fixture =
        c.path == hero::kOneKeyStrengthPath ? hero::kOneKeyStrengthReply : R"({"result":0})";
    EXPECT_TRUE(refused(ask(player, c.path, c.params, fixture))) << c.what;
    EXPECT_EQ(logIn(player), before) << c.what;
  }
}

// The stage start as the line-up sends it: the heroes placed, the stage and its kind.
Value startStage(PlayerState& player, const std::string& team, std::int64_t stage,
                 BattleType type = BattleType::PVE) {
  return ask(player, gameloop::kStageStartPath,
             {{"myTeam", team},
              {"instancingid", std::to_string(stage)},
              {"battleType", std::to_string(static_cast<int>(type))}},
             gameloop::kStageStartReply);
}

// A stage start names heroes the player owns, a stage reached and a stage the stamina covers;
// anything else is refused before the battle and changes nothing. The validation holds the
// record it is sent to the same.
TEST(ServerRules, AStageStartIsRefusedForAHeroNotOwnedOrAStageNotReached) {
  PlayerState player(Player::New);
  ask(player, gameloop::kStarterPickPath, {{"petId", "37"}});
  struct Case {
    const char* what;
    std::string team;
    std::int64_t stage;
    BattleType type;
    bool started;
  };
  const Case cases[] = {
      {"the starter on 1-1", "[37]", 1, BattleType::PVE, true},
      {"a hero as its text", R"(["37"])", 1, BattleType::PVE, true},
      {"a hero not owned beside it", "[37,8]", 1, BattleType::PVE, false},
      {"1-2 before 1-1 is won", "[37]", 2, BattleType::PVE, false},
      {"elite 1-1", "[37]", 1, BattleType::ELITE_PVE, true},
      {"elite stage 2", "[37]", 2, BattleType::ELITE_PVE, false},
      {"a stage the tables lack", "[37]", 99999, BattleType::PVE, false},
      {"a battle type of no stage", "[37]", 1, BattleType::PVP_CHALLENGE, false},
      {"a line-up that is no list", "37", 1, BattleType::PVE, false},
      {"six heroes", "[37,37,37,37,37,37]", 1, BattleType::PVE, false},
  };
  for (const auto& c : cases) {
    const Value before = logIn(player, Player::New);
    const Value reply = startStage(player, c.team, c.stage, c.type);
    EXPECT_EQ(json::getInt(reply, "result", -1) == 0, c.started) << c.what << ": " << reply.dump();
    if (!c.started) {
      EXPECT_TRUE(refused(reply)) << c.what;
      EXPECT_NE(json::getInt(reply, "result"), lineup::kNoStaminaResult) << c.what;
    }
    EXPECT_EQ(logIn(player, Player::New), before) << c.what;
  }
  // A record whose own units include a hero the player does not own pays nothing.
  const Value won = ask(
      player, "/game/fightValidation",
      {{"battleResult", newPlayerRecord(BATTLE_RESULT::WIN, 1, {{37, "player"}, {8, "player"}})}});
  EXPECT_TRUE(refused(won)) << won.dump();
  EXPECT_EQ(player.balance(kGold), 500);
  EXPECT_EQ(json::getInt(logIn(player, Player::New), "instancingid"), 0);
}

// Stamina: a stage whose `hpcost` is above it is refused at its start and at its validation
// with the refusal the line-up answers with the stamina pop-up; a point comes back every
// interval up to the cap of PlayerInfoList at the player's level, which rises with the level;
// the login carries the stamina, the cap and the countdown.
TEST(ServerRules, StaminaIsRefusedWhenShortAndRecoversUpToTheCapOfTheLevel) {
  auto now = PlayerState::Clock::now();
  PlayerState player(Player::New);
  player.setClock([&now] { return now; });
  player.setStaminaEvery(std::chrono::seconds(60));
  ask(player, gameloop::kStarterPickPath, {{"petId", "37"}});
  const long long cost = json::getInt(
      devserver::ServerTables::get().rowWhere("StageInfoList", "instancingid", 1), "hpcost");
  ASSERT_EQ(cost, 5);
  ASSERT_EQ(player.stamina(), 60);
  EXPECT_EQ(player.staminaCap(), 50) << "PlayerInfoList's level 1";
  EXPECT_EQ(player.staminaCountdown(), 0) << "above the cap nothing comes back";
  // Twelve lost battles of 1-1 spend the 60.
  const std::string lost = newPlayerRecord(BATTLE_RESULT::FAIL, 1, {{37, "player"}});
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(json::getInt(startStage(player, "[37]", 1), "result", -1), 0) << i;
    ask(player, "/game/fightValidation", {{"battleResult", lost}});
  }
  ASSERT_EQ(player.stamina(), 0);
  EXPECT_EQ(player.staminaCountdown(), 60);

  const Value before = logIn(player, Player::New);
  const Value refusedStart = startStage(player, "[37]", 1);
  EXPECT_EQ(json::getInt(refusedStart, "result"), lineup::kNoStaminaResult);
  EXPECT_EQ(json::getString(refusedStart, "msg"), "体力不足");
  const Value refusedWin =
      ask(player, "/game/fightValidation",
          {{"battleResult", newPlayerRecord(BATTLE_RESULT::WIN, 1, {{37, "player"}})}});
  EXPECT_EQ(json::getInt(refusedWin, "result"), lineup::kNoStaminaResult);
  EXPECT_EQ(logIn(player, Player::New), before) << "nothing paid, nothing cleared";

  struct Step {
    std::chrono::seconds wait;
    long long stamina, countdown;
  };
  const Step steps[] = {
      {std::chrono::seconds(59), 0, 1},   {std::chrono::seconds(1), 1, 60},
      {std::chrono::seconds(150), 3, 30}, {std::chrono::seconds(60 * 100), 50, 0},  // the cap
      {std::chrono::seconds(600), 50, 0},
  };
  for (const auto& step : steps) {
    now += step.wait;
    EXPECT_EQ(player.stamina(), step.stamina) << step.wait.count();
    EXPECT_EQ(player.staminaCountdown(), step.countdown) << step.wait.count();
  }
  const Value login = logIn(player, Player::New);
  EXPECT_EQ(json::getInt(login, "currTili"), 50);
  EXPECT_EQ(json::getInt(login, "maxTili"), 50);
  EXPECT_EQ(json::getInt(login, "tiliTime", -1), 0);

  // 1-1's first win raises the player to level 2: the cap is 51, and the point it takes comes
  // back with the five the stage cost.
  ASSERT_EQ(json::getInt(startStage(player, "[37]", 1), "result", -1), 0);
  ask(player, "/game/fightValidation",
      {{"battleResult", newPlayerRecord(BATTLE_RESULT::WIN, 1, {{37, "player"}})}});
  ASSERT_EQ(player.level(), 2);
  EXPECT_EQ(player.stamina(), 45);
  EXPECT_EQ(player.staminaCap(), 51);
  const Value spent = logIn(player, Player::New);
  EXPECT_EQ(json::getInt(spent, "maxTili"), 51);
  EXPECT_EQ(json::getInt(spent, "tiliTime"), 60);
  now += std::chrono::seconds(60 * 10);
  EXPECT_EQ(player.stamina(), 51);
}

// The stamina push is due when the stamina or its cap moved, once.
TEST(ServerRules, TheStaminaPushIsDueWhenTheStaminaMoves) {
  auto now = PlayerState::Clock::now();
  PlayerState player(Player::New);
  player.setClock([&now] { return now; });
  ask(player, gameloop::kStarterPickPath, {{"petId", "37"}});
  EXPECT_TRUE(player.takeStaminaDue()) << "the first";
  EXPECT_FALSE(player.takeStaminaDue());
  ask(player, "/game/fightValidation",
      {{"battleResult", newPlayerRecord(BATTLE_RESULT::FAIL, 1, {{37, "player"}})}});
  EXPECT_TRUE(player.takeStaminaDue()) << "spent";
  EXPECT_FALSE(player.takeStaminaDue());
  for (int i = 0; i < 3; ++i) {
    ask(player, "/game/fightValidation",
        {{"battleResult", newPlayerRecord(BATTLE_RESULT::FAIL, 1, {{37, "player"}})}});
  }
  player.takeStaminaDue();
  now += PlayerState::kStaminaEvery - std::chrono::seconds(1);
  EXPECT_FALSE(player.takeStaminaDue());
  now += std::chrono::seconds(1);
  EXPECT_TRUE(player.takeStaminaDue()) << "a point came back";
  const auto pushed = player.staminaState();
  EXPECT_EQ(pushed.now, 41);
  EXPECT_EQ(pushed.cap, 50);
  EXPECT_EQ(pushed.countdown, PlayerState::kStaminaEvery.count());
}

// The returning player's heroes log in with the attributes their level, star and advance give
// (hero 8: level 30, two stars, advance 2), as the heroes the server raises do.
TEST(ServerRules, TheReturningHeroesLogInWithTheAttributesOfTheirLevelStarAndAdvance) {
  PlayerState player;
  const Value pet = entryOf(logIn(player), "pets", "id", 8);
  // HeroFoundationList 1620 hp and 70 attack, HeroGrowupList's 118.8 and 7.616 a level at two
  // stars for 29 levels, HeroAdvancePlusList's 6480 and 317 at advance 2.
  EXPECT_EQ(json::getInt(pet, "hp"), 11545);
  EXPECT_EQ(json::getInt(pet, "physicalattack"), 608);
  for (const auto& hero : returning::kHeroes) {
    const Value entry = entryOf(logIn(player), "pets", "id", hero.id);
    for (const auto& [code, value] :
         devserver::levels::heroAttributes(hero.id, hero.star, hero.level, hero.advance)) {
      EXPECT_EQ(json::getInt(entry, std::string(AttributeColumns::columnOf(code))), value)
          << hero.id << " " << code;
    }
  }
}

// One-key equip dresses the hero asked, slot by slot, with the best piece of the bag the hero
// can wear (its class, its level, then quality), where the slot is bare or the piece beats the
// one worn; each piece keeps its strength level, the pieces replaced go back to the bag, the
// hero's power follows the pieces, and no other hero changes.
TEST(ServerRules, OneKeyEquipPutsOnTheBestPiecesOfTheBagForTheHeroAsked) {
  struct Case {
    int hero;
    std::map<long long, long long> on;  // slot -> the bag's piece put on
    std::set<long long> back;           // the pieces replaced, back in the bag
    long long power;                    // what the hero's power gains (40 a quality step)
  };
  using returning::gearItemId;
  const Case cases[] = {
      // Hero 37 (class 3, level 35), bare: the bronze bow on its first slot.
      {37, {{1, 130011}}, {}, 40},
      // Hero 8 (class 1, level 30) wears quality 2 on slots 1 and 2: the quality 4 blade (level
      // 30) and the quality 3 helmet replace them.
      {8, {{1, 110041}, {2, 210031}}, {gearItemId(1, 1, 2), gearItemId(1, 2, 2)}, 80 + 40},
      // Hero 51 (class 2, level 45): the quality 5 pendant (level 45) on its bare sixth slot.
      {51, {{6, 620051}}, {}, 200},
      // Hero 7 (class 2, level 25): the pendant needs level 45, the rest is of other classes.
      {7, {}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hero);
    PlayerState player;
    const Value before = logIn(player);
    const Value wornBefore = json::member(entryOf(before, "pets", "id", c.hero), "petItems");
    const Value reply =
        ask(player, hero::kOneKeyEquipPath,
            {{"petId", std::to_string(c.hero)}, {"dbIds", R"(["","","","","",""])"}},
            hero::kOneKeyEquipReply);
    ASSERT_EQ(json::getInt(reply, "result", -1), 0) << reply.dump();
    EXPECT_EQ(json::getInt(reply, "petId"), c.hero);
    const Value login = logIn(player);
    const Value pet = entryOf(login, "pets", "id", c.hero);
    EXPECT_EQ(json::getInt(pet, "power"),
              json::getInt(entryOf(before, "pets", "id", c.hero), "power") + c.power);
    EXPECT_EQ(valueIn(json::member(reply, "petProperty"), PropertyId::POWER),
              json::getInt(pet, "power"));
    EXPECT_EQ(json::member(reply, "petItems"), json::member(pet, "petItems"))
        << "the whole worn list, as the login has it";
    std::map<long long, long long> worn;  // slot -> item
    for (const auto& piece : json::member(pet, "petItems")) {
      worn[json::getInt(piece, "position")] = json::getInt(piece, "itemId");
      const long long slot = json::getInt(piece, "position");
      if (c.on.count(slot)) {
        EXPECT_EQ(json::getInt(json::member(piece, "property"), "strengLevel"), 0)
            << "the bag's piece at its own level";
      }
    }
    for (const auto& piece : wornBefore) {
      const long long slot = json::getInt(piece, "position");
      if (!c.on.count(slot)) {
        EXPECT_EQ(worn[slot], json::getInt(piece, "itemId")) << slot;
      }
    }
    for (const auto& [slot, item] : c.on) EXPECT_EQ(worn[slot], item) << slot;
    // The bag: the pieces put on gone, those replaced back at their strength levels.
    std::set<long long> changedItems;
    for (const auto& entry : json::member(reply, "items")) {
      changedItems.insert(json::getInt(entry, "itemId"));
    }
    EXPECT_EQ(changedItems.size(), c.on.size() + c.back.size());
    for (const auto& [slot, item] : c.on) EXPECT_EQ(player.itemCount(item), 0) << item;
    for (long long item : c.back) {
      EXPECT_EQ(player.itemCount(item), 1) << item;
      long long level = -1;
      for (const auto& entry : json::member(login, "items")) {
        if (json::getInt(entry, "itemId") == item) {
          level = json::getInt(json::member(entry, "property"), "strengLevel", -1);
        }
      }
      EXPECT_EQ(level, json::getInt(json::member(wornBefore[0], "property"), "strengLevel"))
          << item << " keeps the level it was worn at";
    }
    // Every other hero as it was.
    for (const auto& other : json::member(before, "pets")) {
      if (json::getInt(other, "id") == c.hero) continue;
      EXPECT_EQ(entryOf(login, "pets", "id", json::getInt(other, "id")), other);
    }
    expectLoginIsThePlayers(login, player, "one-key equip");
    // Asked again, nothing is better: nothing changes.
    const Value again = ask(player, hero::kOneKeyEquipPath, {{"petId", std::to_string(c.hero)}},
                            hero::kOneKeyEquipReply);
    EXPECT_TRUE(json::member(again, "items").empty()) << again.dump();
    EXPECT_EQ(logIn(player), login);
  }
}

// The items of the drop groups an award cell of `stage` names (StageDropList).
std::set<long long> itemsOfGroups(std::int64_t stage, const char* cell) {
  const auto& tables = devserver::ServerTables::get();
  std::set<long long> items;
  for (long long id : AwardIdList::awardIds(
           json::member(tables.rowWhere("StageInfoList", "instancingid", stage), cell))) {
    for (const auto& entry : DropEntry::entriesOf(tables.rowWhere("StageDropList", "dropid", id))) {
      items.insert(entry.itemId);
    }
  }
  return items;
}

// A win pays the drops of its stage's award groups, drawn by the server's generator: the first
// win the first-clear groups (`firstiawardid`; 1-3's is a piece every class wears), each later
// win the usual ones (`iawardid`). The validation reply carries them as the result screen shows
// them (`reward`) and as the bag holds them (`bagItems`), and the next login keeps them; one
// seed draws one sequence of drops.
TEST(ServerRules, AWinPaysItsDropsAndTheFirstWinItsFirstClearAwardOnce) {
  const auto play = [](PlayerState& player) {
    ask(player, gameloop::kStarterPickPath, {{"petId", "37"}});
    std::vector<Value> replies;
    for (std::int64_t stage : {1, 2, 3, 3, 3, 3, 3, 3}) {
      replies.push_back(
          ask(player, "/game/fightValidation",
              {{"battleResult", newPlayerRecord(BATTLE_RESULT::WIN, stage, {{37, "player"}})}}));
    }
    return replies;
  };
  PlayerState player(Player::New), again(Player::New);
  const std::vector<Value> replies = play(player);
  EXPECT_EQ(play(again), replies) << "one seed, one sequence of drops";
  std::map<long long, long long> paid;  // item -> count over every win
  for (std::size_t i = 0; i < replies.size(); ++i) {
    const Value& reply = replies[i];
    ASSERT_EQ(json::getInt(reply, "fightResult"), 1) << reply.dump();
    const std::int64_t stage = i < 2 ? static_cast<std::int64_t>(i) + 1 : 3;
    const bool first = i < 3;
    const auto allowed = itemsOfGroups(stage, first ? "firstiawardid" : "iawardid");
    std::set<long long> dropped;
    for (const auto& r : json::member(reply, "reward")) {
      if (json::getInt(r, "rewardtype") != RewardType.item) continue;
      dropped.insert(json::getInt(r, "id"));
      EXPECT_TRUE(allowed.count(json::getInt(r, "id"))) << i << ": " << r.dump();
      paid[json::getInt(r, "id")] += json::getInt(r, "num");
    }
    if (i == 2) {
      EXPECT_TRUE(dropped.count(140011)) << "1-3's first clear: " << reply.dump();
    }
    if (i > 2) {
      EXPECT_FALSE(dropped.count(140011)) << "the first-clear award once";
    }
    for (const auto& stack : json::member(reply, "bagItems")) {
      EXPECT_EQ(player.itemCount(json::getInt(stack, "itemId")) > 0, true) << stack.dump();
    }
  }
  EXPECT_GT(paid.size(), 1u) << "the later wins paid their usual drops";
  for (const auto& [item, count] : paid) EXPECT_EQ(player.itemCount(item), count) << item;
  const Value login = logIn(player, Player::New);
  expectLoginIsThePlayers(login, player, "after the drops");
  const Value piece = [&] {
    for (const auto& entry : json::member(login, "items")) {
      if (json::getInt(entry, "itemId") == 140011) return entry;
    }
    return Value();
  }();
  ASSERT_FALSE(piece.is_null()) << "the login keeps the piece";
  EXPECT_EQ(json::getInt(piece, "count"), 1);
  EXPECT_EQ(json::getInt(json::member(piece, "property"), "strengLevel", -1), 0);
}

// The piece 1-3 pays is the one the tutorial's second group then puts on, whichever starter was
// picked: one-key equip dresses the starter's first slot with it.
TEST(ServerRules, TheFirstClearPieceOfStageThreeFitsEveryStarter) {
  for (int starter : GuideSelectHeroLayer::kHeroIds) {
    SCOPED_TRACE(starter);
    PlayerState player(Player::New);
    ask(player, gameloop::kStarterPickPath, {{"petId", std::to_string(starter)}});
    for (std::int64_t stage = 1; stage <= 3; ++stage) {
      ask(player, "/game/fightValidation",
          {{"battleResult", newPlayerRecord(BATTLE_RESULT::WIN, stage, {{starter, "player"}})}});
    }
    ASSERT_EQ(player.itemCount(140011), 1);
    const Value dressed = ask(player, hero::kOneKeyEquipPath, {{"petId", std::to_string(starter)}});
    const Value& worn = json::member(dressed, "petItems");
    ASSERT_EQ(worn.size(), 1u) << dressed.dump();
    EXPECT_EQ(json::getInt(worn[0], "itemId"), 140011);
    EXPECT_EQ(json::getInt(worn[0], "position"), 1);
    EXPECT_EQ(player.itemCount(140011), 0);
  }
}

}  // namespace
}  // namespace vxtest
