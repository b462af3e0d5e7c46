// Readers of the world boss and guild boss tables: the ranking places a reward row pays (a
// single place, or a range written "first#last" or "first-last"), the world boss rewards of a
// place, and the battle set-up of a guild boss.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/JsonFwd.h"
#include "src/data/BattleSetting.h"
#include "src/data/RankRange.h"

namespace bossTables {

// A rank cell: a number or a text without separator is one place; a text holding "-" or "#" is
// split there into first and last place. Nothing for a cell that is no range.
std::optional<RankRange> parseRankRange(const engine::json::Value& cell);

// Every row of a reward list (in file order) whose `column` holds the place, where ranges may
// overlap. A bare place as the last range of the list also holds every later place.
engine::json::Value rowsForPlace(const engine::json::Value& rows, const char* column,
                                 std::int64_t place);

// The world boss reward rows (BigBossReward) that pay a damage-ranking place.
engine::json::Value worldBossRewardsForPlace(std::int64_t place);

// The battle set-up of guild boss `bossId` (FactionBoss row `id`).
BattleSetting guildBossBattle(std::int64_t bossId);

}  // namespace bossTables
