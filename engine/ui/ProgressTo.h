// ProgressTo and ProgressFromTo: actions that move a progress timer's percentage over time,
// stepped on the Director's clock like every other action.
#pragma once

#include <memory>

#include "engine/core/ActionInterval.h"

namespace engine {

class ProgressTimer;

// Does nothing on a target that is no progress timer.
class ProgressFromTo : public ActionInterval {
 public:
  static std::shared_ptr<ProgressFromTo> create(double duration, float from, float to);
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  ProgressFromTo(double d, float from, float to) : ActionInterval(d), _from(from), _to(to) {}
  float _from;
  float _to;
  ProgressTimer* _timer = nullptr;  // the target as a progress timer, found at the start
};

// From wherever the timer stands when the action starts.
class ProgressTo : public ProgressFromTo {
 public:
  static std::shared_ptr<ProgressTo> create(double duration, float percent);
  void startWithTarget(Node* target) override;

 private:
  ProgressTo(double d, float to) : ProgressFromTo(d, 0, to) {}
};

}  // namespace engine
