// The combat script of hero 57, the saint copy of hero 46: it fights exactly as hero 46 does,
// with the same effects, and shows its own super portrait. Its class lives with hero 46's.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Goat1 {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Goat1
