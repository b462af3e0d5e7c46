// The continuous-recharge state ("continuousPayRewardList?") decoded once: today's row and its
// state, the figures of the top line and the consecutive-day milestones. The page keeps one
// record and hands that same record to the milestone pop-up, which sorts the milestones in place.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/data/RechargeRewards.h"

namespace dailyRecharge {

using Value = engine::json::Value;

// Today's reward and a milestone move through the same states.
enum RowState : int { kNotReached = 0, kClaimable = 1, kClaimed = 2 };

struct Milestone {
  // A `LianXuChongZhi` row; an entry without one names the first milestone row.
  std::int64_t configId = RechargeRewards::kDefaultStreakRow;
  int state = kNotReached;
};

struct State {
  std::int64_t configId = 0;  // today's `LianXuChongZhi` row
  int state = kNotReached;    // today's reward
  Value continuousPayDay = 0;  // shown as sent
  Value dayTotalPay = 0;       // shown as sent
  Value curPayDay = 0;         // the milestones' progress, shown as sent
  std::vector<Milestone> list;
  // Set by the page before it opens the pop-up: marks a milestone claimed in the page's record.
  std::function<void(std::int64_t configId)> callback;

  static State parse(const Value& reply);
  // Ascending by row id, in place (stable: equal ids keep their order).
  void sortMilestones();
  // The first milestone of the id becomes claimed; an id not listed changes nothing.
  void markClaimed(std::int64_t configId);
};

}  // namespace dailyRecharge
