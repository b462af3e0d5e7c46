// Scene: the root of one screen's node tree; the Director runs one at a time.
#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static std::shared_ptr<Scene> create();
};

}  // namespace engine
