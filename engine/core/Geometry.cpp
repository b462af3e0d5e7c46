/*
 * Combines and inverts 2D affine transforms and bounds transformed rectangles.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

AffineTransform AffineTransform::then(const AffineTransform& o) const {
  return {o.a * a + o.c * b, o.b * a + o.d * b,          o.a * c + o.c * d,
          o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

AffineTransform AffineTransform::inverted() const {
  float det = a * d - b * c;
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  float inv = 1.0f / det;
  // Scale 2 with tx 10 gives det 4 and inv 0.25, so a becomes 0.5 and tx becomes -20 * 0.25 = -5.
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
  Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
               apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
  // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  return {{minX, minY}, {maxX - minX, maxY - minY}};
}

}  // namespace engine
