/*
 * Builds a touchable image through the sprite base's shared set-up.
 */
#include "src/gui/vx/VXImage.h"

std::shared_ptr<VXImage> VXImage::create(std::string_view file) {
  std::shared_ptr<VXImage> image(new VXImage());
  init(*image, file);
  return image;
}
