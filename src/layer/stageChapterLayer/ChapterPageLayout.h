// ChapterPageLayout: where the contents of a chapter page stand so that the map's own plates and
// buttons (title plate, star box, kind buttons, page arrows, wheel, top bar) never cover them:
// the room the stage points may take, a point moved the least into it, and the side of a point
// the stage arrow points from, so that it covers neither the controls nor another point.
// Everything is in the page's space.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace chapterLayout {

// The space kept between a point and a control, and between the arrow and what it must not cover.
inline constexpr float kGap = 4;
// How far the tip of an arrow beside or below a point reaches into the point's box.
inline constexpr float kTipInset = 8;

// A node and everything under it: the rectangle in its parent's space that holds the content of
// each node of the tree (hidden ones too: a point that pops in later takes its room already).
engine::Rect treeBounds(const engine::Node& node);
// Whether two rectangles share more than an edge.
bool overlaps(const engine::Rect& a, const engine::Rect& b);
// `r` grown by `by` on every side.
engine::Rect grown(const engine::Rect& r, float by);

// The least move that brings a point whose content takes `bounds` onto `page`, clear by `kGap`
// of every rectangle of `taken` (the map's controls and the points placed before it); none when
// no such place is found.
engine::Vec2 clearMove(const engine::Rect& bounds, const engine::Rect& page,
                       const std::vector<engine::Rect>& taken);

enum class ArrowSide { Above, Right, Left, Below };

struct ArrowPlace {
  ArrowSide side = ArrowSide::Above;
  engine::Vec2 tip;    // where the arrow's tip touches the point
  float rotation = 0;  // degrees, clockwise, of an arrow drawn pointing down
  engine::Vec2 away;   // the unit step from the point out along the arrow
  engine::Rect room;   // what the arrow takes, its bob included
};

// The arrow of `size` (drawn pointing down, tip at its bottom centre) that bobs `bob` away from
// the point it marks, whose box is `point`: above it as the map draws it, else on the first of
// right, left and below (its tip `kTipInset` into the box) whose room lies on `page`, clear of
// every rectangle of `blocked` by `kGap`; above when no side is clear. Above, the arrow stands
// `aboveNudge` right of the middle.
ArrowPlace placeArrow(const engine::Rect& point, engine::Size size, float bob,
                      const engine::Rect& page, const std::vector<engine::Rect>& blocked,
                      float aboveNudge = 0);

}  // namespace chapterLayout
