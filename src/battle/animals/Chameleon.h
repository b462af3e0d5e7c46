// The combat script of hero 37: any attack ends its hiding; the super takes it out of reach,
// jumps it 100 points past its first chosen target to strike from there, then puts it back where
// and as it stood when the super began. The normal attack hits every target at once and sends an
// effect to each that hits it again on arrival; skill 1 marks the ground under the first target
// and skill 2 plays on the hero itself.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Chameleon {

std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Chameleon
