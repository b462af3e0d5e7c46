/*
 * Checks the seven-day task tabs: a tab's rows give its label and a sorted list, and a row's
 * gotype and state together choose its button. States come from a map of row id to state, where 1
 * is claimable and 2 is claimed.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/SevenDayTasks.h"

namespace {

namespace json = engine::json;
using SevenDayTasks::TaskButton;

TEST(SevenDayTasksTest, TabsShowOnlyWithRowsAndOneRowIsAList) {
  // A tab with one row can be a bare object instead of an array, so both shapes must be accepted.
  json::Value one = *json::parse(R"({"id":4,"taskname":"福利","gotype":61})");
  json::Value many = *json::parse(R"([{"id":1,"taskname":"福利"},{"id":2,"taskname":"其他"}])");
  EXPECT_EQ(SevenDayTasks::tabLabel(one), "福利");
  EXPECT_EQ(SevenDayTasks::tabLabel(many), "福利");
  EXPECT_FALSE(SevenDayTasks::tabLabel(json::Value::object()));
  EXPECT_EQ(SevenDayTasks::sortedTab(one, {}).size(), 1u);
}

TEST(SevenDayTasksTest, SortPutsClaimedTasksLast) {
  json::Value rows = *json::parse(R"([{"id":3},{"id":1},{"id":5},{"id":2}])");
  json::Value sorted = SevenDayTasks::sortedTab(rows, {{1, 2}, {5, 1}, {3, 2}});
  std::vector<std::int64_t> ids;
  for (const auto& r : sorted) ids.push_back(json::getInt(r, "id"));
  // Ids 2 and 5 are unclaimed and sort by id; the claimable state of 5 earns it no priority. The
  // claimed 1 and 3 follow, again by id.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{2, 5, 1, 3}));
  EXPECT_EQ(sorted[1]["state"], 1);
}

TEST(SevenDayTasksTest, ButtonsAndRewards) {
  json::Value go = *json::parse(R"({"gotype":42})");
  json::Value stay = *json::parse(R"({"gotype":0})");
  EXPECT_EQ(SevenDayTasks::buttonFor(stay, 1), TaskButton::Claim);
  EXPECT_EQ(SevenDayTasks::buttonFor(go, 2), TaskButton::Claimed);
  EXPECT_EQ(SevenDayTasks::buttonFor(go, 0), TaskButton::Go);
  EXPECT_EQ(SevenDayTasks::buttonFor(stay, 3), TaskButton::NotReached);
  json::Value row = *json::parse(R"({"reward1type":3,"reward1param":1000.0,"reward2type":4,
      "reward2param":"2251#100","reward4type":2,"reward4param":500000})");
  auto rewards = SevenDayTasks::taskRewards(row);
  // The absent third reward is skipped, so the fourth still counts.
  ASSERT_EQ(rewards.size(), 3u);
  EXPECT_EQ(rewards[0], (RewardEntry{.rewardtype = 3, .id = 0, .num = 1000}));
  EXPECT_EQ(rewards[1], (RewardEntry{.rewardtype = 4, .id = 2251, .num = 100}));
}

}  // namespace
