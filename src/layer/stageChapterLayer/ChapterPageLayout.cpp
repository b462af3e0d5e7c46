/*
 * Does the geometry of a chapter page: it measures node trees as rectangles, then tries a fixed
 * set of places against the page and the taken rectangles. clearMove does this for stage points
 * and placeArrow for the stage arrow. Both rely on overlaps treating touching edges as clear, and
 * on grown to add the gap to an obstacle before the test.
 */
#include "src/layer/stageChapterLayer/ChapterPageLayout.h"

#include <algorithm>
#include <optional>

#include "engine/core/Node.h"

namespace chapterLayout {

namespace {

using engine::Rect;
using engine::Vec2;

Rect unite(const Rect& a, const Rect& b) {
  const float minX = std::min(a.minX(), b.minX()), minY = std::min(a.minY(), b.minY());
  const float maxX = std::max(a.maxX(), b.maxX()), maxY = std::max(a.maxY(), b.maxY());
  return {{minX, minY}, {maxX - minX, maxY - minY}};
}

bool empty(const engine::Size& s) {
  return s.width <= 0 || s.height <= 0;
}

// The content of `node` and its tree through `toParent` (node space to the space wanted).
void collect(const engine::Node& node, const engine::AffineTransform& toParent,
             std::optional<Rect>& bounds) {
  const engine::Size size = node.getContentSize();
  if (!empty(size)) {
    // A node without area adds nothing itself, but its children are still visited, so an empty
    // container takes the room of what it holds.
    const Rect own = toParent.applyToRect({{0, 0}, size});
    bounds = bounds ? unite(*bounds, own) : own;
  }
  for (const auto& child : node.getChildren()) {
    collect(*child, child->getNodeToParentTransform().then(toParent), bounds);
  }
}

bool inside(const Rect& in, const Rect& out) {
  return in.minX() >= out.minX() && in.maxX() <= out.maxX() && in.minY() >= out.minY() &&
         in.maxY() <= out.maxY();
}

}  // namespace

Rect treeBounds(const engine::Node& node) {
  std::optional<Rect> bounds;
  collect(node, node.getNodeToParentTransform(), bounds);
  // A tree without any content gives an empty rectangle at the node's position, so callers need no
  // special case.
  return bounds.value_or(Rect{node.getPosition(), {0, 0}});
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

Rect grown(const Rect& r, float by) {
  return {{r.origin.x - by, r.origin.y - by}, {r.size.width + 2 * by, r.size.height + 2 * by}};
}

Vec2 clearMove(const Rect& bounds, const Rect& page, const std::vector<Rect>& taken) {
  // Candidate moves on each axis: none, onto the page, and just past each side of what is taken.
  std::vector<float> xs{0, page.minX() - bounds.minX(), page.maxX() - bounds.maxX()};
  std::vector<float> ys{0, page.minY() - bounds.minY(), page.maxY() - bounds.maxY()};
  std::vector<Rect> around;
  for (const Rect& t : taken) {
    const Rect g = grown(t, kGap);
    around.push_back(g);
    xs.push_back(g.minX() - bounds.maxX());
    xs.push_back(g.maxX() - bounds.minX());
    ys.push_back(g.minY() - bounds.maxY());
    ys.push_back(g.maxY() - bounds.minY());
  }
  std::optional<Vec2> best;
  float bestLength = 0;
  for (float dx : xs) {
    for (float dy : ys) {
      const float length = dx * dx + dy * dy;
      // Squared lengths order the same as lengths. On a tie the earlier candidate stays, so the
      // result depends on the order of the lists.
      if (best && length >= bestLength) continue;
      const Rect moved{{bounds.origin.x + dx, bounds.origin.y + dy}, bounds.size};
      if (!inside(moved, page)) continue;
      const bool clear = std::none_of(around.begin(), around.end(),
                                      [&](const Rect& g) { return overlaps(g, moved); });
      if (!clear) continue;
      best = Vec2{dx, dy};
      bestLength = length;
    }
  }
  return best.value_or(Vec2{0, 0});
}

ArrowPlace placeArrow(const Rect& point, engine::Size size, float bob, const Rect& page,
                      const std::vector<Rect>& blocked, float aboveNudge) {
  const float length = size.height + bob, half = size.width / 2;
  const float right = point.maxX() - kTipInset, left = point.minX() + kTipInset;
  const float bottom = point.minY() + kTipInset;
  // The order of the entries is the order of preference. The sideways arrows are turned by 90
  // degrees, so their rooms swap width and length.
  const ArrowPlace sides[] = {
      {ArrowSide::Above,
       {point.midX() + aboveNudge, point.maxY()},
       0,
       {0, 1},
       {{point.midX() + aboveNudge - half, point.maxY()}, {size.width, length}}},
      {ArrowSide::Right,
       {right, point.midY()},
       90,
       {1, 0},
       {{right, point.midY() - half}, {length, size.width}}},
      {ArrowSide::Left,
       {left, point.midY()},
       -90,
       {-1, 0},
       {{left - length, point.midY() - half}, {length, size.width}}},
      {ArrowSide::Below,
       {point.midX(), bottom},
       180,
       {0, -1},
       {{point.midX() - half, bottom - length}, {size.width, length}}},
  };
  for (const ArrowPlace& place : sides) {
    if (!inside(place.room, page)) continue;
    const bool clear = std::none_of(blocked.begin(), blocked.end(), [&](const Rect& b) {
      return overlaps(grown(b, kGap), place.room);
    });
    if (clear) return place;
  }
  return sides[0];
}

}  // namespace chapterLayout
