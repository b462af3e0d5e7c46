// The combat script of hero 4: thrown projectiles (one hurt of all targets when the one aimed
// at the last target lands; or one hurt per landing), a skill-2 charge from beyond the screen's
// edge with a shell lobbed on an arc, and a super of strikes 0.2 s apart, each hurting its own
// target at the strike's own event. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Peacock {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Peacock
