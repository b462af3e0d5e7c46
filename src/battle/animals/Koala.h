// The combat script of hero 25: an arrow aimed a little off the first target that hurts the
// whole hurtable list as it lands and is then shown stuck where it struck; a self-turning arrow
// for skill 2 that hurts its target alone; direct strikes for skills 1 and 3 and the super. The
// class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Koala {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Koala
