// The combat script of hero 47, the saint copy of hero 6 (Tiger.h): the same lift, leap and
// strikes with the effects of hero 6, and its own portrait.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Tiger1 {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Tiger1
