// The combat script of hero 55, the saint copy of hero 32: it fights exactly as hero 32 does,
// with the same effects, and shows its own super portrait. Its class lives with hero 32's.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Horse1 {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Horse1
