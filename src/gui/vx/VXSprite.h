// VXSprite: a sprite that takes touches with the shared touch behaviour. Without an image it is
// an empty touchable node the caller gives a size; with a null texture and a rectangle it is a
// transparent touch area (the base of tab pages).
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/ui/Sprite.h"
#include "src/gui/vx/VXTouch.h"
#include "src/gui/vx/VXTouchable.h"

class VXSprite : public engine::Sprite, public VXTouchable {
 public:
  // An image that cannot be had gives an empty touchable sprite (the path is printed).
  static std::shared_ptr<VXSprite> create(std::string_view file = "");
  // No file: a transparent area of the rectangle's size; a file: that image cut to it.
  static std::shared_ptr<VXSprite> createWithTexture(std::string_view file, engine::Rect rect);

 protected:
  VXSprite() = default;
  // Loads the image (or none) and attaches the touch behaviour.
  static void init(VXSprite& sprite, std::string_view file);
};
