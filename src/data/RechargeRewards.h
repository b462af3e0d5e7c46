// RechargeRewards: what the recharge activity pages take from `chargeForOne`, `FirstTime`,
// `LeiJiChongZhi` and `LianXuChongZhi`: the reward lists, the cumulative tiers with their
// titles, progress and order, and the consecutive-recharge rows named by the server.
#pragma once

#include <cstdint>
#include <map>

#include "engine/platform/JsonValue.h"
#include "src/data/RewardEntry.h"

namespace RechargeRewards {

// Diamonds to the yuan in every recharge table.
inline constexpr double kDiamondsPerYuan = 1000;

// A single-recharge tier: each of groups 1 to 5 whose type is present.
RewardList singleRechargeRewards(const engine::json::Value& chargeRow);
// The first-recharge gift: groups from 1 to the first absent type.
RewardList firstRechargeRewards(const engine::json::Value& firstTimeRow);

// `LeiJiChongZhi`. States by row id: 0 not reached, 1 claimable, 2 claimed (unlisted: 0).
using RowStates = std::map<std::int64_t, int>;

struct TotalRechargeLists {
  engine::json::Value tiers = engine::json::Value::array();      // typeR 1
  engine::json::Value countRows = engine::json::Value::array();  // every other row
};
// The rows of one activity split into the tier list and the count pop-up, each with its
// `state` added, unclaimed rows before claimed ones, each group in ascending id.
TotalRechargeLists totalRechargeLists(const engine::json::Value& rows, std::int64_t activityId,
                                      const RowStates& states);
// A tier's title and progress figures in yuan (the activity total comes in diamonds).
double tierYuan(const engine::json::Value& tierRow);
double totalPayYuan(double totalPay);
// What a claim sends as `gold`: the row's `yuanbao`.
std::int64_t claimGold(const engine::json::Value& row);
// Progress of a count row: tiers claimed, over the row's `yuanbao`.
int claimedTierCount(const engine::json::Value& tiers, const RowStates& states);
// The rewards of a tier or count row (groups until the first absent type); type 1 by the
// experience rule.
RewardList totalRechargeRewards(const engine::json::Value& row, double lordExperience = 0);

// `LianXuChongZhi`: the row a consecutive-day entry names (101 for an entry without id).
inline constexpr std::int64_t kDefaultStreakRow = 101;
std::int64_t streakRowId(const engine::json::Value& listEntry);
// All four rewards of a day or streak row.
RewardList dailyRechargeRewards(const engine::json::Value& row);

// From the table store.
TotalRechargeLists totalRechargeLists(std::int64_t activityId, const RowStates& states);
// The `LianXuChongZhi` row a day or list entry names; an empty object when there is none.
engine::json::Value dailyRechargeRow(std::int64_t configId);

}  // namespace RechargeRewards
