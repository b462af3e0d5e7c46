// Layer: a plain node the size of the screen, the usual root of a page.
#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
 public:
  static std::shared_ptr<Layer> create();

 private:
  Layer() = default;
};

}  // namespace engine
