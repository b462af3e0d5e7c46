// VXImage: an image that takes the shared touch behaviour; callers set a release callback. Like
// every touchable image it does not swallow by default, so a red dot laid on a button without a
// callback lets the button under it take the tap.
#pragma once

#include <memory>
#include <string_view>

#include "src/gui/vx/VXSprite.h"

class VXImage : public VXSprite {
 public:
  static std::shared_ptr<VXImage> create(std::string_view file);

 private:
  VXImage() = default;
};
