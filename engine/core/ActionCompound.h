// Actions made of other actions: Sequence (one after another), Spawn (all at once), Repeat (a
// number of times), RepeatForever and Speed (a rate applied to the inner action's time).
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
  std::vector<double> _starts;  // start time of each action within the sequence
  std::size_t _current = 0;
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

}  // namespace engine
