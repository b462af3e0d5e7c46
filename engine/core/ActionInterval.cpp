/*
 * Turns progress t into property values on a node. Starting an action records the node's current
 * value, and update computes the new value from that record and t, so startWithTarget has to run
 * first. Moves and Bezier paths also take in changes made to the position between updates; scale,
 * rotation, opacity and colour are simply overwritten, so the last action to write one of them
 * wins.
 */
#include "engine/core/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {
float lerp(float a, float b, double t) {
  return static_cast<float>(a + (b - a) * t);
}

// Eased progress can pass 1: a fade from 0 to 255 at t = 1.088 gives about 277, held at 255.
// Without the clamp the cast would wrap.
std::uint8_t channel(double v) {
  return static_cast<std::uint8_t>(std::clamp<long>(std::lround(v), 0, 255));
}

// Moves the target along a path of offsets from a start that follows what other actions do to
// the position: the node's change since the last frame is added to the start.
Vec2 stackedPosition(Node& node, Vec2& start, Vec2& previous, Vec2 offset) {
  // Say start is 0 and the last update put the node at 10. Another action moves it to 13, so start
  // becomes 3, and an offset of 20 now gives 23.
  start += node.getPosition() - previous;
  Vec2 p = start + offset;
  node.setPosition(p);
  previous = p;
  return p;
}
}  // namespace

std::shared_ptr<DelayTime> DelayTime::create(double d) {
  return std::shared_ptr<DelayTime>(new DelayTime(d));
}

std::shared_ptr<MoveBy> MoveBy::create(double d, Vec2 delta) {
  return std::shared_ptr<MoveBy>(new MoveBy(d, delta));
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = _previous = target->getPosition();
}

void MoveBy::update(double t) {
  if (!_target) return;
  stackedPosition(*_target, _start, _previous, {lerp(0, _delta.x, t), lerp(0, _delta.y, t)});
}

std::shared_ptr<MoveTo> MoveTo::create(double d, Vec2 end) {
  return std::shared_ptr<MoveTo>(new MoveTo(d, end));
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Taken at each start, so a rerun covers the distance from where the node then is. Outside moves
  // during the run still shift the end point, as in MoveBy.
  _delta = _end - target->getPosition();
}

std::shared_ptr<BezierBy> BezierBy::create(double d, BezierConfig c) {
  return std::shared_ptr<BezierBy>(new BezierBy(d, c));
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = _previous = target->getPosition();
}

void BezierBy::update(double t) {
  if (!_target) return;
  // The curve starts at offset 0, so the (1 - t)^3 term drops out. At t = 0.5 the weights are
  // 0.375, 0.375 and 0.125.
  auto axis = [t](float c1, float c2, float end) {
    double u = 1 - t;
    return static_cast<float>(3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * end);
  };
  Vec2 offset{axis(_config.control1.x, _config.control2.x, _config.end.x),
              axis(_config.control1.y, _config.control2.y, _config.end.y)};
  stackedPosition(*_target, _start, _previous, offset);
}

std::shared_ptr<BezierTo> BezierTo::create(double d, BezierConfig c) {
  return std::shared_ptr<BezierTo>(new BezierTo(d, c));
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  Vec2 from = target->getPosition();
  // Rebuilt from _absolute, which stays unchanged, so a second start doesn't subtract a position
  // twice.
  _config = {_absolute.control1 - from, _absolute.control2 - from, _absolute.end - from};
}

std::shared_ptr<ScaleTo> ScaleTo::create(double d, float s) {
  return create(d, s, s);
}

std::shared_ptr<ScaleTo> ScaleTo::create(double d, float sx, float sy) {
  return std::shared_ptr<ScaleTo>(new ScaleTo(d, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startX = target->getScaleX();
  _startY = target->getScaleY();
}

void ScaleTo::update(double t) {
  if (_target) _target->setScale(lerp(_startX, _endX, t), lerp(_startY, _endY, t));
}

std::shared_ptr<ScaleBy> ScaleBy::create(double d, float f) {
  return create(d, f, f);
}

std::shared_ptr<ScaleBy> ScaleBy::create(double d, float fx, float fy) {
  return std::shared_ptr<ScaleBy>(new ScaleBy(d, fx, fy));
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Replaces the bare factors that the constructor stored as end values: scale 2 with factor 1.5
  // ends at 3.
  _endX = _startX * _factorX;
  _endY = _startY * _factorY;
}

std::shared_ptr<RotateTo> RotateTo::create(double d, float degrees) {
  return std::shared_ptr<RotateTo>(new RotateTo(d, degrees));
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getRotation();
  // fmod leaves less than a full turn either way, and one correction brings that within 180. From
  // 350 to 10, -340 becomes 20, so the rotation runs up to 370.
  float diff = std::fmod(_end - _start, 360.0f);
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  _diff = diff;
}

void RotateTo::update(double t) {
  if (_target) _target->setRotation(lerp(_start, _start + _diff, t));
}

std::shared_ptr<RotateBy> RotateBy::create(double d, float degrees) {
  return std::shared_ptr<RotateBy>(new RotateBy(d, degrees));
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getRotation();
}

void RotateBy::update(double t) {
  // The angle isn't reduced, so 720 makes two full turns.
  if (_target) _target->setRotation(lerp(_start, _start + _angle, t));
}

std::shared_ptr<FadeTo> FadeTo::create(double d, std::uint8_t opacity) {
  return std::shared_ptr<FadeTo>(new FadeTo(d, opacity));
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getOpacity();
}

void FadeTo::update(double t) {
  // The uint8_t operands promote to int, so fading down gives a negative difference rather than
  // wrapping.
  if (_target) _target->setOpacity(channel(_start + (_end - _start) * t));
}

std::shared_ptr<FadeIn> FadeIn::create(double d) {
  return std::shared_ptr<FadeIn>(new FadeIn(d));
}

std::shared_ptr<FadeOut> FadeOut::create(double d) {
  return std::shared_ptr<FadeOut>(new FadeOut(d));
}

std::shared_ptr<TintTo> TintTo::create(double d, Color3B c) {
  return std::shared_ptr<TintTo>(new TintTo(d, c));
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getColor();
}

void TintTo::update(double t) {
  if (!_target) return;
  _target->setColor({channel(_start.r + (_end.r - _start.r) * t),
                     channel(_start.g + (_end.g - _start.g) * t),
                     channel(_start.b + (_end.b - _start.b) * t)});
}

std::shared_ptr<TintBy> TintBy::create(double d, int dr, int dg, int db) {
  return std::shared_ptr<TintBy>(new TintBy(d, dr, dg, db));
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _start = target->getColor();
}

void TintBy::update(double t) {
  if (!_target) return;
  // The clamp applies to the result, not to the stored start: 200 plus 100 is 250 at t = 0.5 and
  // 255 at the end.
  _target->setColor(
      {channel(_start.r + _dr * t), channel(_start.g + _dg * t), channel(_start.b + _db * t)});
}

}  // namespace engine
