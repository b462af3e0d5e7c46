/*
 * Builds a layer that takes View's design size once, when it is created.
 */
#include "engine/ui/Layer.h"

#include "engine/render/View.h"

namespace engine {

std::shared_ptr<Layer> Layer::create() {
  auto l = std::shared_ptr<Layer>(new Layer());
  l->setContentSize(View::getInstance().getDesignSize());
  return l;
}

}  // namespace engine
