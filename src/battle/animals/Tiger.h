// The combat script of hero 6, a melee fighter. Its super lifts every living target but the
// world boss into the air at its "up" event, holds it there (caught, but still hurtable) through
// a volley of hits and drops it back on its ground line at "down"; any status change of the hero
// (the super's end, a hit reaction, death, the next attack, the run between waves) drops every
// held unit at once. Skill 1 leaps to just in front of the first target and strikes it twice;
// skill 2 and the normal attack strike with an effect on the first target. Hero 47 (Tiger1) is
// the same script with its own portrait. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Tiger {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

// Lowest and highest lift of the super, in points (a cosmetic draw).
inline constexpr int kLiftMin = 180;
inline constexpr int kLiftMax = 200;
// The tag of the leap's move on the hero.
inline constexpr int kLeapTag = 601;

}  // namespace animals::Tiger
