// View: the size of the screen in design units (what layouts place nodes in) and the size of the
// window in pixels. The one source of the design size: the renderer, the window, full-screen
// layers and the client's own screen globals all read it; the app sets it at start-up.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class View {
 public:
  // The client's design area: 1136 x 640 points.
  static constexpr Size kDefaultDesignSize{1136, 640};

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
