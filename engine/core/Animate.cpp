/*
 * Maps progress to a frame index and shows that frame's name only when the index changes. A
 * setter, if given, receives the name; otherwise the target does, provided it implements
 * FrameDisplay.
 */
#include "engine/core/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

std::vector<std::string> Animation::numberedNames(const std::string& prefix, int first, int last) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i) + ".png");
  return names;
}

Animation Animation::fromFiles(const std::string& prefix, int first, int last, double delay) {
  return {numberedNames(prefix, first, last), delay, FrameSource::File};
}

Animation Animation::fromSpriteFrames(const std::string& prefix, int first, int last,
                                      double delay) {
  return {numberedNames(prefix, first, last), delay, FrameSource::SpriteFrame};
}

std::shared_ptr<Animate> Animate::create(Animation animation) {
  return create(std::move(animation), nullptr);
}

std::shared_ptr<Animate> Animate::create(Animation animation, Setter setter) {
  return std::shared_ptr<Animate>(new Animate(std::move(animation), std::move(setter)));
}

// The base class is initialised before _animation, so the frames are counted before the move
// empties the list. Four frames at 0.1 give 0.4 seconds; a negative delay counts as 0.
Animate::Animate(Animation animation, Setter setter)
    : ActionInterval(animation.frames.size() * std::max(0.0, animation.delayPerUnit)),
      _animation(std::move(animation)),
      _setter(std::move(setter)) {}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Forgets the last frame, so a restart shows its first frame even if that one was shown last.
  _shown = -1;
}

void Animate::update(double t) {
  // With 4 frames, t = 0.5 gives index 2, and t = 1 gives 4, cut to 3. The 1e-9 lifts products
  // that rounding left just under a whole number.
  const int n = static_cast<int>(_animation.frames.size());
  if (n == 0 || !_target) return;
  // Frame i covers [i/n, (i+1)/n); the last one also holds at the end.
  int index = std::min(n - 1, static_cast<int>(std::floor(t * n + 1e-9)));
  if (index == _shown) return;
  _shown = index;
  const std::string& name = _animation.frames[index];
  if (_setter) {
    _setter(name, _animation.source);
  } else if (auto* display = dynamic_cast<FrameDisplay*>(_target)) {
    display->showAnimationFrame(name, _animation.source);
  }
}

}  // namespace engine
