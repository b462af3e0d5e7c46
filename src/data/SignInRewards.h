// SignInRewards: the daily-welfare tabs' use of `signinB` (consecutive-day cells and the
// cumulative box), `loginrewordB` (the login task's day) and `levelreaword` (level rewards).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

namespace SignInRewards {

// `signinB` from its keyed map ("1" .. "17" -> row).
struct ConsecutiveLayout {
  std::vector<engine::json::Value> days;        // keys 1..N, class 1
  std::vector<engine::json::Value> cumulative;  // keys N+1..N+M, class 2
};
ConsecutiveLayout consecutiveLayout(const engine::json::Value& keyedRows);
RewardEntry dayReward(const engine::json::Value& row);
// A cumulative row is claimable once the login days reach its `rewardday` and the server has
// not reported that day claimed.
bool cumulativeClaimable(const engine::json::Value& row, int loginDays,
                         const std::set<int>& claimedDays);
// The counter's target: the `rewardday` of the first row claimable or not yet reached (a row
// not yet reached stops the walk also when the server reports it claimed), else the last
// row's; nothing without rows.
std::optional<int> cumulativeTarget(const std::vector<engine::json::Value>& cumulative,
                                    int loginDays, const std::set<int>& claimedDays);

// `loginrewordB`: the server's day list entry.
struct LoginDay {
  int day = 0;
  bool claimable = false;
};
// The first claimable day not after the login days (in ascending day order), else the day
// after the login days; at most the last row. Days count from 1.
int loginTaskDay(std::vector<LoginDay> days, int loginDays, int rowCount);
// Members 1 to 4 up to the first amount that is present and below 1.
RewardList loginTaskRewards(const engine::json::Value& row);

// `levelreaword`: the rows the server has not reported claimed, in file order.
engine::json::Value openLevelRewards(const engine::json::Value& rows,
                                     const std::set<int>& claimedLevels);
bool levelRewardEnabled(const engine::json::Value& row, int playerLevel);
// Shown on the row: members up to the first amount absent or below 1.
RewardList levelRewardsShown(const engine::json::Value& row);
// The pop-up after a claim: every member whose amount is above 0.
RewardList levelRewardsGranted(const engine::json::Value& row);

// From the table store.
ConsecutiveLayout consecutiveLayout();

}  // namespace SignInRewards
