// The combat script of hero 5: a flying effect to each target of its normal attack, an effect at
// its own feet during its super while the screen shakes at every counted super event, skill-1
// marks hurt at a later event, and skill 2's effects in the middle of the screen and at each
// target with an immediate hurt. A stun, its death or its hit reaction removes the super's
// effect at once. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Raccoon {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Raccoon
