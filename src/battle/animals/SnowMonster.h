// The combat script of hero 42: out of reach from the first frame event of its super, it jumps to
// 220 points from the first living target and strikes there in its follow-up animation, whose
// events deal the blow with a heavy shake and bring it back into reach. It shows no portrait.
// Skills 1 and 2 play an effect on the hero itself and hit; the normal attack hits.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::SnowMonster {

std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::SnowMonster
