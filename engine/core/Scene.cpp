/*
 * Builds each scene on the heap under shared ownership.
 */
#include "engine/core/Scene.h"

namespace engine {

std::shared_ptr<Scene> Scene::create() {
  return std::make_shared<Scene>();
}

}  // namespace engine
