// The daily-welfare replies decoded: the check-in month's grid rows and today, the login
// streak's day states, the reward box and the threshold states over the shipped `signinB`.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/SignInRewards.h"
#include "src/layer/activity_layer/DailyWelfareRecords.h"
#include "src/manager/ReplySync.h"
#include "tests/game/data/ShippedTablesFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TableCheck.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
using dailyWelfare::LoginDayState;

// Builds a check-in reply in which the days before `todayAt` have status 1, that day has 3 and
// later days have 0. With `todayAt` 3, days 1 and 2 get 1, day 3 gets 3 and day 4 onward gets 0.
// Days count from 1, so `todayAt` 0 matches no day and the month has no today.
Value checkInMonthOf(int days, int todayAt) {
  Value list = Value::array();
  for (int d = 1; d <= days; ++d) {
    list.push_back(Value{{"type", 3}, {"count", 10}, {"day", d}, {"status", d == todayAt ? 3 : (d < todayAt ? 1 : 0)}});
  }
  return Value{{"month", 2}, {"cost", 50}, {"list_everyday", list}};
}

// The expected rows fit five days to a row, rounded up: 28 and 30 days give 6, 31 gives 7. The
// 100-day lists are cut to 31 days and so also give 7. A today on day 3 survives that cut, while
// one on day 50 is lost with its entry and reads as 0.
TEST(DailyWelfareRecordsTest, CheckInGridRowsAndToday) {
  struct GridCase {
    int days, todayAt, rows, today;
  };
  // A list past the longest month keeps its first 31 days.
  const GridCase cases[] = {{28, 3, 6, 3}, {30, 25, 6, 25}, {31, 31, 7, 31},
                            {31, 0, 7, 0}, {100, 3, 7, 3},  {100, 50, 7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.days) + " days");
    auto month = dailyWelfare::CheckInMonth::parse(checkInMonthOf(c.days, c.todayAt));
    EXPECT_EQ(month.gridRows(), c.rows);
    EXPECT_EQ(month.todayPosition(), c.today);
  }
  // The last status 3 is today; a status out of 0 to 3 is 0; a month out of range is none.
  Value reply{{"month", 13},
              {"list_everyday", Value::array({Value{{"status", 3}}, Value{{"status", 7}},
                                              Value{{"status", "3"}}, Value{{"status", 1}}})}};
  // Position 3 wins over position 1 because the text "3" is read as the number 3 and comes later
  // in the list.
  auto month = dailyWelfare::CheckInMonth::parse(reply);
  EXPECT_EQ(month.todayPosition(), 3);
  EXPECT_EQ(month.days[1].status, 0);
  EXPECT_EQ(month.month, 0);
  EXPECT_TRUE(month.allDutyRewards().empty());
}

// A month record keeps the first full-attendance rewards a reward list holds.
TEST(DailyWelfareRecordsTest, AFullAttendanceListKeepsItsFirstThousandRewards) {
  Value reply{{"list_allduty", Value::array()}};
  // Ids rise from 0 with the position, so the last id kept shows that the front of the list
  // survived and not its tail.
  for (int i = 0; i < 5000; ++i) reply["list_allduty"].push_back(Value{{"type", 4}, {"id", i}, {"count", 1}});
  const auto month = dailyWelfare::CheckInMonth::parse(reply);
  // Must stop the test on a mismatch, since `back()` on an empty list is undefined.
  ASSERT_EQ(month.allDuty.size(), vx::kMaxItemEntries);
  EXPECT_EQ(month.allDuty.back().id, Value(vx::kMaxItemEntries - 1));
}

