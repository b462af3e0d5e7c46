// The combat script of hero 26: no projectiles and no super portrait; its effects sit on its
// first target. With skill 2 learned, the hit of its super chains into a forced skill-2 cast on
// the same target as soon as the super ends; the super's last event knocks that target back
// along an arc. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Giraffe {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Giraffe
