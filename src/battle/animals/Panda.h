// The combat script of hero 1: a hurt at every frame event of its attacks; each super hit pushes
// Panda and its targets a few points forward, short of the window's edges, and some super hits
// shake the screen. The class is private to its module.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Panda {

// A new unit of the script.
std::shared_ptr<Animal> create(const UnitParams& params);

// The x change of one push step of `distance` from `x` for a pusher facing `facing`: never past
// `margin` points from the window's edge ahead, and never backwards.
float getChangeX(float distance, float x, float margin, BATTLE_DIRECTION facing);

}  // namespace animals::Panda
