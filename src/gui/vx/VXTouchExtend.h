// VXTouchExtend: gives any node (a skeleton, for one) the shared touch behaviour. The behaviour
// lives as long as the node; the handle returned reaches its callbacks and switches.
#pragma once

#include <memory>

#include "engine/core/Node.h"
#include "src/gui/vx/VXTouch.h"

class VXTouchExtend {
 public:
  // Does not swallow by default, like the touchable images.
  static std::shared_ptr<VXTouch> extend(engine::Node& node, bool swallow = false) {
    return VXTouch::attach(node, swallow);
  }
};
