// The combat script of hero 21: it asks the battle for its skill's targets afresh at every frame
// event; its super hurts them all and bounces each one (never the world boss) with an effect and
// a shake per target, and skill 2 shows the same kind of effect under each target. The class is
// private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Penguin {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

}  // namespace animals::Penguin
