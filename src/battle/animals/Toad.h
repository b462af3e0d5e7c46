// The combat script of hero 36: its super dashes toward the first target and back, shows a large
// effect at the window's centre, then marks every living unit of its own side and hurts each
// living target separately with an effect at its feet; its other attacks hurt their remembered
// targets, two of them with an effect on the first target. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Toad {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Toad
