// Action: a change applied to a node over time, stepped once per frame by the ActionManager
// while its node is active. FiniteTimeAction has a duration; ActionInterval maps elapsed time to
// progress 0..1; ActionInstant does its work on its first step.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Node;

class Action {
 public:
  static constexpr int kInvalidTag = -1;

  Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;
  virtual ~Action() = default;

  // Binds the action to a node and takes its starting values. An action runs on one node at a
  // time; a finished or stopped action may be started again.
  virtual void startWithTarget(Node* target) { _target = target; }
  // Ends the action where it is; it no longer touches the node.
  virtual void stop() { _target = nullptr; }
  // Advances by dt seconds of the node's time.
  virtual void step(double dt) = 0;
  // Applies progress t (0 = start, 1 = end).
  virtual void update(double t) = 0;
  virtual bool isDone() const = 0;

  Node* getTarget() const { return _target; }
  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }

 protected:
  Node* _target = nullptr;

 private:
  friend class Node;
  int _tag = kInvalidTag;
  std::uint64_t _startFrame = 0;  // frame during which it was run; first stepped in a later one
};

class FiniteTimeAction : public Action {
 public:
  double getDuration() const { return _duration; }

 protected:
  explicit FiniteTimeAction(double duration) : _duration(duration > 0 ? duration : 0) {}
  double _duration;
};

// Kinds of interval action define update() only: step and isDone are final, so that the actions
// that drive an inner one (RepeatForever, the compound ones) call them directly.
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(double dt) final;
  bool isDone() const final;
  double getElapsed() const { return _elapsed; }

 protected:
  explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}
  double _elapsed = 0;
};

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(double dt) final;
  bool isDone() const final { return _done; }

 protected:
  ActionInstant() : FiniteTimeAction(0) {}
  bool _done = false;
};

}  // namespace engine
