/*
 * Shows part of a sprite's image according to a percentage, either as a rectangle or as a pie
 * slice. The sprite serves only as the source of texture, image rectangle and texture coordinates;
 * its own colour is not read here. Both shapes are worked out in a unit square over the image,
 * then each point is mapped twice: to a world position and to a texture coordinate. That keeps the
 * image in place while more of it is revealed.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
Vec2 clamp01(Vec2 v) {
  return {std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)};
}
}  // namespace

std::shared_ptr<ProgressTimer> ProgressTimer::create(std::shared_ptr<Sprite> sprite) {
  auto p = std::shared_ptr<ProgressTimer>(new ProgressTimer());
  p->setSprite(std::move(sprite));
  return p;
}

void ProgressTimer::setSprite(std::shared_ptr<Sprite> sprite) {
  _sprite = std::move(sprite);
  // The size is copied now; if the sprite is resized later, setSprite has to be called again to
  // follow it.
  setContentSize(_sprite ? _sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percent) {
  // Clamping would let NaN through, as its comparisons are all false; the previous percentage
  // stays.
  if (std::isnan(percent)) return;
  _percent = std::clamp(percent, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(Vec2 m) {
  _midpoint = clamp01(m);
}
void ProgressTimer::setBarChangeRate(Vec2 r) {
  _rate = clamp01(r);
}

Rect ProgressTimer::barRegion() const {
  float a = _percent / 100;
  // Along an axis that changes, the shown share is the percentage; along the others, all of it.
  float sx = (1 - _rate.x) + a * _rate.x, sy = (1 - _rate.y) + a * _rate.y;
  // The midpoint is the spot the bar grows from. At 25 percent with rate (1, 0), sx is 0.25:
  // midpoint x 0 shows the left quarter, 1 starts at 0.75, and 0.5 starts at 0.375.
  float x0 = _midpoint.x * (1 - sx), y0 = _midpoint.y * (1 - sy);
  return {{x0, y0}, {sx, sy}};
}

void ProgressTimer::draw(Renderer& renderer, const DrawState& state) {
  if (!_sprite || !_sprite->getTexture() || _percent <= 0) return;
  if (_type == Type::RADIAL) {
    drawRadial(renderer, state);
    return;
  }
  Rect part = barRegion();
  Rect img = _sprite->imageRect();
  Rect local{
      {img.minX() + part.minX() * img.size.width, img.minY() + part.minY() * img.size.height},
      {part.size.width * img.size.width, part.size.height * img.size.height}};
  Vec2 corners[4] = {{part.minX(), part.minY()},
                     {part.maxX(), part.minY()},
                     {part.maxX(), part.maxY()},
                     {part.minX(), part.maxY()}};
  Vec2 pos[4] = {{local.minX(), local.minY()},
                 {local.maxX(), local.minY()},
                 {local.maxX(), local.maxY()},
                 {local.minX(), local.maxY()}};
  Color4B c = state.modulate({255, 255, 255, 255});
  Vertex v[4];
  for (int k = 0; k < 4; ++k) {
    Vec2 uv = _sprite->uvAt(corners[k].x, corners[k].y);
    v[k] = {state.world.apply(pos[k]), uv.x, uv.y, c};
  }
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  renderer.drawTriangles(_sprite->getTexture(), v, kIdx, state);
}

void ProgressTimer::drawRadial(Renderer& renderer, const DrawState& state) {
  constexpr int kSteps = 72;
  Rect img = _sprite->imageRect();
  Vec2 c = _midpoint;
  // The point where a ray from the centre at `angle` (0 = up, clockwise) leaves the unit square.
  auto edge = [&](double angle) {
    double dx = std::sin(angle), dy = std::cos(angle);
    // Only the sides the ray heads towards are tested, and the nearest one wins. The 1e-9 limits
    // avoid dividing by almost zero when the ray runs parallel to a side.
    double t = 1e9;
    if (dx > 1e-9) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-9) t = std::min(t, -c.x / dx);
    if (dy > 1e-9) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-9) t = std::min(t, -c.y / dy);
    return Vec2{static_cast<float>(c.x + dx * t), static_cast<float>(c.y + dy * t)};
  };
  double sweep = 2 * std::numbers::pi * _percent / 100;
  // A negative angle mirrors the sine, so the slice opens counter-clockwise.
  double dir = _reverse ? -1 : 1;
  Color4B col = state.modulate({255, 255, 255, 255});
  auto vertex = [&](Vec2 n) {
    Vec2 uv = _sprite->uvAt(n.x, n.y);
    Vec2 local{img.minX() + n.x * img.size.width, img.minY() + n.y * img.size.height};
    return Vertex{state.world.apply(local), uv.x, uv.y, col};
  };
  std::vector<Vertex> v{vertex(c)};
  std::vector<int> idx;
  // A full circle has 72 steps of 5 degrees. At 25 percent the sweep is 90 degrees in 18 steps,
  // which gives 19 edge points.
  int steps = std::max(1, static_cast<int>(std::ceil(kSteps * _percent / 100)));
  for (int i = 0; i <= steps; ++i) v.push_back(vertex(edge(dir * sweep * i / steps)));
  // Vertex 0 is the centre, and each pair of neighbouring edge points closes one triangle of the
  // fan.
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  renderer.drawTriangles(_sprite->getTexture(), v, idx, state);
}

}  // namespace engine
