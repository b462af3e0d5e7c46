// A named part of a texture that a sprite can show: the texture, the rectangle in it (in
// pixels, from the top left), and how a trimmed frame sits in its untrimmed size.
#pragma once

#include <memory>

#include "engine/platform/Texture.h"

namespace engine {

struct SpriteFrame {
  TexturePtr texture;
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  // Stored turned by 90 degrees clockwise in the texture (width and height are as shown).
  bool rotated = false;
  // Offset of the trimmed rectangle's centre from the centre of the untrimmed frame.
  float offsetX = 0;
  float offsetY = 0;
  // The untrimmed size; the rectangle's size when the frame was not trimmed.
  float originalWidth = 0;
  float originalHeight = 0;
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace engine
