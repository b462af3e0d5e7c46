#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

constexpr const char* kBitmapStandIns = "fonts/bmfonts.json";
constexpr float kBitmapDefaultSize = 24;

struct BitmapStandIn {
  Color4B colour;
  float size = kBitmapDefaultSize;
};

// The stand-in entries by normalised font path, read once per resource root. The entry found
// for a relative path is also kept under the path as it was asked for, which normalises to the
// same path under any root.
BitmapStandIn bitmapStandIn(std::string_view fnt) {
  static std::string loadedFor;
  static std::unordered_map<std::string, BitmapStandIn> entries;
  static std::map<std::string, BitmapStandIn, std::less<>> asked;
  auto& files = FileUtils::getInstance();
  const std::string& root = files.getResourceRoot().native();
  if (loadedFor != root) {
    // Set before reading, so a missing or malformed list is not tried again until the resource
    // root changes.
    loadedFor = root;
    entries.clear();
    asked.clear();
    auto text = files.getStringFromFile(kBitmapStandIns);
    auto doc = text ? json::parse(*text) : std::nullopt;
    if (doc && doc->is_object()) {
      for (auto& [key, v] : doc->items()) {
        auto norm = files.normalizePath(key);
        const auto& c = json::member(v, "color");
        if (!norm || !c.is_array() || c.size() < 3) {
          std::printf("Label: bad bitmap font entry %s\n", key.c_str());
          continue;
        }
        // Clamped before the cast, as a value outside the byte range has no proper conversion: 300
        // becomes 255. A component that is no number counts as 255.
        auto ch = [&](std::size_t i) {
          return static_cast<std::uint8_t>(
              std::clamp(json::toNumber(c[i]).value_or(255), 0.0, 255.0));
        };
        entries[*norm] = {{ch(0), ch(1), ch(2), 255},
                          static_cast<float>(json::getNumber(v, "size", kBitmapDefaultSize))};
      }
    } else if (text) {
      std::printf("Label: %s is no font list\n", kBitmapStandIns);
    }
  }
  const bool relative = !fnt.empty() && fnt.front() != '/';
  if (relative) {
    if (auto it = asked.find(fnt); it != asked.end()) return it->second;
  }
  auto norm = files.normalizePath(fnt);
  auto it = norm ? entries.find(*norm) : entries.end();
  BitmapStandIn found = it == entries.end() ? BitmapStandIn{} : it->second;
  if (relative) asked.emplace(std::string(fnt), found);
  return found;
}

float finiteOrZero(float v) {
  return std::isfinite(v) ? v : 0;
}

}  // namespace

Label::Label() {
  static const auto kNoText = std::make_shared<const TextBlock>();
  _block = kNoText;
}

std::shared_ptr<Label> Label::create() {
  return std::shared_ptr<Label>(new Label());
}

std::shared_ptr<Label> Label::createWithSystemFont(std::string_view text, std::string_view,
                                                   float size, Size dimensions, TextHAlignment h,
                                                   TextVAlignment v) {
  auto l = create();
  l->_fontSize = size > 0 ? size : kDefaultFontSize;
  l->_dimensions = dimensions;
  l->_hAlign = h;
  l->_vAlign = v;
  l->setString(text);
  return l;
}

std::shared_ptr<Label> Label::createWithTTF(std::string_view text, std::string_view fontFile,
                                            float size, Size dimensions, TextHAlignment h,
                                            TextVAlignment v) {
  // Built with an empty text first, so that the real one is laid out only with its font file in
  // place.
  auto l = createWithSystemFont("", "", size, dimensions, h, v);
  l->_type = Type::TTF;
  l->_style.font.file = std::string(fontFile);
  l->setString(text);
  return l;
}

