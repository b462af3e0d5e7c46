/*
 * Builds sprites that carry a touch behaviour from the start, with or without an image. VXTouch
 * reads the content size at each touch, so a size set after create still moves the default touch
 * area.
 */
#include "src/gui/vx/VXSprite.h"

void VXSprite::init(VXSprite& sprite, std::string_view file) {
  // A missing image leaves the sprite empty; the texture cache reports it once.
  if (!file.empty()) sprite.setTexture(file);
  sprite.setAnchorPoint({0.5f, 0.5f});
  sprite._touch = VXTouch::attach(sprite, false);
}

std::shared_ptr<VXSprite> VXSprite::create(std::string_view file) {
  std::shared_ptr<VXSprite> sprite(new VXSprite());
  init(*sprite, file);
  return sprite;
}

std::shared_ptr<VXSprite> VXSprite::createWithTexture(std::string_view file, engine::Rect rect) {
  auto sprite = create(file);
  // Without a texture there is nothing to cut, so the rectangle only gives the size.
  if (file.empty() || !sprite->getTexture())
    sprite->setContentSize(rect.size);
  else
    sprite->setTextureRect(rect);
  return sprite;
}
