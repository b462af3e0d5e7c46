// Sprite: a node that shows an image: a whole texture, a rectangle of one, or a sprite frame;
// or nothing at all (the empty sprite, or a transparent touchable area).
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Animate.h"
#include "engine/core/Node.h"
#include "engine/platform/SpriteFrame.h"
#include "engine/platform/Texture.h"
#include "engine/render/Drawable.h"

namespace engine {

// Sprite: a node that shows an image: a whole texture, a rectangle of one, or a sprite frame.
// The empty sprite has no texture and size 0; a sprite made from no texture and a rectangle is
// a transparent area of that size (it draws nothing but can take touches). Images come from the
// texture cache, so a listed but absent file shows its stand-in.
class Sprite : public Node, public Drawable, public FrameDisplay {
 public:
  // The empty sprite.
  static std::shared_ptr<Sprite> create();
  // A sprite of an image file; null when the image cannot be had (callers fall back to the
  // empty sprite).
  static std::shared_ptr<Sprite> create(std::string_view file);
  // With a null texture: a transparent area of the rectangle's size.
  static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture, Rect rect);
  static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture);
  static std::shared_ptr<Sprite> createWithSpriteFrame(SpriteFramePtr frame);
  // Null when the sprite-frame cache holds no such frame.
  static std::shared_ptr<Sprite> createWithSpriteFrameName(std::string_view name);

  const TexturePtr& getTexture() const { return _texture; }
  // Replaces the image; the sprite takes the new texture's whole size. A file that cannot be had
  // leaves the sprite as it was and gives false.
  bool setTexture(std::string_view file);
  void setTexture(TexturePtr texture);
  // The part of the texture shown, in texture pixels from the top left; the size follows it.
  void setTextureRect(Rect rect);
  Rect getTextureRect() const { return _rect; }
  void setSpriteFrame(SpriteFramePtr frame);
  bool setSpriteFrame(std::string_view name);
  // A frame animation shows its frames on the sprite: image files or cached sprite frames.
  void showAnimationFrame(const std::string& name, FrameSource source) override;
  const SpriteFramePtr& getSpriteFrame() const { return _frame; }

  void setFlippedX(bool on) { _flipX = on; }
  bool isFlippedX() const { return _flipX; }
  void setFlippedY(bool on) { _flipY = on; }
  bool isFlippedY() const { return _flipY; }

  // Where the shown image lies in node space, and the texture point at a place of it given as
  // 0..1 of its width and height (y up); for nodes that draw a sprite's image in parts.
  Rect imageRect() const;
  Vec2 uvAt(float nx, float ny) const;

  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  Sprite() = default;

 private:
  TexturePtr _texture;
  SpriteFramePtr _frame;
  Rect _rect;
  bool _rotated = false;
  Vec2 _frameOffset;
  bool _flipX = false;
  bool _flipY = false;
};

}  // namespace engine
