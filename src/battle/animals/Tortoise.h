// The combat script of hero 15: shots from its fire point at the first target that hurt every
// target on arrival (normal attack and skill 2), a cover effect on the first target (skill 1),
// and a shadow under every target before the super's hurt. Hero 51 (Tortoise1) is the same
// script. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Tortoise {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Tortoise
