// The combat script of hero 7: darts, one per target, each hurting its own target on landing;
// skill 1 marks its targets at one frame event and hurts them at a later one; skill 2 and the
// super strike their targets directly. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Crane {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Crane
