// The combat script of hero 46: one thrown projectile for the normal attack, effects laid on
// the targets for skill 1 and the super, direct strikes for skills 2 and 3. It works on the
// targets the scene remembered, whatever their state. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Goat {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Goat
