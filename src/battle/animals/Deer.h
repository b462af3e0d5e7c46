// The combat script of hero 35: a shot at the first remembered target that hurts on landing;
// skill 1 and the super strike at their events with effects; skill 2 strikes at once while its
// shot is still flying. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Deer {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Deer
