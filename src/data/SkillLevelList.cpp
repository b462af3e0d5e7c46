/*
 * Turns a joined cell into six optional whole levels and writes the present ones over an existing
 * level array, so a short or partly malformed cell changes no other slot.
 */
#include "src/data/SkillLevelList.h"

#include <cmath>

#include "engine/platform/Json.h"
#include "src/data/IdList.h"

namespace SkillLevelList {

bool emptySlot(const engine::json::Value& heroSkillRow, std::string_view slot) {
  return engine::json::has(heroSkillRow, slot) && engine::json::getNumber(heroSkillRow, slot) <= 0;
}

Entries read(const engine::json::Value& cell) {
  Entries out;
  for (std::size_t k = 0; k < out.size(); ++k) {
    auto n = IdList::numberAt(cell, k);
    // Rounds before the conversion to int, so an entry of 1.5 is stored as 2.
    out[k] = n ? engine::json::toInteger<int>(std::round(*n)) : std::nullopt;
  }
  return out;
}

void apply(const Entries& entries, std::array<int, 6>& levels) {
  for (std::size_t k = 0; k < levels.size(); ++k) {
    if (entries[k]) levels[k] = *entries[k];
  }
}

void apply(const engine::json::Value& cell, std::array<int, 6>& levels) {
  SkillLevelList::apply(read(cell), levels);
}

}  // namespace SkillLevelList
