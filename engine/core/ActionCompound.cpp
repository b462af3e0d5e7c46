/*
 * Each compound action is itself an action whose update or step drives the inner ones. Sequence,
 * Spawn and Repeat turn progress back into seconds, so that one large step can finish several
 * inner actions or passes; RepeatForever and Speed pass time on through step instead. An inner
 * action can run a callback that stops the outer one, which clears _target, so the loops test it
 * again after such calls.
 */
#include "engine/core/ActionCompound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace engine {

namespace {
// Finishes an inner action: its end state, then stopped, unless the outer action was stopped
// meanwhile (by a callback inside it), in which case the outer stop has dealt with it.
void finish(FiniteTimeAction& inner, const Action& outer) {
  inner.update(1);
  if (outer.getTarget()) inner.stop();
}
}  // namespace

// --- Sequence ---

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> actions) {
  std::erase(actions, nullptr);
  double total = 0;
  for (auto& a : actions) total += a->getDuration();
  return std::shared_ptr<Sequence>(new Sequence(std::move(actions), total));
}

Sequence::Sequence(std::vector<FiniteActionPtr> actions, double duration)
    : ActionInterval(duration), _actions(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _current = 0;
  _currentStart = 0;
  _currentStarted = false;
}

void Sequence::stop() {
  if (_current < _actions.size() && _currentStarted) _actions[_current]->stop();
  _currentStarted = false;
  ActionInterval::stop();
}

void Sequence::update(double t) {
  // At the end the exact duration is used, not a product that rounding could leave short.
  const double now = t >= 1 ? _duration : t * _duration;
  while (_target && _current < _actions.size()) {
    FiniteTimeAction& a = *_actions[_current];
    if (!_currentStarted) {
      // Set before the start call, so that a stop() from inside it reaches this child too.
      _currentStarted = true;
      a.startWithTarget(_target);
      if (!_target) return;
    }
    const double d = a.getDuration();
    // With children of 0.5 s and 1 s and 0.7 s elapsed, the first finishes, then the second has
    // local 0.2 and gets progress 0.2.
    const double local = now - _currentStart;
    if (local < d - kTimeEpsilon && t < 1) {
      a.update(d > 0 ? std::max(0.0, local / d) : 1);
      return;
    }
    finish(a, *this);
    if (!_target) return;
    _currentStarted = false;
    ++_current;
    _currentStart += d;
  }
}

// --- Spawn ---

std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> actions) {
  std::erase(actions, nullptr);
  double longest = 0;
  for (auto& a : actions) longest = std::max(longest, a->getDuration());
  return std::shared_ptr<Spawn>(new Spawn(std::move(actions), longest));
}

Spawn::Spawn(std::vector<FiniteActionPtr> actions, double duration)
    : ActionInterval(duration), _actions(std::move(actions)) {}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _finished.assign(_actions.size(), false);
  for (auto& a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
  for (std::size_t i = 0; i < _actions.size(); ++i)
    if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
  _finished.assign(_actions.size(), true);
  ActionInterval::stop();
}

// Children share one clock: with lengths 0.5 s and 2 s, t = 0.5 means 1 s, which finishes the
// first and puts the second at progress 0.5. A finished child is skipped from then on.
void Spawn::update(double t) {
  const double now = t >= 1 ? _duration : t * _duration;
  for (std::size_t i = 0; i < _actions.size() && _target; ++i) {
    if (_finished[i]) continue;
    FiniteTimeAction& a = *_actions[i];
    const double d = a.getDuration();
    if (now < d - kTimeEpsilon && t < 1) {
      a.update(std::max(0.0, now / d));
      continue;
    }
    _finished[i] = true;
    finish(a, *this);
  }
}

// --- Repeat ---

std::shared_ptr<Repeat> Repeat::create(FiniteActionPtr action, unsigned times) {
  return std::shared_ptr<Repeat>(new Repeat(std::move(action), times));
}

// The base takes the length before action is moved from; _times then reads _inner, which must stay
// declared ahead of it. Without an inner action both length and count are 0.
Repeat::Repeat(FiniteActionPtr action, unsigned times)
    : ActionInterval(action ? action->getDuration() * times : 0),
      _inner(std::move(action)),
      _times(_inner ? times : 0) {}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _done = 0;
  if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
  if (_done < _times) _inner->stop();
  // Marks all passes as over, so that a second stop() does not reach the inner action.
  _done = _times;
  ActionInterval::stop();
}

void Repeat::update(double t) {
  const double d = _inner ? _inner->getDuration() : 0;
  const double now = t >= 1 ? _duration : t * _duration;
  while (_target && _done < _times) {
    // Three passes of 2 s with 5 s elapsed: two passes finish, the third has local 1 and gets
    // progress 0.5.
    const double local = now - _done * d;
    if (local < d - kTimeEpsilon && t < 1) {
      _inner->update(d > 0 ? std::max(0.0, local / d) : 1);
      return;
    }
    finish(*_inner, *this);
    if (!_target) return;
    if (++_done < _times) _inner->startWithTarget(_target);
  }
}

// --- RepeatForever ---

std::shared_ptr<RepeatForever> RepeatForever::create(std::shared_ptr<ActionInterval> action) {
  return std::shared_ptr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::step(double dt) {
  if (!_inner) return;
  _inner->step(dt);
  // Each pass that ended hands its extra time to the next; a pass of no length runs once a frame.
  while (_target && _inner->isDone()) {
    // With a 1 s pass, 0.9 s elapsed and dt 0.3, over is 0.2 and goes to the next pass. It is read
    // before the restart sets elapsed to 0.
    double over = _inner->getElapsed() - _inner->getDuration();
    _inner->stop();
    if (!_target) return;
    _inner->startWithTarget(_target);
    if (_inner->getDuration() <= kTimeEpsilon || over <= 0) break;
    _inner->step(over);
  }
}

// --- Speed ---

std::shared_ptr<Speed> Speed::create(std::shared_ptr<Action> action, double rate) {
  return std::shared_ptr<Speed>(new Speed(std::move(action), rate));
}

void Speed::step(double dt) {
  // A rate of 0 still steps the inner action, but with no time.
  if (_inner) _inner->step(dt * _rate);
}

void Speed::update(double t) {
  if (_inner) _inner->update(t);
}

bool Speed::isDone() const {
  return !_inner || _inner->isDone();
}

// --- TargetedAction ---

std::shared_ptr<TargetedAction> TargetedAction::create(Node& other, FiniteActionPtr action) {
  return std::shared_ptr<TargetedAction>(new TargetedAction(other, std::move(action)));
}

TargetedAction::TargetedAction(Node& other, FiniteActionPtr action)
    : ActionInterval(action ? action->getDuration() : 0),
      _other(other.weak_from_this()),
      _inner(std::move(action)) {}

void TargetedAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _innerStarted = false;
  auto other = _other.lock();
  if (!other || !_inner) return;
  _innerStarted = true;
  _inner->startWithTarget(other.get());
}

void TargetedAction::stop() {
  // The inner action's raw target pointer dangles once the other node is gone, so it is left alone
  // then.
  if (_innerStarted && !_other.expired()) _inner->stop();
  _innerStarted = false;
  ActionInterval::stop();
}

void TargetedAction::update(double t) {
  if (!_innerStarted) return;
  if (_other.expired()) {
    _innerStarted = false;
    return;
  }
  if (t < 1) {
    _inner->update(t);
    return;
  }
  // Cleared first, so that a stop() called from within the last update does not stop the inner
  // action as well.
  _innerStarted = false;
  _inner->update(1);
  _inner->stop();
}

}  // namespace engine
