/*
 * Computes evenly spaced points on a horizontal line; a count of zero or below gives an empty
 * list.
 */
#include "src/utils/SortPos.h"

std::vector<engine::Vec2> SortPos::sortFromMiddle(engine::Vec2 centre, int count, float spacing) {
  std::vector<engine::Vec2> points;
  if (count <= 0) return points;
  points.reserve(static_cast<std::size_t>(count));
  // For four points the middle is 2.5, so a spacing of 10 gives offsets -15, -5, 5 and 15.
  const float middle = (static_cast<float>(count) + 1) / 2;
  for (int i = 1; i <= count; ++i) {
    points.push_back({centre.x + (static_cast<float>(i) - middle) * spacing, centre.y});
  }
  return points;
}
