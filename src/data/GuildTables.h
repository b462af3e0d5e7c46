// GuildTables: the guild lookups: a guild level's row (`FactionInfoList`) and whether another
// level follows it, a rank's rights (`FactionRightList`), and the offerings and worship
// milestones of `FactionWarship`.
#pragma once

#include <cstdint>

#include "engine/platform/JsonFwd.h"

namespace GuildTables {

inline constexpr int kRights = 9;
inline constexpr std::int64_t kMilestoneKind = 4;

// The row of a guild level; an empty object for an unknown level.
engine::json::Value level(std::int64_t guildLevel);
// A level has a next level while its `needexp` is above 0.
bool hasNextLevel(const engine::json::Value& levelRow);
// Whether a rank row grants right n (1 to 9).
bool hasRight(const engine::json::Value& rankRow, int right);
// A rank's member limit; nothing of its own (the guild cap applies) for 0.
bool rankIsCapped(const engine::json::Value& rankRow);

// The offerings (kinds 1 to 3) and the milestones (kind 4, ascending `need`).
engine::json::Value offerings();
engine::json::Value milestones();
// The rows of one kind as a list (a lookup of one row included).
engine::json::Value warshipRows(std::int64_t kind);

}  // namespace GuildTables
