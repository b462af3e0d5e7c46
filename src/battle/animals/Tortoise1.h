// The combat script of hero 51, the saint copy of hero 15 (Tortoise.h), with its own portrait.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Tortoise1 {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Tortoise1
