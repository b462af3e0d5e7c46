// OnlineReward: the online card flip's use of `TimeReward` (free flips left, the wait before
// the next, the total-flip rewards) and the ranking race's reward rows of `LVpaihang`.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

namespace OnlineReward {

// The flips shown as the day's allowance.
inline constexpr int kFreeFlips = 5;

// Rows 1..n-4 are the free flips, n-3..n-1 the total-flip rewards, n the extra row.
// Free flips left: (n - 4) - total + paid, never below 0.
int freeFlipsLeft(std::size_t rowCount, int totalFlips, int paidFlips);
// The wait in seconds before the next free flip: `needTime` minutes of the row at position
// total - paid + 1; nothing when no free flip is left.
std::optional<int> nextFlipWaitSeconds(const engine::json::Value& rows, int totalFlips,
                                       int paidFlips);
// The three total-flip rows, in table order.
engine::json::Value totalFlipRows(const engine::json::Value& rows);
bool totalFlipClaimable(const engine::json::Value& row, int totalFlips,
                        const std::set<int>& claimedNeedTimes);
// The counter's target: `needTimes` of the first row claimable or not yet reached, else the
// last row's.
std::optional<int> totalFlipTarget(const engine::json::Value& rows, int totalFlips,
                                   const std::set<int>& claimedNeedTimes);
RewardEntry totalFlipReward(const engine::json::Value& row);

// `LVpaihang`: the rows of a race sign in file order, and a row's rewards (members until the
// first absent type).
engine::json::Value raceRows(const engine::json::Value& rows, int sign);
RewardList raceRewards(const engine::json::Value& row, double lordExperience = 0);
// The same by member position (an empty slot where a member gives no reward).
std::vector<std::optional<RewardEntry>> raceRewardSlots(const engine::json::Value& row);

// From the table store.
engine::json::Value raceRows(int sign);

}  // namespace OnlineReward
