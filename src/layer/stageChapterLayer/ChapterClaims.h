// ChapterClaims: the two claims of the chapter map's pop-ups, as the client and the developer
// server both read them: settling a box point ("stageBoxReward?", the row's `firstiawardid`
// once) and taking a chapter's star box ("chapterBoxReward?", the chapter row's prize cells
// once its stars reach `totalstar`). The requests name the kind as "normal" or "elite"; a reply
// names the box point (`instancingid`) or chapter (`chapterid`) it settled, and carries the
// balances under `property`, the stacks under `bagItems`, and the chapter box's claim mark under
// `get_time`.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"
#include "src/data/StageIds.h"

namespace chapterClaims {

inline constexpr std::string_view kStageBoxEndpoint = "stageBoxReward?";
inline constexpr std::string_view kChapterBoxEndpoint = "chapterBoxReward?";
inline constexpr std::string_view kClaimMarkKey = "get_time";

// "elite" for ChapterType::ELite, "normal" for any other kind.
std::string_view kindParam(std::string_view chapterType);
// The chapter kind a request names; nothing for another text.
std::optional<std::string_view> chapterTypeOf(std::string_view param);
// The field of a chapter box record that marks it taken: "elite_times" or "normal_times".
using stage_ids::claimMarkField;

// The claim mark a chapter box reply gives, as the records keep it (stage_ids::claimMark, the
// rule the login's records are kept by too): a whole number of at most 2^53 - 1 or a text of at
// most kMarkLength characters; anything else (none included) is kept as 1: the box is taken all
// the same.
using stage_ids::kMarkLength;
engine::json::Value claimMarkOf(const engine::json::Value& reply);

// What settling a box point pays: its `firstiawardid` triples.
RewardList boxStageRewards(const engine::json::Value& stageRow);
// What a chapter's star box pays: the row's `prizeitemsid1` to `prizeitemsid<count>` cells
// (at least one), in order.
RewardList chapterBoxPrizes(const engine::json::Value& chapterRow, int prizecount);

// The diamond bonus of the first win of normal stage `kBonusStage`: eight rewards of 125
// diamonds, as the chapter map shows them after that win and the server pays them with it.
inline constexpr int kBonusStage = 10;
RewardList stageBonus();
// Whether a won battle pays that bonus: the first win of normal stage `kBonusStage`.
bool paysStageBonus(bool normalKind, long long stage, bool firstWin);

}  // namespace chapterClaims
