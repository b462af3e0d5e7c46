// The combat script of hero 53, the saint copy of hero 4: it fights exactly as hero 4 does,
// with the same effects, and shows its own super portrait. Its class lives with hero 4's.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Peacock1 {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Peacock1
