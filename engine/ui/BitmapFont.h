// BitmapFont: a bitmap font read from a text .fnt file with its page images, which labels
// measure and draw with; loaded once per path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/Texture.h"

namespace engine {

// BitmapFont: a bitmap font read from a text .fnt file (the "info", "common", "page", "char" and
// "kerning" lines) with its page images, which come through the texture cache. Loaded once per
// path; a file that is absent or malformed gives nothing, and labels then draw in the TrueType
// font instead.
class BitmapFont {
 public:
  struct Glyph {
    float x = 0, y = 0, width = 0, height = 0;  // in the page, pixels from the top left
    float xOffset = 0, yOffset = 0;             // from the pen position and the line's top
    float xAdvance = 0;
    int page = 0;
  };

  // The font of a .fnt path, or null.
  static std::shared_ptr<const BitmapFont> load(std::string_view path);
  // Parses the text of a .fnt file; `folder` is where its page images lie. Null when it holds
  // no character or no usable page.
  static std::shared_ptr<const BitmapFont> parse(std::string_view text, const std::string& folder);
  // Forgets the fonts loaded so far.
  static void clearCache();

  // A number no other font parsed in this process had.
  std::uint64_t serial() const { return _serial; }
  float lineHeight() const { return _lineHeight; }
  float base() const { return _base; }
  // Null for a character the font lacks.
  const Glyph* glyph(char32_t cp) const;
  float kerning(char32_t prev, char32_t cp) const;
  float advance(char32_t prev, char32_t cp) const;
  const TexturePtr& page(int index) const;

 private:
  std::uint64_t _serial = 0;
  float _lineHeight = 0;
  float _base = 0;
  std::unordered_map<char32_t, Glyph> _glyphs;
  std::unordered_map<std::uint64_t, float> _kerning;
  std::vector<TexturePtr> _pages;
};

}  // namespace engine
