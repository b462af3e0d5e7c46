// The combat script of hero 56, the saint copy of hero 39: Snake's script under its own class
// (its super portrait plays "dazhao56"), with Snake's effects. Built in Snake's module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Snake1 {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Snake1
