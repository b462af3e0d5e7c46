// The records of the recharge reward pages: the cumulative ladder ("totalPayRewardList?" with the
// `LeiJiChongZhi` rows of its activity: tiers and bonus rows with their states), the single
// recharge tiers ("singlePayRewardList?" paired with `chargeForOne` by position), the first
// recharge gift, and the texts the pages show for them. Every recharge amount is in diamonds,
// 1000 to the yuan (RechargeRewards::kDiamondsPerYuan), and is sent to the server unchanged.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/data/RewardEntry.h"
#include "src/network/http/HttpRequest.h"

namespace rechargeLadder {

// Row states: 0 not yet reached, 1 claimable, 2 claimed; any other value reads like 0.
inline constexpr int kClaimable = 1;
inline constexpr int kClaimed = 2;

// The state of each `configId` of a reply list; both may come as numeric texts, and of two
// entries naming one `configId` the later counts. Entries without a numeric `configId` are left
// out; a missing or non-numeric `state` is 0.
using RowStates = std::map<std::int64_t, int>;
RowStates stateMap(const engine::json::Value& list);

// One reward slot per reward column: a column whose cell does not give a reward leaves its slot
// empty.
using RewardSlots = std::vector<std::optional<RewardEntry>>;
// The slots' rewards in slot order, the empty slots left out (the reward pop-up's list).
RewardList rewardsOf(const RewardSlots& slots);

// A tier's slots: for columns 1, 2 ... up to the first absent `rewardtype`, the `canshu` cell
// "id#count" gives {type, id, count, sparkle} when it has two parts and a count above 0.
RewardSlots tierRewardSlots(const engine::json::Value& row);
// A bonus row's slots: the same columns; an experience cell "A#B" gives A + B % of
// `lordExperience` (unrounded, also when it comes to 0), any other cell needs a count above 0.
// No sparkle.
RewardSlots bonusRewardSlots(const engine::json::Value& row, double lordExperience);

// One `LeiJiChongZhi` row of the activity with the state the reply gave it.
struct LadderRow {
  std::int64_t id = 0;
  // A tier: the cumulative amount that earns it; a bonus row: the claimed tiers it needs. As
  // the table holds it, which is what a claim sends as `gold`.
  std::int64_t yuanbao = 0;
  std::string tips;  // a bonus row's caption
  int state = 0;
  engine::json::Value row;  // the table row, for its reward columns
};
using LadderRows = std::vector<LadderRow>;

// The decoded "totalPayRewardList?" reply.
struct TotalPayReply {
  std::int64_t activityId = 0;
  RowStates tierStates;   // `list`
  RowStates bonusStates;  // `totalList`
  double totalPay = 0;    // recharged during the activity, in diamonds
  // The activity's dates as sent (an absent value shows as empty text).
  engine::json::Value beginMonth, beginDay, endMonth, endDay;
};
TotalPayReply decodeTotalPay(const HttpResponse& reply);

struct Ladder {
  LadderRows tiers;  // typeR 1, in display order (sortRows)
  LadderRows bonus;  // every other row, in table order
};
// The activity's rows of `tableRows` (a list, one row, or nothing) with their states.
Ladder buildLadder(const TotalPayReply& reply, const engine::json::Value& tableRows);
// The same from the table store.
Ladder buildLadder(const TotalPayReply& reply);

// Every row not claimed by ascending id, then every claimed row by ascending id.
void sortRows(LadderRows& rows);
int claimedCount(const LadderRows& rows);
bool anyClaimable(const LadderRows& rows);

// An amount in diamonds as yuan: whole values without a decimal point, others with their
// decimals.
std::string yuanText(double diamonds);
// "活动期间累计充值" + the threshold in yuan + "元".
std::string tierTitle(std::int64_t threshold);
// The tier's progress "total / threshold" in yuan: above the threshold the threshold on both
// sides; otherwise the total with exactly one decimal.
std::string tierProgress(double totalPay, std::int64_t threshold);
// A bonus row's progress "count/need", the count held at the need.
std::string bonusProgress(int claimedTiers, std::int64_t need);

// One entry of "singlePayRewardList?" `list`, each value as sent.
struct SinglePayEntry {
  engine::json::Value configId, curCount, maxCount;
};
struct SinglePayReply {
  std::vector<SinglePayEntry> entries;  // by ascending configId; an absent list: one empty entry
  engine::json::Value beginMonth, beginDay, endMonth, endDay;
};
SinglePayReply decodeSinglePay(const HttpResponse& reply);
// "curCount/maxCount", 0 for a missing value or a missing entry.
std::string countText(const SinglePayEntry* entry);
// A `chargeForOne` row's rewards: every set 1 to 5 whose type cell is present; the id only for
// items; each sparkles.
RewardList singleTierRewards(const engine::json::Value& chargeRow);

// The first recharge gift from the first `FirstTime` row: positions up to the first absent type,
// each with an amount above 0. No row: an empty gift and a developer line.
RewardList firstRechargeGift();

}  // namespace rechargeLadder
