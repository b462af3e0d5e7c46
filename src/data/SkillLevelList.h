// SkillLevelList: six skill levels joined by "#" ("1#1#1#1#1#1") in slot order talent, skillid,
// skillid0, skillid1, skillid2, skillid3; a slot without an entry keeps its previous level.
#pragma once

#include <array>
#include <string_view>

#include "engine/platform/JsonFwd.h"

namespace SkillLevelList {

inline constexpr std::array<std::string_view, 6> kSlots = {"talent",   "skillid",  "skillid0",
                                                           "skillid1", "skillid2", "skillid3"};

// Applies the cell to `levels` (index = slot position); entries that are no numbers are skipped.
void apply(const engine::json::Value& cell, std::array<int, 6>& levels);

}  // namespace SkillLevelList
