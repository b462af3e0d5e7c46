/*
 * Draws a texture as a grid of three by three quads whose outer rows and columns keep their pixel
 * size while there is room. The centre rectangle is stored in texture pixels with rows from the
 * top, and draw works out the node's columns and rows anew each time, so a change of size needs no
 * other step. The texture must be set before the insets, which are clamped to it and ignored
 * without it. Placeholder textures take a separate path.
 */
#include "engine/ui/Scale9Sprite.h"

#include <algorithm>

#include "engine/platform/TextureCache.h"
#include "engine/render/PlaceholderCaption.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLayout.h"

namespace engine {

std::shared_ptr<Scale9Sprite> Scale9Sprite::create() {
  return std::shared_ptr<Scale9Sprite>(new Scale9Sprite());
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::create(std::string_view file, Rect capInsets) {
  return createWithTexture(TextureCache::getInstance().addImage(file), capInsets);
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithTexture(TexturePtr texture, Rect capInsets) {
  auto s = create();
  s->_texture = std::move(texture);
  if (s->_texture) {
    s->setContentSize(
        {static_cast<float>(s->_texture->width), static_cast<float>(s->_texture->height)});
  }
  s->setCapInsets(capInsets);
  return s;
}

void Scale9Sprite::setCapInsets(Rect insets) {
  if (!_texture) return;
  float w = static_cast<float>(_texture->width), h = static_cast<float>(_texture->height);
  // One empty side is enough to replace the whole rectangle: a 90 x 60 texture gets its origin at
  // (30, 20) and a size of 30 x 20.
  if (insets.size.width <= 0 || insets.size.height <= 0) {
    insets = {{w / 3, h / 3}, {w / 3, h / 3}};
  }
  float x0 = std::clamp(insets.minX(), 0.f, w), y0 = std::clamp(insets.minY(), 0.f, h);
  // The far edges are clamped to start at the near ones, so the size is never negative: on a width
  // of 90, insets from 80 to 120 become 80 to 90.
  float x1 = std::clamp(insets.maxX(), x0, w), y1 = std::clamp(insets.maxY(), y0, h);
  _insets = {{x0, y0}, {x1 - x0, y1 - y0}};
}

void Scale9Sprite::drawStandIn(Renderer& renderer, const DrawState& state) {
  // A stand-in is a box with a caption: stretched in nine parts its caption would be cut and
  // smeared, so it is drawn as its tinted box of the full size with the caption once, in the
  // corner where every stand-in writes it.
  Size cs = getContentSize();
  auto c = _texture->colour;
  // An outline placeholder is only a frame, with neither fill nor caption.
  if (_texture->outline) {
    renderer.drawFrame({{0, 0}, cs}, PlaceholderCaption::kOutlineWidth, {c[0], c[1], c[2], c[3]}, state);
    return;
  }
  renderer.drawSolidRect({{0, 0}, cs}, {c[0], c[1], c[2], c[3]}, state);
  // The border is the box colour at half brightness with the same alpha.
  Color4B frame{static_cast<std::uint8_t>(c[0] / 2), static_cast<std::uint8_t>(c[1] / 2),
                static_cast<std::uint8_t>(c[2] / 2), c[3]};
  renderer.drawFrame({{0, 0}, cs}, 1, frame, state);
  if (_texture->caption.empty() || cs.height < PlaceholderCaption::kMinHeight) return;
  TextStyle style;
  style.font.size = PlaceholderCaption::fontSize(cs.height);
  float h = FontCache::getInstance().lineSkip(style.font);
  renderer.drawText(_texture->caption, style.font, {255, 255, 255, 200},
                    {PlaceholderCaption::kInset, PlaceholderCaption::kInset + h}, state);
}

void Scale9Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (!_texture || _texture->width <= 0 || _texture->height <= 0) return;
  if (_texture->placeholder) {
    drawStandIn(renderer, state);
    return;
  }
  float tw = static_cast<float>(_texture->width), th = static_cast<float>(_texture->height);
  Size cs = getContentSize();
  // Texture columns and rows (pixels, rows from the top).
  float tx[4] = {0, _insets.minX(), _insets.maxX(), tw};
  float ty[4] = {0, _insets.minY(), _insets.maxY(), th};
  float left = tx[1], right = tw - tx[2], top = ty[1], bottom = th - ty[2];
  // Corners of 30 and 30 on a width of 40 give 40 / 60, so each is drawn 20 wide and the centre
  // column has no room. The test against 0 keeps an empty sum from being a divisor.
  float sx = left + right > cs.width && left + right > 0 ? cs.width / (left + right) : 1;
  float sy = top + bottom > cs.height && top + bottom > 0 ? cs.height / (top + bottom) : 1;
  // Node columns (x from the left) and rows (y from the bottom).
  float nx[4] = {0, left * sx, cs.width - right * sx, cs.width};
  // Runs downwards while ty grows, so that index r means the same row in both: its top edge is
  // ny[r] and its bottom edge ny[r + 1].
  float ny[4] = {cs.height, cs.height - top * sy, bottom * sy, 0};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // Parts without area in the node or in the texture are left out, such as the corners when an
      // inset touches the texture's edge.
      if (nx[c + 1] <= nx[c] || ny[r] <= ny[r + 1]) continue;
      if (tx[c + 1] <= tx[c] || ty[r + 1] <= ty[r]) continue;
      Rect local{{nx[c], ny[r + 1]}, {nx[c + 1] - nx[c], ny[r] - ny[r + 1]}};
      TexRect t{tx[c] / tw, ty[r] / th, tx[c + 1] / tw, ty[r + 1] / th};
      renderer.drawQuad(_texture, local, t, {255, 255, 255, 255}, state);
    }
  }
}

}  // namespace engine
