// The combat script of hero 40: two projectiles (normal attack and skill 2) that hurt every
// hurtable target of their event when they land, and effects laid on all targets for skill 1,
// skill 3 and the super, each followed by one hurt of them all. The class is private to its
// module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Hippo {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Hippo
