#include "src/data/SkillLevelList.h"

#include <cmath>

#include "src/data/IdList.h"

namespace SkillLevelList {

void apply(const engine::json::Value& cell, std::array<int, 6>& levels) {
  for (std::size_t k = 0; k < levels.size(); ++k) {
    if (auto n = IdList::numberAt(cell, k)) levels[k] = static_cast<int>(std::lround(*n));
  }
}

}  // namespace SkillLevelList
