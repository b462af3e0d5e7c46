// The hero ids whose module is on the script list (monster modules aside), in id order: the
// heroes the whole-battle sweeps run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/battle/AnimalScripts.h"
#include "src/battle/BattleConst.h"

namespace vxtest {

inline std::vector<long long> scriptListedHeroes() {
  std::vector<long long> out;
  for (long long id = 1; id < 300; ++id) {
    auto path = vx::battle::getAnimalPathByHeroId(id);
    if (!path || path->find("/monster/") != std::string_view::npos) continue;
    if (AnimalScripts::find(*path)) out.push_back(id);
  }
  return out;
}

}  // namespace vxtest
