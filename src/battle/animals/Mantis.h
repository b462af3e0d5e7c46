// The combat script of hero 29: at every frame event it asks the battle for its skill's targets
// anew. Its normal attack throws two blades and skill 1 a missile at the first target, each
// hitting every target of its event on arrival; skill 2 marks the ground under the first target,
// takes the hero out of reach between two of its events and hits at each of its hit events; the
// super shows effects at the hero and under the first target and hits at a later event.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Mantis {

std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Mantis
