// SortPos: lays out a row of points (rewards, buttons, stars, a battle line-up) on one
// horizontal line, centred on a point.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"

class SortPos {
 public:
  // `count` points `spacing` apart from left to right, centred on `centre`: point i (from 1)
  // lies at x = centre.x + (i - (count + 1) / 2) * spacing.
  static std::vector<engine::Vec2> sortFromMiddle(engine::Vec2 centre, int count, float spacing);
};
