// The combat script of hero 20: a burning particle on its skeleton's "huoyandian" slot from its
// construction until its death, one projectile at the first target that hurts all targets on
// arrival, skills 1 and 2 showing an effect at one event and hurting at another, and a super
// whose every "atk0" event drops a pair of effects over the first living target, the front one
// hurting all targets at its own event. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Walrus {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Walrus
