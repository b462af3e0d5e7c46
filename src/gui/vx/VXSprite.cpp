#include "src/gui/vx/VXSprite.h"

#include <cstdio>

void VXSprite::init(VXSprite& sprite, std::string_view file) {
  if (!file.empty() && !sprite.setTexture(file))
    std::printf("VXSprite: image not found: %.*s\n", static_cast<int>(file.size()), file.data());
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
  if (file.empty() || !sprite->getTexture())
    sprite->setContentSize(rect.size);
  else
    sprite->setTextureRect(rect);
  return sprite;
}
