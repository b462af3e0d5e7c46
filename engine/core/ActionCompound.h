// Actions made of other actions: Sequence (one after another), Spawn (all at once), Repeat (a
// number of times), RepeatForever, Speed (a rate applied to the inner action's time) and
// TargetedAction (an action on another node).
// Time left over when an inner action ends in mid-frame carries into the next one.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

class Sequence : public ActionInterval {
 public:
  static std::shared_ptr<Sequence> create(std::vector<FiniteActionPtr> actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;

 private:
  explicit Sequence(std::vector<FiniteActionPtr> actions, double duration);
  std::vector<FiniteActionPtr> _actions;
  std::size_t _current = 0;
  double _currentStart = 0;  // the start time of the current action within the sequence
  bool _currentStarted = false;
};

class Spawn : public ActionInterval {
 public:
  static std::shared_ptr<Spawn> create(std::vector<FiniteActionPtr> actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;

 private:
  explicit Spawn(std::vector<FiniteActionPtr> actions, double duration);
  std::vector<FiniteActionPtr> _actions;
  std::vector<bool> _finished;
};

class Repeat : public ActionInterval {
 public:
  static std::shared_ptr<Repeat> create(FiniteActionPtr action, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;

 private:
  Repeat(FiniteActionPtr action, unsigned times);
  FiniteActionPtr _inner;
  unsigned _times;
  unsigned _done = 0;
};

// An action that drives one inner action on the same node.
template <class Inner>
class ActionWrapper : public Action {
 public:
  void startWithTarget(Node* target) override {
    Action::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
  }
  void stop() override {
    if (_inner && _target) _inner->stop();
    Action::stop();
  }

 protected:
  explicit ActionWrapper(std::shared_ptr<Inner> inner) : _inner(std::move(inner)) {}
  std::shared_ptr<Inner> _inner;
};

class RepeatForever : public ActionWrapper<ActionInterval> {
 public:
  static std::shared_ptr<RepeatForever> create(std::shared_ptr<ActionInterval> action);
  void step(double dt) override;
  void update(double) override {}
  bool isDone() const override { return false; }

 private:
  explicit RepeatForever(std::shared_ptr<ActionInterval> action)
      : ActionWrapper(std::move(action)) {}
};

class Speed : public ActionWrapper<Action> {
 public:
  static std::shared_ptr<Speed> create(std::shared_ptr<Action> action, double rate);
  void step(double dt) override;
  void update(double t) override;
  bool isDone() const override;
  double getSpeed() const { return _rate; }
  // Negative rates count as 0.
  void setSpeed(double rate) { _rate = rate > 0 ? rate : 0; }

 private:
  Speed(std::shared_ptr<Action> action, double rate) : ActionWrapper(std::move(action)) {
    setSpeed(rate);
  }
  double _rate = 1;
};

// Runs an action on another node. It is stepped with the node it runs on, so it waits while that
// node is paused and goes on while the other node is paused; once the other node is gone it
// runs out without touching anything.
class TargetedAction : public ActionInterval {
 public:
  static std::shared_ptr<TargetedAction> create(Node& other, FiniteActionPtr action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(double t) override;

 private:
  TargetedAction(Node& other, FiniteActionPtr action);
  std::weak_ptr<Node> _other;
  FiniteActionPtr _inner;
  bool _innerStarted = false;
};

}  // namespace engine
