// The combat script of hero 9: hit effects on the targets of its normal attack and skill 1, and a
// last super hit that shakes the screen hard and knocks its targets back, short of the window's
// edges. Hero 48 (SnowLeopard1) is the same script. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::SnowLeopard {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::SnowLeopard
