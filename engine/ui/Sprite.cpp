/*
 * Shows a rectangle of a texture, given directly or through a sprite frame. The texture,
 * rectangle, rotation and trim offset describe one image together, so setting a texture or a frame
 * replaces them all. From these, imageRect gives the place in the node, while draw and uvAt work
 * out the matching part of the texture.
 */
#include "engine/ui/Sprite.h"

#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// A null texture gives an empty rectangle, so setting one also takes the sprite's size to zero.
Rect wholeOf(const TexturePtr& t) {
  return t ? Rect{{0, 0}, {static_cast<float>(t->width), static_cast<float>(t->height)}} : Rect{};
}
}  // namespace

std::shared_ptr<Sprite> Sprite::create() {
  return std::shared_ptr<Sprite>(new Sprite());
}

std::shared_ptr<Sprite> Sprite::create(std::string_view file) {
  auto tex = TextureCache::getInstance().addImage(file);
  // Creation by name gives null when the image cannot be had, whereas the setters return false and
  // leave the sprite as it was.
  if (!tex) return nullptr;
  return createWithTexture(std::move(tex));
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture, Rect rect) {
  auto s = create();
  s->_texture = std::move(texture);
  s->setTextureRect(rect);
  return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture) {
  // Measured before the move: within one call the order of arguments is not fixed, and the pointer
  // could already be empty.
  Rect r = wholeOf(texture);
  return createWithTexture(std::move(texture), r);
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
  auto s = create();
  s->setSpriteFrame(std::move(frame));
  return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(std::string_view name) {
  auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  if (!frame) return nullptr;
  return createWithSpriteFrame(std::move(frame));
}

bool Sprite::setTexture(std::string_view file) {
  auto tex = TextureCache::getInstance().addImage(file);
  if (!tex) return false;
  setTexture(std::move(tex));
  return true;
}

void Sprite::setTexture(TexturePtr texture) {
  _texture = std::move(texture);
  // Without these resets the rotation and trim offset of an earlier frame would be applied to the
  // new texture.
  _frame.reset();
  _rotated = false;
  _frameOffset = {};
  setTextureRect(wholeOf(_texture));
}

void Sprite::setTextureRect(Rect rect) {
  _rect = rect;
  setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
  // Null keeps the current image, unlike setTexture, which accepts it.
  if (!frame) return;
  _frame = frame;
  _texture = frame->texture;
  _rotated = frame->rotated;
  _rect = {{frame->x, frame->y}, {frame->width, frame->height}};
  // The node takes the untrimmed size, so frames of one animation trimmed differently keep the
  // picture in place. An original size of 0 falls back to the frame's own.
  float ow = frame->originalWidth > 0 ? frame->originalWidth : frame->width;
  float oh = frame->originalHeight > 0 ? frame->originalHeight : frame->height;
  _frameOffset = {frame->offsetX, frame->offsetY};
  setContentSize({ow, oh});
}

bool Sprite::setSpriteFrame(std::string_view name) {
  auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  if (!frame) return false;
  setSpriteFrame(std::move(frame));
  return true;
}

Rect Sprite::imageRect() const {
  Size cs = getContentSize();
  // A plain texture fills the content size and stretches with it; a frame keeps its own size.
  if (_frame == nullptr) return {{0, 0}, cs};
  // For example, 60 x 40 within 100 x 100 at offset (5, -10) has its origin at (25, 20).
  float w = _rect.size.width, h = _rect.size.height;
  // A trimmed frame sits at its offset from the centre of the untrimmed size.
  return {{(cs.width - w) / 2 + _frameOffset.x, (cs.height - h) / 2 + _frameOffset.y}, {w, h}};
}

// Maps a point of the upright image, 0..1 with y up, to texture coordinates with v from the top.
// Flips come first, so they act on the upright image even when it is stored turned.
Vec2 Sprite::uvAt(float nx, float ny) const {
  if (!_texture || _texture->width <= 0 || _texture->height <= 0) return {};
  if (_flipX) nx = 1 - nx;
  if (_flipY) ny = 1 - ny;
  float tw = static_cast<float>(_texture->width), th = static_cast<float>(_texture->height);
  float w = _rect.size.width, h = _rect.size.height;
  float u0 = _rect.origin.x / tw, v0 = _rect.origin.y / th;
  // The image is stored turned clockwise, h wide and w high, so u follows ny and v follows nx: the
  // upright top left (0, 1) is found at the stored top right.
  if (_rotated) return {u0 + ny * h / tw, v0 + nx * w / th};
  return {u0 + nx * w / tw, v0 + (1 - ny) * h / th};
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (!_texture || _texture->width <= 0 || _texture->height <= 0) return;
  float tw = static_cast<float>(_texture->width), th = static_cast<float>(_texture->height);
  float w = _rect.size.width, h = _rect.size.height;
  // _rect keeps the upright width and height, so a rotated frame swaps them to cover its area in
  // the texture.
  float rw = _rotated ? h : w, rh = _rotated ? w : h;  // the rectangle as stored
  TexRect t{_rect.origin.x / tw,
            _rect.origin.y / th,
            (_rect.origin.x + rw) / tw,
            (_rect.origin.y + rh) / th,
            _rotated,
            _flipX,
            _flipY};
  renderer.drawQuad(_texture, imageRect(), t, {255, 255, 255, 255}, state);
}

// The setters' results are not passed on: a name that is not found leaves the previous image
// showing.
void Sprite::showAnimationFrame(const std::string& name, FrameSource source) {
  if (source == FrameSource::SpriteFrame) {
    setSpriteFrame(name);
  } else {
    setTexture(name);
  }
}

}  // namespace engine
