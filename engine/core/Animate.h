// Frame animation: shows a list of frames one after another, each for a fixed time, by image
// file name or by cached sprite-frame name. The action loads nothing: the node that shows the
// frames (a sprite) implements FrameDisplay, or the action is given a setter of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

enum class FrameSource { File, SpriteFrame };

// What a node that can show animation frames offers.
class FrameDisplay {
 public:
  virtual ~FrameDisplay() = default;
  virtual void showAnimationFrame(const std::string& name, FrameSource source) = 0;
};

struct Animation {
  std::vector<std::string> frames;
  double delayPerUnit = 0;
  FrameSource source = FrameSource::File;

  // prefix + i + ".png" for i = first .. last (none when last < first).
  static std::vector<std::string> numberedNames(const std::string& prefix, int first, int last);
  static Animation fromFiles(const std::string& prefix, int first, int last, double delay);
  static Animation fromSpriteFrames(const std::string& prefix, int first, int last, double delay);
};

class Animate : public ActionInterval {
 public:
  using Setter = std::function<void(const std::string& name, FrameSource source)>;

  // Shows the frames on a target that implements FrameDisplay.
  static std::shared_ptr<Animate> create(Animation animation);
  // Shows the frames through `setter`, whatever the target is.
  static std::shared_ptr<Animate> create(Animation animation, Setter setter);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  const Animation& getAnimation() const { return _animation; }

 private:
  Animate(Animation animation, Setter setter);
  Animation _animation;
  Setter _setter;
  int _shown = -1;
};

}  // namespace engine
