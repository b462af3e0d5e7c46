// Scale9Sprite: an image cut into nine parts by a centre rectangle; stretched to any size, the
// corners keep their size, the edges stretch along and the centre both ways. A size smaller
// than the corners shrinks them in proportion.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/platform/Texture.h"
#include "engine/render/Drawable.h"

namespace engine {

class Scale9Sprite : public Node, public Drawable {
 public:
  // Without a texture it shows nothing but keeps its size (an image that failed to load).
  static std::shared_ptr<Scale9Sprite> create();
  // `capInsets` is the centre rectangle in texture pixels from the top left; an empty one
  // means the middle third each way. The size starts as the image's.
  static std::shared_ptr<Scale9Sprite> create(std::string_view file, Rect capInsets = {});
  static std::shared_ptr<Scale9Sprite> createWithTexture(TexturePtr texture, Rect capInsets = {});

  const TexturePtr& getTexture() const { return _texture; }
  void setCapInsets(Rect insets);
  Rect getCapInsets() const { return _insets; }
  void setPreferredSize(Size s) { setContentSize(s); }
  Size getPreferredSize() const { return getContentSize(); }

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  Scale9Sprite() = default;
  void drawStandIn(Renderer& renderer, const DrawState& state);
  TexturePtr _texture;
  Rect _insets;
};

}  // namespace engine