TEST(DailyWelfareRecordsTest, StreakDayStates) {
  struct StreakCase {
    Value reply;
    std::vector<LoginDayState> states;  // days 1 to 5
  };
  using S = LoginDayState;
  // Only the highest claimed day counts: a claimed list of just 3 marks days 1 and 2 claimed as
  // well. Days after it are claimable up to `continueDay`, and the rest are locked. An empty reply
  // still leaves day 1 claimable.
  const StreakCase cases[] = {
      {Value{{"continueDay", 3}, {"conLoginRewardDay", Value::array({1})}},
       {S::Claimed, S::Claimable, S::Claimable, S::Locked, S::Locked}},
      {Value{{"continueDay", 3}, {"conLoginRewardDay", Value::array({3})}},
       {S::Claimed, S::Claimed, S::Claimed, S::Locked, S::Locked}},
      {Value::object(), {S::Claimable, S::Locked, S::Locked, S::Locked, S::Locked}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    auto record = dailyWelfare::LoginRecord::parse(c.reply);
    for (int day = 1; day <= 5; ++day) EXPECT_EQ(record.dayState(day), c.states[day - 1]) << day;
  }
  auto record = dailyWelfare::LoginRecord::parse(Value{{"continueDay", 3}, {"conLoginRewardDay", Value::array({2})}});
  // An empty list must not lower the highest claimed day, so 2 stays; the list 1, 3 then raises it
  // to 3.
  record.takeClaimedDays(Value::array());
  EXPECT_EQ(record.highestClaimedDay, 2);
  record.takeClaimedDays(Value::array({1, 3}));
  EXPECT_EQ(record.highestClaimedDay, 3);
}

// Slot 2 has amount 0. The shown list stops there and has one entry, while the claim skips it and
// goes on to slots 3 and 4, so `granted[1]` is slot 3.
TEST(DailyWelfareRecordsTest, LevelRowShowsUpToAnEmptySlotAndGrantsEveryAmount) {
  const Value row{{"level", 20}, {"type1", 3}, {"id1", 0}, {"num1", 500},
                  {"type2", 4}, {"id2", 2008}, {"num2", 0},
                  {"type3", 2}, {"id3", 0}, {"num3", 250},
                  {"type4", 4}, {"id4", 2001}, {"num4", 3}};
  EXPECT_EQ(SignInRewards::levelRewardsShown(row).size(), 1u);
  const RewardList granted = dailyWelfare::levelClaimRewards(row);
  ASSERT_EQ(granted.size(), 3u);
  EXPECT_EQ(granted[1], (RewardEntry{.rewardtype = 2, .id = 0, .num = 250}));
  EXPECT_EQ(granted[2], (RewardEntry{.rewardtype = 4, .id = 2001, .num = 3}));
  // A level given as the text "30" counts; "x" is no number and is dropped.
  EXPECT_EQ(dailyWelfare::claimedLevels(Value{{"levelReward", Value::array({20, "30", "x"})}}),
            (std::set<int>{20, 30}));
}

class DailyWelfareBoxTest : public ShippedTablesEngineTest {};

TEST_F(DailyWelfareBoxTest, TheBoxAndTheThresholdsOverTheShippedTable) {
  auto layout = SignInRewards::consecutiveLayout();
  // The counts are asserted first because the cases below expect exactly three threshold states
  // each.
  ASSERT_EQ(layout.days.size(), 14u);
  ASSERT_EQ(layout.cumulative.size(), 3u);
  struct BoxCase {
    Value reply;
    int shown;
    bool claimable;
    std::vector<std::string> states;
  };
  // The box shows the lowest unclaimed threshold and is claimable once `totalDay` reaches it. With
  // 5 days and 3 claimed it shows 7, not yet claimable; with 8 days it is. When all three are
  // claimed it stays on the last, 14, with nothing to claim.
  const BoxCase cases[] = {
      {Value{{"totalDay", 5}, {"totalLoginRewardDay", Value::array({3})}}, 7, false,
       {"Rewarded", "cannotReward", "cannotReward"}},
      {Value{{"totalDay", 8}}, 3, true, {"canReward", "canReward", "cannotReward"}},
      {Value{{"totalDay", 8}, {"totalLoginRewardDay", Value::array({3})}}, 7, true,
       {"Rewarded", "canReward", "cannotReward"}},
      {Value{{"totalDay", 20}, {"totalLoginRewardDay", Value::array({3, 7, 14})}}, 14, false,
       {"Rewarded", "Rewarded", "Rewarded"}},
      {Value::object(), 3, false, {"cannotReward", "cannotReward", "cannotReward"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.dump());
    auto record = dailyWelfare::LoginRecord::parse(c.reply);
    auto box = dailyWelfare::loginBox(layout.cumulative, record);
    EXPECT_EQ(box.shownThreshold, c.shown);
    EXPECT_EQ(box.claimable, c.claimable);
    std::vector<std::string> states;
    // States are gathered in table order, so the comparison checks their order as well as their
    // values.
    for (const auto& row : layout.cumulative) states.push_back(dailyWelfare::thresholdState(row, record));
    EXPECT_EQ(states, c.states);
  }
  // The pop-up's entry: type and id 1 when absent, amount 0.
  EXPECT_EQ(dailyWelfare::loginPopUpReward(Value::object()), (RewardEntry{.rewardtype = 1, .id = 1, .num = 0}));
}

}  // namespace
}  // namespace vxtest
