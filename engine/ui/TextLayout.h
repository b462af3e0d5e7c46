// TextLayout: measures a UTF-8 text with the real font and breaks it into lines within a
// width; used by Label, RichText and the renderer.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontCache.h"

namespace engine {

class BitmapFont;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
  FontSpec font;
  float lineHeight = 0;    // distance between baselines; 0 = the font's own
  float extraSpacing = 0;  // added after every character but the last (kerning of labels)
  const BitmapFont* bitmap = nullptr;  // measures with this bitmap font instead of `font`
};

struct TextLine {
  std::string text;  // valid UTF-8, trailing spaces dropped
  float width = 0;
};

struct TextBlock {
  std::vector<TextLine> lines;
  float width = 0;   // the widest line
  float height = 0;  // lines * line height
  float lineHeight = 0;
  float ascent = 0;
};

// Text layout with the real font: measures a UTF-8 text and breaks it into lines within a width.
// Chinese and Japanese text breaks between any two characters, other text at spaces, a word
// longer than the width between characters; "\n" always breaks. Closing punctuation never
// starts a line. Used by Label, RichText and the renderer, which draws the lines it gives.
class TextLayout {
 public:
  // Lays a text out; maxWidth <= 0 breaks only at "\n". An empty text gives no line.
  static TextBlock layout(std::string_view text, const TextStyle& style, float maxWidth = 0);
  // The same layout, shared: a short text (up to kSharedTextBytes) laid out again with the same
  // face or bitmap font, style and width gets the block made the first time. A block is never
  // changed once made. It is kept under the serial of the face or font it was measured with, so
  // a reset font cache or a reloaded bitmap font never serves an old one; at most
  // kSharedLayouts blocks are kept.
  static std::shared_ptr<const TextBlock> layoutShared(std::string_view text,
                                                       const TextStyle& style, float maxWidth = 0);
  static constexpr std::size_t kSharedTextBytes = 32;
  static constexpr std::size_t kSharedLayouts = 512;
  // The width of a text on one line ("\n" ignored as a break, measured as nothing).
  static float measureWidth(std::string_view text, const TextStyle& style);
  // Whether a line may break before / after this code point.
  static bool isCjk(char32_t cp);
  static bool isClosingPunctuation(char32_t cp);
};

}  // namespace engine
