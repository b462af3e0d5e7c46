// View: the size of the screen in design units (what layouts place nodes in) and the size of the
// window in pixels. The renderer and full-screen layers read it; the app sets it at start-up.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class View {
 public:
  static constexpr Size kDefaultDesignSize{960, 640};

  static View& getInstance();
  static void reset();

  Size getDesignSize() const { return _design; }
  // Sizes below 1 are refused.
  void setDesignSize(Size s);
  Size getFrameSize() const { return _frame; }
  void setFrameSize(Size s);

 private:
  View() = default;
  Size _design = kDefaultDesignSize;
  Size _frame = kDefaultDesignSize;
};

}  // namespace engine
