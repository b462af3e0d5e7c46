/*
 * Covers timed free flips, rewards for the total number of flips, and race rewards chosen by
 * sign-in type. The flip tests share one built table that mixes three kinds of row, told apart by
 * typeA, so the functions must pick out the rows that concern them.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/OnlineReward.h"

namespace {

namespace json = engine::json;

json::Value timeReward() {
  // Ids 1 to 5 are timed flips, with row 5 alone waiting 7 instead of 5 so that a wrong row shows
  // up. Ids 6 to 8 need 4, 8 and 12 flips; id 9 is a third kind.
  json::Value rows = json::Value::array();
  for (int i = 1; i <= 5; ++i)
    rows.push_back({{"id", i}, {"typeA", 1}, {"needTime", i == 5 ? 7 : 5}});
  int id = 6;
  for (int n : {4, 8, 12}) {
    rows.push_back({{"id", id++},
                    {"typeA", 2},
                    {"needTimes", n},
                    {"reward1", 3},
                    {"reward1id", 0},
                    {"reward1num", 100 * n}});
  }
  rows.push_back({{"id", 9}, {"typeA", 3}, {"needTime", 30}});
  return rows;
}

TEST(OnlineRewardTest, FreeFlipsAndTheWaitBeforeTheNext) {
  json::Value rows = timeReward();
  EXPECT_EQ(OnlineReward::freeFlipsLeft(rows.size(), 5, 1), 1);
  // needTime is in minutes and the result in seconds. After five flips the last argument decides:
  // 1 leaves one flip and a wait, 0 leaves neither.
  EXPECT_EQ(OnlineReward::nextFlipWaitSeconds(rows, 5, 1), 7 * 60) << "row 5";
  EXPECT_EQ(OnlineReward::nextFlipWaitSeconds(rows, 0, 0), 5 * 60);
  EXPECT_EQ(OnlineReward::freeFlipsLeft(rows.size(), 5, 0), 0);
  EXPECT_FALSE(OnlineReward::nextFlipWaitSeconds(rows, 5, 0));
  EXPECT_EQ(OnlineReward::freeFlipsLeft(rows.size(), 9, 1), 0) << "never below 0";
  EXPECT_FALSE(OnlineReward::nextFlipWaitSeconds(json::Value::array(), 0, 0));
}

TEST(OnlineRewardTest, TotalFlipRowsAndCounter) {
  json::Value total = OnlineReward::totalFlipRows(timeReward());
  ASSERT_EQ(total.size(), 3u);
  EXPECT_TRUE(OnlineReward::totalFlipClaimable(total[1], 8, {4}));
  // The claimed list holds needTimes values, not row ids. The target is the first unclaimed step,
  // and stays at 12 once all are claimed.
  EXPECT_EQ(OnlineReward::totalFlipTarget(total, 8, {4}), 8);
  EXPECT_EQ(OnlineReward::totalFlipTarget(total, 2, {}), 4);
  EXPECT_EQ(OnlineReward::totalFlipTarget(total, 20, {4, 8, 12}), 12);
  EXPECT_EQ(OnlineReward::totalFlipReward(total[1]).num, 800);
}

TEST(OnlineRewardTest, RaceRowsBySignInFileOrder) {
  json::Value rows = *json::parse(R"([
    {"id":1,"signtype":1,"rewardtype1":3,"canshu1":"0#200000"},
    {"id":14,"signtype":3,"rewardtype1":3,"canshu1":"0#80000"},
    {"id":15,"signtype":3,"rewardtype1":3,"canshu1":"0#10000","rewardtype2":4,"canshu2":"5010#2",
     "rewardtype4":4,"canshu4":"2300#50"}])");
  json::Value race = OnlineReward::raceRows(rows, 3);
  ASSERT_EQ(race.size(), 2u);
  EXPECT_EQ(race[0]["id"], 14);
  // Row 15 fills slots 1, 2 and 4 but not 3; the entry in slot 4 is not counted.
  EXPECT_EQ(OnlineReward::raceRewards(race[1]).size(), 2u);
  EXPECT_TRUE(OnlineReward::raceRows(rows, 4).empty());
}

}  // namespace
