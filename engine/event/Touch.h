// Touch: one finger (or the mouse) from the moment it goes down until it lifts, with its points
// in world space.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

struct Touch {
  int id = 0;
  Vec2 location;          // where it is now
  Vec2 previousLocation;  // where it was at the event before
  Vec2 startLocation;     // where it went down

  Vec2 getDelta() const { return location - previousLocation; }
};

}  // namespace engine
