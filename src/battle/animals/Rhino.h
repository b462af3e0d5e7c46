// The combat script of hero 8: the super's charge crosses the screen, striking each target once
// as it passes and knocking it back, never past the window's edge; skills 1 and 2 and the normal
// attack strike directly.
#pragma once

#include <memory>

#include "src/battle/Animal.h"

namespace animals::Rhino {

std::shared_ptr<Animal> create(const UnitParams& params);

// How far the charge pushes a target standing at x in a window `width` wide: 130 points the way
// the charge runs, but not past 50 points from the edge, and never back.
float chargePush(BATTLE_DIRECTION facing, float x, float width);

}  // namespace animals::Rhino
