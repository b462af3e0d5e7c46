// The combat script of hero 54, the saint copy of hero 20: Walrus's script under its own class
// (its super portrait plays "dazhao54"), with Walrus's effects. Built in Walrus's module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Walrus1 {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Walrus1
