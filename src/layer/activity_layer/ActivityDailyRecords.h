// The daily rebate page's records: its fixed table of seven rebate activities (which are open
// follows the server's activity open states), the "totalActivateList?" reply decoded once into
// goals in display order, and each goal's title, progress and button by activity.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/layer/activity_layer/ActivityHubRecords.h"

namespace activityDaily {

// The ActivityIds of the rebate activities.
inline constexpr int kLoginGift = 18;
inline constexpr int kRechargeRebate = 12;
inline constexpr int kSpendingRebate = 13;
inline constexpr int kStoneRebate = 14;
inline constexpr int kHeroRebate = 15;
inline constexpr int kWeaponRebate = 16;
inline constexpr int kWarSpiritRebate = 17;

inline constexpr int kClaimable = 1;
inline constexpr int kClaimed = 2;

// The seven rows (the activity's ActivityId is its isOpenid), each listed only while the
// server reports its activity open.
std::vector<HubRow> rebateRows();

struct Goal {
  std::int64_t configId = 0;
  int state = 0;  // 1 claimable, 2 claimed, other values not reached
  engine::json::Value param;  // the target; for the war spirits "n#m"
  double curSum = 0;
  engine::json::Value rewards = engine::json::Value::array();  // RewardEntry records, lit
};

struct ActivityReply {
  std::vector<Goal> goals;  // unclaimed first, claimed last, each group by ascending configId
  int beginMonth = 0, beginDay = 0, endMonth = 0, endDay = 0;
  std::int64_t surplusTime = 0;
};
ActivityReply decodeActivity(const engine::json::Value& reply);

std::string goalTitle(int activity, const Goal& goal);
// 12: both sides divided by 10 (55 of 600 reads 5.5/60); 17: against the n of "n#m".
std::string goalProgress(int activity, const Goal& goal);

enum class GoalButton { Claim, Claimed, GoTo, NotReached };
GoalButton buttonFor(int activity, int state);

}  // namespace activityDaily
