// The economy readers over the shipped tables, through the table store.
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/GiftCodeBatch.h"
#include "src/data/LuckGames.h"
#include "src/data/OnlineReward.h"
#include "src/data/PrivilegeGift.h"
#include "src/data/RechargeProduct.h"
#include "src/data/RechargeRewards.h"
#include "src/data/RecruitPrice.h"
#include "src/data/RewardString.h"
#include "src/data/SevenDayTasks.h"
#include "src/data/SignInRewards.h"
#include "src/data/VipPrivileges.h"
#include "tests/game/data/ShippedTablesFixture.h"

namespace {

namespace json = engine::json;

using EconomyReadersTest = vxtest::ShippedTables;

// Builds an expected entry from type, id and amount; for example (4, 2014, 5) is five of item
// 2014.
constexpr auto readerEntry = vxtest::reward;

TEST_F(EconomyReadersTest, StoreServesTheEconomyTablesByItsContract) {
  for (const char* t :
       {"RecruitList", "recharge", "VipInfoList", "ZhuanPan", "GiftInfoList", "HuoDongOpen"}) {
    EXPECT_TRUE(gameData().hasTable(t)) << t;
  }
  EXPECT_TRUE(gameData().malformedTables().empty());
  // A condition matching one row returns that row as an object. With several matches the result is
  // an array, as the HuoDongOpen lookup below shows, so callers must know which to expect.
  json::Value hero = gameData().getDataFromCSV("RecruitList", {{"id", 1}});
  ASSERT_TRUE(hero.is_object());
  EXPECT_EQ(json::getInt(hero, "costparam"), 1000);
  // Ten draws cost as much as nine single ones: 9 * 1000 = 9000 for heroes, and 9 * 600 = 5400 for
  // treasure.
  EXPECT_EQ(9 * json::getInt(hero, "costparam"), 9000);
  EXPECT_EQ(9 * json::getInt(gameData().getDataFromCSV("RecruitList", {{"id", "2"}}), "costparam"),
            5400);
  EXPECT_EQ(RecruitPrice::drawPrice(RecruitPrice::kHeroDraw, 1), 1000);
  EXPECT_EQ(RecruitPrice::drawPrice(RecruitPrice::kHeroDraw, 10), 9000);
  EXPECT_EQ(RecruitPrice::drawPrice(RecruitPrice::kTreasureDraw, 10), 5400);
  // A price exists only for known draws and counts: five hero draws have none, nor has draw kind
  // 3. The empty result keeps this apart from a price of 0.
  EXPECT_FALSE(RecruitPrice::drawPrice(RecruitPrice::kHeroDraw, 5));
  EXPECT_FALSE(RecruitPrice::drawPrice(3, 1));
  hero["costparam"] = 1;
  EXPECT_EQ(json::getInt(gameData().getDataFromCSV("RecruitList", {{"id", 1}}), "costparam"), 1000)
      << "a lookup is the caller's copy";

  // The first column repeats in HuoDongOpen: the keyed map keeps one row per value, the
  // condition lookup finds both.
  EXPECT_EQ(gameData().getDataFromCSVWithPrimaryKey("HuoDongOpen").size(), 10u);
  EXPECT_EQ(gameData().getDataFromCSV("HuoDongOpen", {{"id", 3}}).size(), 2u);
  // A column written twice keeps its last value.
  json::Value wheel = gameData().getDataFromCSV("ZhuanPan", {{"id", 2}});
  // The size counts distinct columns, after repeated ones have collapsed into one.
  EXPECT_EQ(wheel.size(), 24u);
  EXPECT_EQ(json::getInt(wheel, "rewardnum7"), 388);
  json::Value batch = gameData().getDataFromCSV("GiftInfoList", {{"gifttype", 21}});
  // The display text and the parsed rewards must agree: 520 of type 3, then five each of items
  // 2014 and 2018, in the same order.
  EXPECT_EQ(json::getString(batch, "giftinfo"), "520钻石+5个玫瑰+5个巧克力");
  EXPECT_EQ(GiftCodeBatch::rewards(batch),
            (RewardList{readerEntry(3, 0, 520), readerEntry(4, 2014, 5), readerEntry(4, 2018, 5)}));
  EXPECT_EQ(GiftCodeBatch::parseDate(batch["end"]), (GiftCodeBatch::Date{2019, 4, 30}));
  EXPECT_EQ(GiftCodeBatch::parseDate(batch["start"]), (GiftCodeBatch::Date{2019, 1, 1}));
}

TEST_F(EconomyReadersTest, ExperienceRewardsUseTheLevelsRow) {
  // Replaces the shipped experience table with one row for level 10. The keyed rows are then
  // rebuilt before the level lookups read them.
  gameData().setTable("HeroExpList", *json::parse(R"([{"level":10,"lordexperience":2000}])"));
  gameData().analyseDataByPrimaryKey();
  EXPECT_EQ(RewardString::lordExperienceAt(10), 2000);
  // A level without a row gives 0 and no error, so the percentage part of a reward drops out.
  EXPECT_EQ(RewardString::lordExperienceAt(11), 0);
  json::Value pair = *json::parse(R"({"rewardtype1":1,"canshu1":"100#50"})");
  // The % in each name is replaced by the pair's number, so a count of 1 reads rewardtype1 and
  // canshu1.
  RewardString::PairFamily family{"rewardtype%", "canshu%", 1};
  // The cell 100#50 means 100 plus 50 percent of the level's experience: 100 + 2000 * 50 / 100 =
  // 1100.
  EXPECT_EQ(RewardString::readF2(pair, family, RewardString::Stop::AtAbsentType,
                                 RewardString::lordExperienceAt(10))
                .at(0)
                .num,
            1100);
  // With an experience of 0 only the fixed part is left, 100.
  EXPECT_EQ(RewardString::readF2(pair, family, RewardString::Stop::AtAbsentType,
                                 RewardString::lordExperienceAt(11))
                .at(0)
                .num,
            100);
}

TEST_F(EconomyReadersTest, RechargeProductsAndRewards) {
  json::Value packs = RechargeProduct::boostPacks(1);
  // The size is asserted first because the lines after it index into the packs.
  ASSERT_EQ(packs.size(), 3u);
  EXPECT_EQ(packs[0]["id"], 12);
  EXPECT_EQ(packs[2]["id"], 14);
  EXPECT_EQ(RechargeProduct::packContents(packs[1]), (RewardList{readerEntry(4, 2004, 28)}));

  json::Value pack7 = gameData().getDataFromCSV("TeGift", {{"id", 7}});
  json::Value product = RechargeProduct::privilegePackProduct(pack7);
  EXPECT_EQ(
      product,
      *json::parse(R"J({"configId":23,"needGold":1,"needRMB":20,"describe":"特惠体力礼包(大)"})J"));
  // The loop needs several packs to match. A single match would come back as a bare row, and the
  // loop would then walk its fields.
  for (const auto& gift : gameData().getDataFromCSV("TeGift", {{"costType", 2}})) {
    json::Value p = RechargeProduct::privilegePackProduct(gift);
    EXPECT_EQ(p["needRMB"], gift["cost"]) << "the price handed to payment is the pack's";
  }

  // The first pack pays jade (always highlighted), pack 4 breakthrough stones (blue: not).
  auto jade = PrivilegeGift::claimRewards(gameData().getDataFromCSV("TeGift", {{"id", 1}}), 2);
  ASSERT_EQ(jade.size(), 1u);
  EXPECT_EQ(jade[0].num, 400000);
  EXPECT_TRUE(jade[0].isLightAct);
  auto stones = PrivilegeGift::claimRewards(gameData().getDataFromCSV("TeGift", {{"id", 4}}), 1);
  ASSERT_EQ(stones.size(), 1u);
  EXPECT_EQ(stones[0].id, 2251);
  EXPECT_FALSE(stones[0].isLightAct);

  auto lists = RechargeRewards::totalRechargeLists(10, {});
  EXPECT_EQ(lists.tiers.size(), 10u);
  // The activity's rows are split into two lists, ten spending tiers and four count rows, which
  // are read differently below.
  EXPECT_EQ(lists.countRows.size(), 4u);
  EXPECT_EQ(RechargeRewards::tierYuan(lists.tiers[0]), 100);
  // A tier's yuan are scaled by 1000, so 100 yuan become 100000, whereas the third count row gives
  // just 7.
  EXPECT_EQ(RechargeRewards::claimGold(lists.tiers[0]), 100000);
  EXPECT_EQ(RechargeRewards::claimGold(lists.countRows[2]), 7);
  auto newYear = RechargeRewards::totalRechargeLists(9, {});
  EXPECT_TRUE(newYear.tiers.empty());

  // An empty progress object stands for a player with no streak yet and leads to row 101.
  json::Value streak =
      RechargeRewards::dailyRechargeRow(RechargeRewards::streakRowId(json::Value::object()));
  EXPECT_EQ(streak["id"], 101);
  EXPECT_EQ(RechargeRewards::dailyRechargeRewards(streak).size(), 4u);
  // An unknown id gives an empty row, which callers can test with empty().
  EXPECT_TRUE(RechargeRewards::dailyRechargeRow(999).empty());

  auto first = RechargeRewards::firstRechargeRewards(gameData().getDataFromCSV("FirstTime")[0]);
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first[0], readerEntry(4, 1055, 300));
  auto tiers = gameData().getDataFromCSV("chargeForOne");
  EXPECT_EQ(RechargeRewards::singleRechargeRewards(tiers[7]).size(), 4u);
}

TEST_F(EconomyReadersTest, VipLookups) {
  auto at5 = VipPrivileges::dailyExchanges(5);
  EXPECT_EQ(at5.gold, 7);
  EXPECT_EQ(at5.jade, 7);
  EXPECT_EQ(VipPrivileges::dailyExchanges(17).gold, 30);
  EXPECT_EQ(VipPrivileges::buildAboutVip(), std::make_pair(4, 7));
  json::Value row23 = VipPrivileges::concurrentUpgradeRow();
  EXPECT_EQ(row23["id"], 23);
  // With the last argument fixed at 2, a second argument of 3 is refused and 8 is allowed.
  EXPECT_FALSE(VipPrivileges::canBuildingLevelUp(row23, 3, 2));
  EXPECT_TRUE(VipPrivileges::canBuildingLevelUp(row23, 8, 2));
  json::Value salary = VipPrivileges::salaryRows();
  // The result is an optional index, not a row, so it is only valid for the array passed in. Level
  // 0 has no row of its own and gets the one for VIP 1.
  auto own = VipPrivileges::ownSalaryRow(salary, 0);
  ASSERT_TRUE(own);
  EXPECT_EQ(salary[*own]["VIP"], 1);
  EXPECT_EQ(VipPrivileges::salaryRewards(salary[8]),
            (RewardList{readerEntry(4, 2302, 30), readerEntry(4, 2251, 60),
                        readerEntry(4, 2008, 150), readerEntry(100, 0, 20)}));
}

TEST_F(EconomyReadersTest, WelfareTabs) {
  auto layout = SignInRewards::consecutiveLayout();
  EXPECT_EQ(layout.days.size(), 14u);
  ASSERT_EQ(layout.cumulative.size(), 3u);
  EXPECT_TRUE(SignInRewards::cumulativeClaimable(layout.cumulative[1], 7, {3}));

  json::Value login = gameData().getDataFromCSV("loginrewordB");
  for (const auto& row : login) EXPECT_EQ(SignInRewards::loginTaskRewards(row).size(), 1u);
  int day = SignInRewards::loginTaskDay({}, 12, static_cast<int>(login.size()));
  // The day counts from 1 while the array counts from 0, hence the subtraction; a day of 0 would
  // index before the start.
  EXPECT_EQ(login[day - 1]["days"], 5);

  json::Value levels = gameData().getDataFromCSV("levelreaword");
  EXPECT_EQ(SignInRewards::openLevelRewards(levels, {}).size(), 10u);
  // Gathers the level of every row as already taken. With an empty set ten rewards are open, with
  // this full set none is left.
  std::set<int> all;
  for (const auto& row : levels) all.insert(static_cast<int>(json::getInt(row, "level")));
  EXPECT_TRUE(SignInRewards::openLevelRewards(levels, all).empty());
  EXPECT_EQ(SignInRewards::levelRewardsShown(levels[0]).size(), 4u);

  json::Value flips = gameData().getDataFromCSV("TimeReward");
  // With 5 as the second argument, a last argument of 1 leaves one free flip and 0 leaves none.
  EXPECT_EQ(OnlineReward::freeFlipsLeft(flips.size(), 5, 1), 1);
  EXPECT_EQ(OnlineReward::nextFlipWaitSeconds(flips, 5, 1), 300);
  EXPECT_EQ(OnlineReward::freeFlipsLeft(flips.size(), 5, 0), 0);
  json::Value total = OnlineReward::totalFlipRows(flips);
  // With target 4 already in the set, the next target at 8 is 8 itself.
  EXPECT_EQ(OnlineReward::totalFlipTarget(total, 8, {4}), 8);
  EXPECT_EQ(OnlineReward::totalFlipReward(total[1]), readerEntry(3, 0, 500));

  json::Value race = OnlineReward::raceRows(3);
  ASSERT_EQ(race.size(), 5u);
  EXPECT_EQ(OnlineReward::raceRewards(race[4]),
            (RewardList{readerEntry(3, 0, 10000), readerEntry(4, 5010, 2)}));
  // A race without rows gives an empty array, so a loop over it does nothing.
  EXPECT_TRUE(OnlineReward::raceRows(4).empty());
}

TEST_F(EconomyReadersTest, CarnivalTabsAndLuckyDraw) {
  // Tabs count from 1 up to and including kTabs, and each one on day 1 must have a label.
  for (int tab = 1; tab <= SevenDayTasks::kTabs; ++tab) {
    EXPECT_TRUE(SevenDayTasks::tabLabel(SevenDayTasks::tabRows(1, tab))) << tab;
  }
  EXPECT_EQ(SevenDayTasks::tabLabel(SevenDayTasks::tabRows(1, 1)), "福利");
  // Day 8 lies past the seven days, so its tab has no rows to take a label from.
  EXPECT_FALSE(SevenDayTasks::tabLabel(SevenDayTasks::tabRows(8, 1)));
  // Finds a task's day and tab from its id; an unknown id such as 9999 gives no place.
  EXPECT_EQ(SevenDayTasks::placeOf(1), std::make_pair(1, 1));
  EXPECT_FALSE(SevenDayTasks::placeOf(9999));
  json::Value task2 = SevenDayTasks::tabRows(1, 1)[1];
  EXPECT_EQ(SevenDayTasks::taskRewards(task2).size(), 4u);

  // One text per prize, in id order, so prize 1 is at index 0. The loop reads up to
  // kLuckyDrawPrizes, so a new prize needs a new text here or the index runs past the array.
  const char* blessings[] = {"新年快乐", "万事如意", "年年有余", "吉星高照", "洪福齐天",
                             "恭喜发财", "财气冲天", "战无不胜", "天赐神符", "身体力行",
                             "旗开得胜", "马到成功", "平步青云", "龙腾虎跃", "五福临门",
                             "财运亨通", "喜气盈门", "鸿运通天", "心想事成"};
  for (int id = 1; id <= LuckGames::kLuckyDrawPrizes; ++id) {
    json::Value row = LuckGames::luckyDrawRow(id);
    EXPECT_EQ(LuckGames::blessing(row), blessings[id - 1]);
    EXPECT_EQ(LuckGames::luckyDrawReward(row).size(), 1u) << id;
  }
  // Ids on either side of 1 to 19 give an empty row, and the reward reader accepts such a row and
  // returns no rewards.
  EXPECT_TRUE(LuckGames::luckyDrawRow(20).empty());
  EXPECT_TRUE(LuckGames::luckyDrawReward(LuckGames::luckyDrawRow(0)).empty());
  // The stones are reordered before use, so the first entry is the one with typeA 102 whatever its
  // place in the table.
  json::Value stones = LuckGames::stoneOrder(gameData().getDataFromCSV("CutFeicui"));
  EXPECT_EQ(stones[0]["typeA"], 102);
  EXPECT_TRUE(LuckGames::isBurst(100000, gameData().getDataFromCSV("CutFeicui", {{"id", 1}})));
  // A lower bound, so rows may be added to this table without breaking the test.
  EXPECT_EQ(gameData().getDataFromCSV("Mywish").size() >= 70, true);
}

}  // namespace
