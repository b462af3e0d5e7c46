// ArenaRewards: the ranking rewards by place: `rankreward` rows of a ranking, the asura mode's
// place rows of `XiuluoReward`, the cross-server weekly cells of `RankAllReward` looked up by
// (type, week), and the arena division rows of `ArenaRankList`.
#pragma once

#include <cstdint>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

namespace ArenaRewards {

// The `rankreward` row of a ranking (`type`) whose `order` holds the place; an empty object
// when none does.
engine::json::Value rankRewardRow(const engine::json::Value& rows, int type, int place);
// Its rewards: diamonds, gold and jade where not 0, then the two item members.
RewardList rankRewards(const engine::json::Value& row);

// The asura place row (rows of `rewardtype` 1); places after the last range get none.
engine::json::Value asuraPlaceRow(const engine::json::Value& rows, int place);

// The rewards a cross-server ranking pays a place in a week (several entries may share one
// range; all are paid).
RewardList weeklyRankRewards(int type, int week, int place);
// The division row of an id; an empty object for an unknown division.
engine::json::Value division(std::int64_t divisionId);

// From the table store.
engine::json::Value rankRewardRow(int type, int place);
engine::json::Value asuraPlaceRow(int place);

}  // namespace ArenaRewards
