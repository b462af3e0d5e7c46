// Layer: a plain node the size of the screen, the usual root of a page.
// Layers are the containers screens and pop-ups add their content to.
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
