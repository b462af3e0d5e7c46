/*
 * Checks the sign-in, login-task and level rewards. The keyed sign-in table is split into day rows
 * and cumulative rows; the cumulative rows then go, with the day count and the claimed set, into
 * the claim check and the target choice. Login tasks and level rewards work on rows of their own.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/SignInRewards.h"

namespace {

namespace json = engine::json;
using SignInRewards::LoginDay;

// Builds 14 day rows of rewardclass 1, then ids 15, 16 and 17 of rewardclass 2 for 3, 7 and 14
// days.
json::Value signinKeyed() {
  json::Value keyed = json::Value::object();
  for (int d = 1; d <= 14; ++d) {
    keyed[std::to_string(d)] = {{"id", d},          {"rewardday", d}, {"rewardclass", 1},
                                {"reward1type", 3}, {"reward1id", 0}, {"reward1count", 1000}};
  }
  int id = 15;
  for (int days : {3, 7, 14}) {
    keyed[std::to_string(id)] = {{"id", id}, {"rewardday", days}, {"rewardclass", 2}};
    ++id;
  }
  return keyed;
}

TEST(SignInRewardsTest, ConsecutiveTabSplitsDaysFromCumulativeRows) {
  auto layout = SignInRewards::consecutiveLayout(signinKeyed());
  ASSERT_EQ(layout.days.size(), 14u);
  ASSERT_EQ(layout.cumulative.size(), 3u);
  EXPECT_EQ(SignInRewards::dayReward(layout.days[0]), (RewardEntry{.rewardtype = 3, .num = 1000}));

  // The set holds day targets, not row ids: at 7 days target 3 is taken, 7 is open and 14 is not
  // reached.
  std::set<int> claimed{3};
  EXPECT_FALSE(SignInRewards::cumulativeClaimable(layout.cumulative[0], 7, claimed));
  EXPECT_TRUE(SignInRewards::cumulativeClaimable(layout.cumulative[1], 7, claimed));
  EXPECT_FALSE(SignInRewards::cumulativeClaimable(layout.cumulative[2], 7, claimed));
  EXPECT_EQ(SignInRewards::cumulativeTarget(layout.cumulative, 7, claimed), 7);
  EXPECT_EQ(SignInRewards::cumulativeTarget(layout.cumulative, 2, {}), 3);
  // With all three claimed, the walk stays on the last target, 14.
  EXPECT_EQ(SignInRewards::cumulativeTarget(layout.cumulative, 20, {3, 7, 14}), 14);
  // A row reported claimed but not reached stops the walk: the next row is not looked at.
  EXPECT_EQ(SignInRewards::cumulativeTarget(layout.cumulative, 5, {3, 7}), 7);
  EXPECT_FALSE(SignInRewards::cumulativeTarget({}, 1, {}));
}

TEST(SignInRewardsTest, LoginTaskDayChoice) {
  struct Case {
    std::vector<LoginDay> days;
    int loginDays;
    int expected;
  };
  const std::vector<Case> cases = {
      {{{2, true}, {1, true}}, 3, 1},  // the first claimable in day order
      {{{1, false}, {2, true}}, 3, 2},
      {{{4, true}}, 3, 4},  // claimable but after the login days: the next day
      {{{1, false}, {2, false}}, 2, 3},
      {{}, 9, 5},  // at most the last row
      {{}, 0, 1},
  };
  for (const auto& c : cases) {
    // The earliest claimable day within the login days wins. Otherwise the answer is login days +
    // 1, held at the last row 5, so 9 gives 5 and 0 gives 1.
    EXPECT_EQ(SignInRewards::loginTaskDay(c.days, c.loginDays, 5), c.expected) << c.loginDays;
  }
  json::Value row = *json::parse(R"({"reword1type":4,"reword1id":2003,"reword1num":10,
      "reword2type":0,"reword2id":0,"reword2num":0,"reword3type":4,"reword3id":2004,"reword3num":1})");
  // Member 2 is empty and ends the list before the filled member 3.
  EXPECT_EQ(SignInRewards::loginTaskRewards(row).size(), 1u);
}

TEST(SignInRewardsTest, LevelRewardsDropClaimedRowsAndShowUpToTheFirstEmptyAmount) {
  json::Value rows = *json::parse(R"([
    {"level":20,"type1":3,"id1":0,"num1":500,"type2":4,"id2":2008,"type3":2,"id3":0,"num3":250000},
    {"level":30,"type1":3,"id1":0,"num1":1000,"type2":4,"id2":1036,"num2":200}])");
  auto open = SignInRewards::openLevelRewards(rows, {30});
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]["level"], 20);
  EXPECT_EQ(SignInRewards::openLevelRewards(rows, {20, 30}).size(), 0u);
  EXPECT_EQ(SignInRewards::openLevelRewards(rows, {}).size(), 2u);
  EXPECT_TRUE(SignInRewards::levelRewardEnabled(rows[0], 20));
  EXPECT_FALSE(SignInRewards::levelRewardEnabled(rows[0], 19));
  // The shown list ends at the missing num2, while the granted list passes it and also counts the
  // 250000 of member 3.
  EXPECT_EQ(SignInRewards::levelRewardsShown(rows[0]).size(), 1u) << "num2 absent";
  EXPECT_EQ(SignInRewards::levelRewardsGranted(rows[0]).size(), 2u) << "every amount above 0";
}

}  // namespace
