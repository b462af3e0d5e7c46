/*
 * Keeps one shared pair of sizes through Singleton; a size with one bad side, such as 1136 x 0, is
 * ignored whole.
 */
#include "engine/render/View.h"

#include "engine/platform/Singleton.h"

namespace engine {

View& View::getInstance() {
  return Singleton<View>::get([] { return new View(); });
}

void View::reset() {
  Singleton<View>::reset();
}

void View::setDesignSize(Size s) {
  if (s.width >= 1 && s.height >= 1) _design = s;
}

void View::setFrameSize(Size s) {
  if (s.width >= 1 && s.height >= 1) _frame = s;
}

}  // namespace engine
