/*
 * Turns frame time into progress for interval actions and runs instant ones at progress 1.
 */
#include "engine/core/Action.h"

#include <algorithm>

#include "engine/core/Scheduler.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  _elapsed = 0;
}

void ActionInterval::step(double dt) {
  _elapsed += dt;
  // Asking isDone() first avoids dividing by a zero duration and ends on exactly 1.
  double t = isDone() ? 1.0 : std::clamp(_elapsed / _duration, 0.0, 1.0);
  update(t);
}

bool ActionInterval::isDone() const {
  return _elapsed >= _duration - kTimeEpsilon;
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  _done = false;
}

void ActionInstant::step(double) {
  _done = true;
  update(1);
}

}  // namespace engine