std::shared_ptr<Label> Label::createWithBMFont(std::string_view fntFile, std::string_view text,
                                               TextHAlignment h, float maxLineWidth,
                                               float additionalKerning) {
  auto l = create();
  l->_type = Type::BMFONT;
  l->_bmFont = std::string(fntFile);
  l->_hAlign = h;
  l->_dimensions = {maxLineWidth, 0};
  l->_style.extraSpacing = finiteOrZero(additionalKerning);
  l->_bitmap = BitmapFont::load(fntFile);
  // The style holds a plain pointer; _bitmap owns the font and must keep it alive as long as the
  // style points to it.
  l->_style.bitmap = l->_bitmap.get();
  if (!l->_bitmap) l->applyBitmapStandIn();
  l->setString(text);
  return l;
}

void Label::applyBitmapStandIn() {
  auto standIn = bitmapStandIn(_bmFont);
  _fontSize = standIn.size;
  _textColor = standIn.colour;
}

void Label::setString(std::string_view text) {
  _text = std::string(text);
  relayout();
}

void Label::setFontSize(float size) {
  // Written so that NaN is refused along with zero and negatives.
  if (!(size > 0)) return;
  _fontSize = size;
  relayout();
}

void Label::setFontFile(std::string_view file) {
  _style.font.file = std::string(file);
  if (_type != Type::BMFONT) _type = file.empty() ? Type::SYSTEM : Type::TTF;
  relayout();
}

void Label::setDimensions(float width, float height) {
  _dimensions = {std::max(width, 0.f), std::max(height, 0.f)};
  relayout();
}

void Label::setLineHeight(float h) {
  _lineHeight = std::max(h, 0.f);
  relayout();
}

void Label::setAdditionalKerning(float k) {
  _style.extraSpacing = finiteOrZero(k);
  relayout();
}

void Label::enableShadow(Color4B colour, Size offset, int blur) {
  _shadow = true;
  _shadowColor = colour;
  _shadowOffset = offset;
  _shadowBlur = std::max(blur, 0);
}

void Label::enableOutline(Color4B colour, int width) {
  _outlineColor = colour;
  // The limit matches the one FontCache puts on outlines, so the margin added in relayout fits the
  // outline drawn.
  _outline = std::clamp(width, 0, 16);
  relayout();
}

void Label::enableBold() {
  _style.font.bold = true;
  relayout();
}

void Label::enableItalics() {
  _style.font.italic = true;
  relayout();
}

void Label::enableUnderline() {
  _style.font.underline = true;
  relayout();
}

void Label::disableEffect() {
  _shadow = false;
  _outline = 0;
  _style.font.bold = _style.font.italic = _style.font.underline = false;
  relayout();
}

void Label::relayout() {
  float size = std::clamp(_fontSize, static_cast<float>(FontCache::kMinSize),
                          static_cast<float>(FontCache::kMaxSize));
  _style.font.size = static_cast<int>(std::lround(size));
  _style.lineHeight = _lineHeight;
  // The outline takes its width on both sides: a width of 200 with an outline of 2 wraps at 196.
  // If the outline leaves no room, the full width is used instead.
  float wrap = _dimensions.width > 0 ? _dimensions.width - 2.f * _outline : 0;
  _block = TextLayout::layoutShared(_text, _style, wrap > 0 ? wrap : _dimensions.width);
  // A set dimension wins over the measured one. Otherwise the outline is added on both sides and
  // the sum rounded up: 50.2 with an outline of 2 gives 54.2, so 55.
  float w = _dimensions.width > 0 ? _dimensions.width : _block->width + 2.f * _outline;
  float h = _dimensions.height > 0 ? _dimensions.height
                                   : (_block->lines.empty() ? 0 : _block->height + 2.f * _outline);
  setContentSize({std::ceil(w), std::ceil(h)});
}

