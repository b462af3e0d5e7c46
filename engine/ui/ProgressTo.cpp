/*
 * Moves a progress timer by writing a straight-line blend of two percentages at each step: from 20
 * to 80, t = 0.5 sets 50.
 */
#include "engine/ui/ProgressTo.h"

#include "engine/ui/ProgressTimer.h"

namespace engine {

std::shared_ptr<ProgressFromTo> ProgressFromTo::create(double d, float from, float to) {
  return std::shared_ptr<ProgressFromTo>(new ProgressFromTo(d, from, to));
}

void ProgressFromTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _timer = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(double t) {
  if (_target && _timer) _timer->setPercentage(static_cast<float>(_from + (_to - _from) * t));
}

std::shared_ptr<ProgressTo> ProgressTo::create(double d, float percent) {
  return std::shared_ptr<ProgressTo>(new ProgressTo(d, percent));
}

void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  // Read after the base call, which is what finds _timer; the 0 given at construction is replaced
  // here.
  if (_timer) _from = _timer->getPercentage();
}

}  // namespace engine
