// VXTouchSpine: a touchable hero skeleton of the line-up screens. It keeps the hero id, the
// scale the caller applied and the list cell the hero came from.
#pragma once

#include <memory>
#include <string_view>

#include "engine/skeleton/SkeletonAnimation.h"
#include "src/gui/vx/VXTouch.h"

class VXTouchSpine : public engine::Node {
 public:
  // A hero skeleton from its files (or over the data of `reuse`, when given); null when the
  // skeleton has nothing to show.
  static std::shared_ptr<VXTouchSpine> create(int heroId, std::string_view jsonPath,
                                              std::string_view atlasPath, float scale,
                                              const engine::SkeletonAnimation* reuse = nullptr);

  engine::SkeletonAnimation& skeleton() { return *_skeleton; }
  VXTouch& touch() { return *_touch; }
  void setTouchEndedCallback(VXTouch::Callback fn) { _touch->setTouchEndedCallback(std::move(fn)); }
  void setTouchSize(engine::Size s) { _touch->setTouchSize(s); }

  int heroid = 0;
  float _scale = 1;
  long cellindex = -1;

 private:
  VXTouchSpine() = default;
  std::shared_ptr<engine::SkeletonAnimation> _skeleton;
  std::shared_ptr<VXTouch> _touch;
};
