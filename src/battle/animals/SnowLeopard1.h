// The combat script of hero 48, the saint copy of hero 9 (SnowLeopard.h), with its own portrait.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::SnowLeopard1 {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::SnowLeopard1
