// The combat script of hero 31: every frame event of its animations hurts its targets but the
// portrait, the super's opening and two super events; its super tosses every target into the air
// (never the world boss, nor a unit already tossed) and slams the first; skill 2 adds two ground
// effects and a shake. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Elephant {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

// The tag of the toss running on a unit; the unit's death start stops it with every action.
inline constexpr int kTossTag = 3101;

}  // namespace animals::Elephant
