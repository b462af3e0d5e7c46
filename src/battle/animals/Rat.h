// The combat script of hero 30: bolts that hurt the whole hurtable list as they land (skill 1
// also at its event), a self-turning shuriken lobbed at the first remembered target, and a
// super of marks and three wheels from its body, the first of which hurts. The class is
// private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Rat {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Rat
