/*
 * Checks how recharge activity rows turn into ordered lists, converted amounts and reward lists.
 * The total-recharge tests share one row table; a map from row id to state decides the order and
 * the claimed count. The last test builds its own rows, because single, first and daily recharge
 * name their columns differently.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/RechargeRewards.h"

namespace {

namespace json = engine::json;

// The rows stand out of id order, so the expected lists show what the sort does. Rows of typeR 1
// become tiers and rows of typeR 2 become count rows.
const json::Value kLeiJi = *json::parse(R"([
  {"id":2,"huodongID":10,"typeR":1,"yuanbao":300000,"rewardtype1":4,"canshu1":"1031#200"},
  {"id":1,"huodongID":10,"typeR":1,"yuanbao":100000,"rewardtype1":4,"canshu1":"2008#500",
   "rewardtype2":4,"canshu2":"2004#10","rewardtype3":4,"canshu3":"5003#2"},
  {"id":3,"huodongID":10,"typeR":1,"yuanbao":800000,"rewardtype1":4,"canshu1":"2251#800"},
  {"id":103,"huodongID":10,"typeR":2,"yuanbao":7,"rewardtype1":4,"canshu1":"2251#5000"},
  {"id":101,"huodongID":10,"typeR":2,"yuanbao":3,"rewardtype1":4,"canshu1":"2251#1000"}])");

std::vector<std::int64_t> ids(const json::Value& list) {
  std::vector<std::int64_t> out;
  for (const auto& r : list) out.push_back(json::getInt(r, "id"));
  return out;
}

TEST(RechargeRewardsTest, TotalRechargeListsSplitSortAndCount) {
  RechargeRewards::RowStates states{{1, 2}, {2, 1}, {101, 2}};
  auto lists = RechargeRewards::totalRechargeLists(kLeiJi, 10, states);
  // State 1 comes first, then 0, then 2: row 2 can be claimed, row 3 has no state given, row 1 is
  // already claimed.
  EXPECT_EQ(ids(lists.tiers), (std::vector<std::int64_t>{2, 3, 1}));
  EXPECT_EQ(ids(lists.countRows), (std::vector<std::int64_t>{103, 101}));
  EXPECT_EQ(lists.tiers[0]["state"], 1);
  EXPECT_EQ(lists.tiers[1]["state"], 0) << "unlisted rows are not reached";
  EXPECT_FALSE(kLeiJi[0].contains("state")) << "the source rows stay as they are";
  // Row 101 also has state 2 but is a typeR 2 row, so the count stays at 1.
  EXPECT_EQ(RechargeRewards::claimedTierCount(kLeiJi, states), 1);
  EXPECT_EQ(RechargeRewards::claimedTierCount(kLeiJi, {{1, 2}, {2, 2}, {3, 2}}), 3);

  auto none = RechargeRewards::totalRechargeLists(kLeiJi, 9, states);
  EXPECT_TRUE(none.tiers.empty());
  EXPECT_TRUE(none.countRows.empty());
}

TEST(RechargeRewardsTest, TierTitlesAndClaimsUseOneUnit) {
  EXPECT_EQ(RechargeRewards::tierYuan(kLeiJi[1]), 100);
  EXPECT_EQ(RechargeRewards::claimGold(kLeiJi[1]), 100000);
  EXPECT_EQ(RechargeRewards::claimGold(kLeiJi[3]), 7);
  // Stored amounts are a thousand to the yuan: 123400 / 1000 = 123.4.
  EXPECT_DOUBLE_EQ(RechargeRewards::totalPayYuan(123400), 123.4);
  EXPECT_EQ(RechargeRewards::totalRechargeRewards(kLeiJi[1]).size(), 3u);
  json::Value exp = *json::parse(R"({"rewardtype1":1,"canshu1":"100#50"})");
  // Experience is a base plus a percentage of the amount passed in: 100 + 2000 * 50 / 100 = 1100.
  EXPECT_EQ(RechargeRewards::totalRechargeRewards(exp, 2000).at(0).num, 1100);
}

TEST(RechargeRewardsTest, SingleFirstAndDailyRecharge) {
  json::Value charge =
      *json::parse(R"({"id":1,"charge":30,"item1type":4,"item1ID":2008,"item1num":300,
      "item3type":4,"item3ID":5003,"item3num":4})");
  EXPECT_EQ(RechargeRewards::singleRechargeRewards(charge).size(), 2u)
      << "an absent group does not end it";
  json::Value first = *json::parse(R"({"id":1,"rewardtype1":4,"rewardID1":1055,"rewardnum1":300,
      "rewardtype2":4,"rewardID2":5301,"rewardnum2":0,"rewardtype3":4,"rewardID3":5302,"rewardnum3":1,
      "rewardtype5":4,"rewardID5":5303,"rewardnum5":1})");
  auto gift = RechargeRewards::firstRechargeRewards(first);
  ASSERT_EQ(gift.size(), 2u) << "amount 0 skipped, absent type 4 ends it";
  EXPECT_EQ(gift[0].id, 1055);
  EXPECT_EQ(gift[1].id, 5302);

  EXPECT_EQ(RechargeRewards::streakRowId(*json::parse(R"({"configId":104})")), 104);
  // Without a configId the row id falls back to 101.
  EXPECT_EQ(RechargeRewards::streakRowId(json::Value::object()), 101);
  json::Value day =
      *json::parse(R"({"rewardtype1":4,"canshu1":"1055#50","rewardtype2":4,"canshu2":"2271#200",
      "rewardtype3":2,"canshu3":"0#500000","rewardtype4":6,"canshu4":"0#500000"})");
  EXPECT_EQ(RechargeRewards::dailyRechargeRewards(day).size(), 4u);
}

}  // namespace
