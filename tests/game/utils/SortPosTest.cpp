/*
 * Checks that sortFromMiddle spaces points evenly around a centre: two points 130 apart around x =
 * 100 land at 35 and 165, on the same y.
 */
#include <gtest/gtest.h>

#include "src/utils/SortPos.h"

namespace {

using engine::Vec2;

TEST(SortPos, RowIsCentredOnThePoint) {
  struct Case {
    int count;
    float spacing;
    std::vector<Vec2> points;
  };
  const Case cases[] = {
      {3, 80, {{20, 50}, {100, 50}, {180, 50}}},
      {1, 80, {{100, 50}}},
      {2, 130, {{35, 50}, {165, 50}}},
      {0, 80, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SortPos::sortFromMiddle({100, 50}, c.count, c.spacing), c.points) << c.count;
  }
}

}  // namespace
