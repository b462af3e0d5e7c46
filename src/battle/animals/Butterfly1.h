// The combat script of hero 52, the saint copy of hero 27: it fights exactly as hero 27 does,
// with the same effects, and shows its own super portrait. Its class lives with hero 27's.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Butterfly1 {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Butterfly1
