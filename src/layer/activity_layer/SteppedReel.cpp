/*
 * Steps a reel towards its stop distance by a band rule, either computed at once or driven by
 * timers. Both paths apply the same order: wait the delay, add the pending addition, ask the rule,
 * then move. A change to that order in one must be made in the other, or the plan no longer
 * matches the run.
 */
#include "src/layer/activity_layer/SteppedReel.h"

#include "engine/core/Node.h"

namespace chance {

// State of one run, shared by its successive timer callbacks, so the SteppedReel itself may be
// gone before the run ends.
struct SteppedReel::Running {
  double stop = 0;
  BandRule band;
  std::string tag;
  std::function<void(const ReelStep&)> onStep;
  std::function<void()> onEnd;
  double counter = 0, addition = 0, delay = kFirstDelay, position = 0, at = 0;
  int index = 0;
};

std::vector<ReelStep> SteppedReel::plan(int limit) const {
  std::vector<ReelStep> steps;
  double s = 0, a = 0, d = kFirstDelay, p = 0, at = 0;
  for (int i = 1; i <= limit && s < _stop; ++i) {
    at += d;
    s += a;
    const ReelBand b = _band(s, a);
    s = b.counter;
    a = b.addition;
    d = b.delay;
    p += b.move;
    steps.push_back({.index = i, .at = at, .counter = s, .position = p, .move = b.move});
  }
  return steps;
}

void SteppedReel::run(engine::Node& owner, std::string tag,
                      std::function<void(const ReelStep&)> onStep,
                      std::function<void()> onEnd) const {
  auto r = std::make_shared<Running>();
  r->stop = _stop;
  r->band = _band;
  r->tag = std::move(tag);
  r->onStep = std::move(onStep);
  r->onEnd = std::move(onEnd);
  next(owner, r);
}

void SteppedReel::next(engine::Node& owner, const std::shared_ptr<Running>& r) {
  // The end is reported without waiting the last delay. A stop of 0 or less calls onEnd directly
  // from run, with no step.
  if (r->counter >= r->stop) {
    if (r->onEnd) r->onEnd();
    return;
  }
  engine::Node* node = &owner;
  owner.scheduleOnce(
      [node, r](float) {
        r->at += r->delay;
        r->counter += r->addition;
        const ReelBand b = r->band(r->counter, r->addition);
        r->counter = b.counter;
        r->addition = b.addition;
        r->delay = b.delay;
        r->position += b.move;
        ++r->index;
        if (r->onStep) {
          r->onStep({.index = r->index, .at = r->at, .counter = r->counter,
                     .position = r->position, .move = b.move});
        }
        // The next timer is set only after onStep returns, so a step is fully applied before the
        // following one starts.
        next(*node, r);
      },
      r->delay, r->tag);
}

}  // namespace chance
