// The combat script of hero 41: no projectiles; its normal attack, skills 1 and 2 and its super
// hurt all targets at their hit events, and effects on the targets' "midPoint" mark the super's
// hit and the second events of skills 1 and 2. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Kangaroo {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Kangaroo