// Walks the line with a pen that starts at its left end and top. Kerning moves the pen before the
// glyph, the advance and extra spacing after it; a character the font lacks draws nothing and adds
// neither advance nor spacing.
void Label::drawBitmapLine(Renderer& renderer, const DrawState& state, const TextLine& line,
                           Vec2 at) {
  char32_t prev = 0;
  for (char32_t cp : utf8::decode(line.text)) {
    at.x += _bitmap->kerning(prev, cp);
    if (const auto* g = _bitmap->glyph(cp)) {
      const TexturePtr& page = _bitmap->page(g->page);
      if (page && page->width > 0 && page->height > 0 && g->width > 0 && g->height > 0) {
        float pw = static_cast<float>(page->width), ph = static_cast<float>(page->height);
        // The glyph's y offset counts down from the line's top while y here grows upwards: a top
        // of 100, an offset of 4 and a height of 20 put the lower edge at 76.
        Rect quad{{at.x + g->xOffset, at.y - g->yOffset - g->height}, {g->width, g->height}};
        // Page pixels become fractions of the page: x 64 and width 32 on a page 256 wide give 0.25
        // to 0.375.
        TexRect t{g->x / pw, g->y / ph, (g->x + g->width) / pw, (g->y + g->height) / ph};
        renderer.drawQuad(page, quad, t, _textColor, state);
      }
      at.x += g->xAdvance + _style.extraSpacing;
    }
    prev = cp;
  }
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  if (_block->lines.empty()) return;
  Size cs = getContentSize();
  float blockH = _block->height + 2.f * _outline;
  float top = cs.height;
  // With a content height of 100 and a block of 60, the first line starts at 80 when centred and
  // at 60 when aligned to the bottom.
  if (_vAlign == TextVAlignment::CENTER) top -= (cs.height - blockH) / 2;
  if (_vAlign == TextVAlignment::BOTTOM) top -= cs.height - blockH;
  float skip = FontCache::getInstance().lineSkip(_style.font);
  FontSpec outlined = _style.font;
  outlined.outline = _outline;
  auto& fonts = FontCache::getInstance();
  for (std::size_t i = 0; i < _block->lines.size(); ++i) {
    const auto& line = _block->lines[i];
    if (line.text.empty()) continue;
    float lineW = line.width + 2.f * _outline;
    float x = 0;
    if (_hAlign == TextHAlignment::CENTER) x = (cs.width - lineW) / 2;
    if (_hAlign == TextHAlignment::RIGHT) x = cs.width - lineW;
    if (_bitmap) {
      drawBitmapLine(renderer, state, line, {x, top - static_cast<float>(i) * _block->lineHeight});
      continue;
    }
    // Centres the font's own line in the block's line height: 30 against 24 moves it down by 3.
    float y = top - static_cast<float>(i) * _block->lineHeight - (_block->lineHeight - skip) / 2;
    // One pass per layer: shadow, outline, text. Extra spacing draws character by character.
    auto pass = [&](const FontSpec& font, Color4B colour, Vec2 at) {
      if (_style.extraSpacing == 0) {
        renderer.drawText(line.text, font, colour, at, state);
        return;
      }
      auto cps = utf8::decode(line.text);
      char32_t prev = 0;
      for (char32_t cp : cps) {
        // Subtracting the plain advance leaves the kerning alone: 11 - 12 = -1. Each pass measures
        // with the font without outline, so the layers stay aligned.
        at.x += prev ? fonts.advance(_style.font, prev, cp) - fonts.advance(_style.font, 0, cp) : 0;
        std::string one;
        utf8::append(one, cp);
        renderer.drawText(one, font, colour, at, state);
        at.x += fonts.advance(_style.font, 0, cp) + _style.extraSpacing;
        prev = cp;
      }
    };
    // The text starts inside the outline's margin. Outlined glyphs are larger by that margin, so
    // the outline, and a shadow made from it, start back at its corner. The text comes last and so
    // lies on top.
    Vec2 at{x + _outline, y - _outline};
    if (_shadow) {
      pass(_outline ? outlined : _style.font, _shadowColor,
           {at.x - _outline + _shadowOffset.width, at.y + _outline + _shadowOffset.height});
    }
    if (_outline > 0) pass(outlined, _outlineColor, {at.x - _outline, at.y + _outline});
    pass(_style.font, _textColor, at);
  }
}

}  // namespace engine
