// ChainNode: a chain of links drawn from a fixed end to a moving end, and the throw of a hook on
// it: the moving end shoots out to a point, swings up and back, and is pulled to a final point,
// calling back at each stage. A catch throws the chain at a unit and drags the unit along with
// the head. The chain is handed to the battle scene's unit layer; all its points are in scene
// space. The caller adds and removes the chain; it never removes itself.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

class Animal;

class ChainNode : public engine::Node {
 public:
  // The head first, then the links.
  static constexpr int kNodeCount = 100;
  static constexpr double kStepSeconds = 0.02;
  static constexpr double kDefaultWait = 0.1;
  static constexpr std::string_view kLinkImage = "res/effect/034/tielian.png";

  // A new chain; `head` is drawn at the moving end (one more link when null). The per-frame
  // redraw starts at once.
  static std::shared_ptr<ChainNode> createOne(std::shared_ptr<engine::Node> head = nullptr);

  // Resets the chain and sets its fixed end.
  void setBeganPoint(engine::Vec2 point);
  void setMovedPoint(engine::Vec2 point);
  // Stops the running leg and any pending pause, forgets both ends and hides every node.
  void setEndedPoint();
  // Redraws at once (also runs every frame).
  void updatePoint();

  // The bearing from the fixed end to the moving end, minus 90: the clockwise rotation from
  // the right-pointing direction.
  static double drawingAngle(engine::Vec2 from, engine::Vec2 to);
  // The point a throw swings through, from `from` towards `to`.
  static engine::Vec2 swingPoint(engine::Vec2 from, engine::Vec2 to);

  // Three legs from `began` through `ended` to `final`. `endCall1` answering true stops the
  // throw after the first leg, the chain left drawn where it stopped.
  void runChainAction(engine::Vec2 began, engine::Vec2 ended, engine::Vec2 final, double time1 = 1,
                      double time2 = 1, double time3 = 1, std::function<bool()> endCall1 = nullptr,
                      std::function<void()> endCall2 = nullptr,
                      std::function<void()> endCall3 = nullptr);

  struct CatchParams {
    Animal* target = nullptr;
    engine::Vec2 beginPos;
    engine::Vec2 endPos;
    std::optional<double> waitTime;
    // Asked with the unit's vertical drift when the chain reaches it; true refuses the catch.
    std::function<bool(double)> firstCall;
    std::function<void()> secCall;
    std::function<void()> endCall;
  };
  // Throws the chain at the target and drags it to `endPos`; nothing without a target.
  void catchOneNode(CatchParams params);

  bool isCatched() const { return _isCatched; }
  const std::optional<engine::Vec2>& movedPoint() const { return _movedPoint; }
  const std::optional<engine::Vec2>& beganPoint() const { return _beganPoint; }
  engine::Node& nodeAt(int i) const { return *_spTb[static_cast<std::size_t>(i)]; }
  float spacing() const { return _partX; }

  void update(float dt) override;

 private:
  void runLeg(engine::Vec2 from, engine::Vec2 to, double seconds, bool last,
              std::function<void()> done);
  void stopSteps();

  double _parTime = kStepSeconds;
  std::array<std::shared_ptr<engine::Node>, kNodeCount> _spTb;
  float _partX = 0;
  std::optional<engine::Vec2> _beganPoint;
  std::optional<engine::Vec2> _movedPoint;
  std::optional<double> _waitTime;
  bool _isCatched = false;
};
