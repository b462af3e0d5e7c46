// StageIds: the stages of the three adventure copies (normal, elite, nightmare) as their stage
// tables give them. A copy's stages run 1, 2, 3 ... without gaps, so its last stage is the
// highest `instancingid` of its table. A stage id from outside (the login's progress and stage
// records, a won stage) is one of the copy's stages or no stage at all, and the highest cleared
// stage is 0 (none yet) or one of them. A chapter's star box taken is kept as its claim mark, in
// the shape and size a mark has, whether the login or a claim's reply gives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/platform/JsonFwd.h"

namespace stage_ids {

// No copy comes near this many stages: a cleared id kept under it may be counted on from (the
// next stage, the one after) as an int.
inline constexpr int kMaxStageId = 1'000'000;

// The stage table of a chapter kind (a ChapterType); empty for any other kind.
std::string_view tableOf(std::string_view kind);
// The kind's last stage; 0 without a table.
std::int64_t lastStage(std::string_view kind);
// The stage of the kind `id` stands for: a whole number of 1 to the last stage; nothing otherwise.
std::optional<std::int64_t> stageOf(std::string_view kind, const engine::json::Value& id);
// A highest cleared stage of the kind: 0 or one of its stages; nothing otherwise.
std::optional<std::int64_t> clearedOf(std::string_view kind, const engine::json::Value& id);

// The chapter of the kind `id` stands for: a whole number of 1 to the last chapter of the kind's
// chapter table (chapters run 1, 2, 3 ... too); nothing otherwise.
std::optional<std::int64_t> chapterOf(std::string_view kind, const engine::json::Value& id);

// The field of a chapter box record that marks the box taken: "elite_times" for the elite kind,
// "normal_times" for any other.
std::string_view claimMarkField(std::string_view kind);
// A chapter box's claim mark as the records keep it: a whole number of at most 2^53 - 1 or a
// text of 1 to kMarkLength characters (the server sends the claim's time in seconds). Anything
// else (none, "", a list, an object, a boolean, a longer text) is kept as 1: the box is taken
// all the same.
inline constexpr std::size_t kMarkLength = 32;
engine::json::Value claimMark(const engine::json::Value& mark);
// The kind's chapter box record that `record` from outside (the login's) stands for: only its
// claim mark, in a mark's shape and size (claimMark); nothing when it marks no box taken (no
// record, no mark, or "").
std::optional<engine::json::Value> chapterBoxTaken(std::string_view kind,
                                                   const engine::json::Value& record);

// The player's highest cleared stage of the kind, to count the next stages from: the stored id,
// which the login and the stage store keep to the kind's stages; 0 for anything else.
int playerCleared(std::string_view kind);

}  // namespace stage_ids
