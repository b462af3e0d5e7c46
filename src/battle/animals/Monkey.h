// The combat script of hero 3: the super dashes toward the first target by the super's splash
// radius and back; at its hit events it strikes the targets the battle gives it at that moment,
// with an effect on each. Skill 2 raises an effect under the first target with a shake; skill 1
// and the normal attack hit.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Monkey {

std::shared_ptr<Animal> create(const UnitParams& params);

// The dash's three legs: out, a wait, and back.
inline constexpr double kDashOut = 0.6;
inline constexpr double kDashWait = 0.7;
inline constexpr double kDashBack = 0.6;

}  // namespace animals::Monkey
