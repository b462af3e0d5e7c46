// SkillLevelList: six skill levels joined by "#" ("1#1#1#1#1#1") in slot order talent, skillid,
// skillid0, skillid1, skillid2, skillid3; a slot without an entry keeps its previous level.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/platform/JsonFwd.h"

namespace SkillLevelList {

inline constexpr std::array<std::string_view, 6> kSlots = {"talent",   "skillid",  "skillid0",
                                                           "skillid1", "skillid2", "skillid3"};

// The cell's entries read once, by slot position; nothing for a slot without a usable entry.
using Entries = std::array<std::optional<int>, 6>;
Entries read(const engine::json::Value& cell);

// Applies the entries to `levels` (index = slot position); slots without an entry keep theirs.
void apply(const Entries& entries, std::array<int, 6>& levels);
// The same for a cell: entries that are no numbers are skipped.
void apply(const engine::json::Value& cell, std::array<int, 6>& levels);

// Whether a HeroSkillList row leaves the slot empty (its cell 0 or empty): the hero has no skill
// there to show, learn or raise, whatever level is stored for it. A row without the cell (no row
// at all) says nothing of the slot.
bool emptySlot(const engine::json::Value& heroSkillRow, std::string_view slot);

}  // namespace SkillLevelList
