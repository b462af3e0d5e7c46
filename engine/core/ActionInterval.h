// The interval actions that change one property of their node over a duration: moves (straight
// and cubic Bezier), scale, rotation, opacity, colour, and the plain delay. Relative moves apply
// per-frame differences, so several moves running on one node at once add up.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static std::shared_ptr<DelayTime> create(double duration);
  void update(double) override {}

 protected:
  explicit DelayTime(double d) : ActionInterval(d) {}
};

class MoveBy : public ActionInterval {
 public:
  static std::shared_ptr<MoveBy> create(double duration, Vec2 delta);
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  MoveBy(double d, Vec2 delta) : ActionInterval(d), _delta(delta) {}
  Vec2 _delta;
  Vec2 _start;
  Vec2 _previous;
};

// A move to an absolute point: the distance is taken when it starts.
class MoveTo : public MoveBy {
 public:
  static std::shared_ptr<MoveTo> create(double duration, Vec2 end);
  void startWithTarget(Node* target) override;

 private:
  MoveTo(double d, Vec2 end) : MoveBy(d, {}), _end(end) {}
  Vec2 _end;
};

// A cubic Bezier from the start: the control points and end are relative to the start.
struct BezierConfig {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

class BezierBy : public ActionInterval {
 public:
  static std::shared_ptr<BezierBy> create(double duration, BezierConfig config);
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  BezierBy(double d, BezierConfig c) : ActionInterval(d), _config(c) {}
  BezierConfig _config;
  Vec2 _start;
  Vec2 _previous;
};

// A cubic Bezier whose control points and end are absolute points.
class BezierTo : public BezierBy {
 public:
  static std::shared_ptr<BezierTo> create(double duration, BezierConfig config);
  void startWithTarget(Node* target) override;

 private:
  BezierTo(double d, BezierConfig c) : BezierBy(d, c), _absolute(c) {}
  BezierConfig _absolute;
};

class ScaleTo : public ActionInterval {
 public:
  static std::shared_ptr<ScaleTo> create(double duration, float scale);
  static std::shared_ptr<ScaleTo> create(double duration, float sx, float sy);
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  ScaleTo(double d, float sx, float sy) : ActionInterval(d), _endX(sx), _endY(sy) {}
  float _endX, _endY;
  float _startX = 1, _startY = 1;
};

// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
 public:
  static std::shared_ptr<ScaleBy> create(double duration, float factor);
  static std::shared_ptr<ScaleBy> create(double duration, float fx, float fy);
  void startWithTarget(Node* target) override;

 private:
  ScaleBy(double d, float fx, float fy) : ScaleTo(d, fx, fy), _factorX(fx), _factorY(fy) {}
  float _factorX, _factorY;
};

// Turns to an angle the short way round.
class RotateTo : public ActionInterval {
 public:
  static std::shared_ptr<RotateTo> create(double duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  RotateTo(double d, float degrees) : ActionInterval(d), _end(degrees) {}
  float _end;
  float _start = 0;
  float _diff = 0;
};

// Turns by an angle (clockwise for positive degrees).
class RotateBy : public ActionInterval {
 public:
  static std::shared_ptr<RotateBy> create(double duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  RotateBy(double d, float degrees) : ActionInterval(d), _angle(degrees) {}
  float _angle;
  float _start = 0;
};

class FadeTo : public ActionInterval {
 public:
  static std::shared_ptr<FadeTo> create(double duration, std::uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  FadeTo(double d, std::uint8_t opacity) : ActionInterval(d), _end(opacity) {}
  std::uint8_t _end;
  std::uint8_t _start = 255;
};

// To full opacity from wherever the node is.
class FadeIn : public FadeTo {
 public:
  static std::shared_ptr<FadeIn> create(double duration);

 private:
  explicit FadeIn(double d) : FadeTo(d, 255) {}
};

// To zero opacity from wherever the node is.
class FadeOut : public FadeTo {
 public:
  static std::shared_ptr<FadeOut> create(double duration);

 private:
  explicit FadeOut(double d) : FadeTo(d, 0) {}
};

class TintTo : public ActionInterval {
 public:
  static std::shared_ptr<TintTo> create(double duration, Color3B color);
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  TintTo(double d, Color3B c) : ActionInterval(d), _end(c) {}
  Color3B _end;
  Color3B _start;
};

// Adds a signed amount to each channel of the colour the node has when it starts.
class TintBy : public ActionInterval {
 public:
  static std::shared_ptr<TintBy> create(double duration, int dr, int dg, int db);
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  TintBy(double d, int dr, int dg, int db) : ActionInterval(d), _dr(dr), _dg(dg), _db(db) {}
  int _dr, _dg, _db;
  Color3B _start;
};

}  // namespace engine
