// The combat script of hero 50, the saint copy of hero 34 (Ape.h): the same hook, seize and
// slam, with its own portrait animation at three quarters of the window's height.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Ape1 {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Ape1
