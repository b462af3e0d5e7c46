// The combat script of hero 28: effects on every target of skill 1 and of its super, fresh
// targets from the battle for skill 2, and super hits that shake the screen. The class is private
// to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Wolf {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Wolf
