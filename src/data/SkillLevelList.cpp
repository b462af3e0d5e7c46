#include "src/data/SkillLevelList.h"

#include <cmath>

#include "engine/platform/Json.h"
#include "src/data/IdList.h"

namespace SkillLevelList {

void apply(const engine::json::Value& cell, std::array<int, 6>& levels) {
  for (std::size_t k = 0; k < levels.size(); ++k) {
    auto n = IdList::numberAt(cell, k);
    if (auto level = n ? engine::json::toInteger<int>(std::round(*n)) : std::nullopt) {
      levels[k] = *level;
    }
  }
}

}  // namespace SkillLevelList
