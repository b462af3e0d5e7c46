#include "engine/core/ActionInstant.h"

#include "engine/core/Node.h"

namespace engine {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
  return std::shared_ptr<CallFunc>(new CallFunc(std::move(fn)));
}

void CallFunc::update(double) {
  if (!_fn || !_target) return;
  // A copy, so the call may drop this action (and with it the stored function) safely.
  std::function<void()> fn = _fn;
  fn();
}

std::shared_ptr<RemoveSelf> RemoveSelf::create(bool cleanup) {
  return std::shared_ptr<RemoveSelf>(new RemoveSelf(cleanup));
}

void RemoveSelf::update(double) {
  if (_target) _target->removeFromParent(_cleanup);
}

std::shared_ptr<Show> Show::create() {
  return std::make_shared<Show>();
}

void Show::update(double) {
  if (_target) _target->setVisible(true);
}

std::shared_ptr<Hide> Hide::create() {
  return std::make_shared<Hide>();
}

void Hide::update(double) {
  if (_target) _target->setVisible(false);
}

}  // namespace engine
