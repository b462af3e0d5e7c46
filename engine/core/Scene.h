// Scene: the root of one screen's node tree. The Director runs one scene at a time and keeps
// the scenes pushed below it paused.
#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static std::shared_ptr<Scene> create();
};

}  // namespace engine
