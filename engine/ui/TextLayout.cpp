/*
 * Turns text into measured lines: decodes it to code points, splits it at newlines, breaks each
 * paragraph greedily by summed advances and encodes the lines back to UTF-8. layout and
 * measureWidth measure through the same Measurer, so kerning and spacing follow one rule.
 * layoutShared puts a cache in front of layout, first choosing a table by font serial and style,
 * then looking up the text in it.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <unordered_map>

#include "engine/ui/BitmapFont.h"
#include "engine/ui/Utf8.h"

namespace engine {

bool TextLayout::isCjk(char32_t c) {
  // The ranges also take in kana, Hangul syllables and fullwidth forms. Emoji from 0x1F300 lie
  // outside them, so a run of emoji breaks like a word.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool TextLayout::isClosingPunctuation(char32_t c) {
  static constexpr char32_t kClosing[] = {U'，', U'。', U'、', U'；', U'：', U'！', U'？', U'）',
                                          U'》', U'」', U'』', U'】', U'”',  U'’',  U'…',  U',',
                                          U'.',  U';',  U':',  U'!',  U'?',  U')',  U']',  U'}'};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

namespace {

bool isSpace(char32_t c) {
  // The ideographic space 0x3000 also falls in the isCjk ranges, but counting as a space lets it
  // hang past the edge and be trimmed.
  return c == U' ' || c == U'\t' || c == 0x3000;
}

// Holds a reference to the style, which must outlive it. The order of the fields matters: face is
// initialised from fonts.
struct Measurer {
  const TextStyle& style;
  FontCache& fonts = FontCache::getInstance();
  FontCache::Face* face = style.bitmap ? nullptr : fonts.face(style.font);
  float advance(char32_t prev, char32_t cp) const {
    return style.bitmap ? style.bitmap->advance(prev, cp) : FontCache::advance(face, prev, cp);
  }
  // Advances of cps[from, to), kerning included, extra spacing between characters.
  float width(const std::vector<char32_t>& cps, std::size_t from, std::size_t to) {
    float w = 0;
    char32_t prev = 0;
    for (std::size_t i = from; i < to; ++i) {
      w += advance(prev, cps[i]);
      // Three characters get two gaps, so the spacing does not widen the end of a line.
      if (i + 1 < to) w += style.extraSpacing;
      prev = cps[i];
    }
    return w;
  }
};

void pushLine(TextBlock& block, Measurer& m, const std::vector<char32_t>& cps, std::size_t from,
              std::size_t to) {
  while (to > from && isSpace(cps[to - 1])) --to;
  // Measured after trimming, so width matches the text kept. A line of spaces alone becomes empty
  // with width 0 but still counts towards the height.
  TextLine line{utf8::encode(cps, from, to), m.width(cps, from, to)};
  block.width = std::max(block.width, line.width);
  block.lines.push_back(std::move(line));
}

// Breaks one paragraph (no "\n" inside) greedily within maxWidth.
void breakParagraph(TextBlock& block, Measurer& m, const std::vector<char32_t>& cps,
                    std::size_t from, std::size_t to, float maxWidth) {
  if (maxWidth <= 0) {
    pushLine(block, m, cps, from, to);
    return;
  }
  std::size_t start = from;
  // Each pass takes at least one character, since the overflow test needs i > start; a width
  // smaller than one character still ends.
  while (start < to) {
    float w = 0;
    char32_t prev = 0;
    std::size_t lastBreak = start;  // a break before this index is allowed
    std::size_t i = start;
    for (; i < to; ++i) {
      char32_t c = cps[i];
      if (i > start) {
        char32_t p = cps[i - 1];
        bool allowed = (isSpace(p) && !isSpace(c)) || TextLayout::isCjk(c) || TextLayout::isCjk(p);
        // A space run breaks at its end, and CJK on either side of a gap allows a break. Closing
        // punctuation refuses it, so in "你好，" the break can fall before 好 but not before the
        // comma.
        if (allowed && !TextLayout::isClosingPunctuation(c)) lastBreak = i;
      }
      float adv = m.advance(prev, c) + (i > start ? m.style.extraSpacing : 0);
      // Spaces may hang past the edge; they are dropped from the line's width.
      if (i > start && w + adv > maxWidth && !isSpace(c)) break;
      w += adv;
      prev = c;
    }
    if (i >= to) {
      pushLine(block, m, cps, start, to);
      return;
    }
    // With characters 10 wide and maxWidth 50, "hello world" breaks before "world"; "abcdefgh" has
    // no allowed break and is cut at the overflow into "abcde" and "fgh".
    std::size_t end = lastBreak > start ? lastBreak : i;
    pushLine(block, m, cps, start, end);
    // Spaces after a break are skipped so the next line starts with a visible character; leading
    // spaces of the paragraph itself are kept.
    start = end;
    while (start < to && isSpace(cps[start])) ++start;
  }
}

// What a shared layout depends on besides its text.
struct SharedKey {
  // Zero means no font could be identified, and layoutShared then does not share the block.
  std::uint64_t source = 0;  // the serial of the face or bitmap font
  bool bitmap = false;
  int size = 0;  // measured with when no face opens
  float lineHeight = 0;
  float extraSpacing = 0;
  float maxWidth = 0;
  bool operator==(const SharedKey&) const = default;
};

struct TextHash {
  using is_transparent = void;
  // Hashing a view, with the transparent comparison, lets a lookup run without building a
  // std::string.
  std::size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};

using SharedBlocks =
    std::unordered_map<std::string, std::shared_ptr<const TextBlock>, TextHash, std::equal_to<>>;

// The shared blocks, by key and text; few keys are in use at a time.
struct SharedLayouts {
  std::vector<std::pair<SharedKey, SharedBlocks>> byKey;
  // Counts blocks over all keys together, so the limit holds for the whole cache and not per
  // style.
  std::size_t count = 0;

  // The reference points into the vector and may be invalid once another key is added.
  SharedBlocks& blocksOf(const SharedKey& key) {
    for (auto& [k, blocks] : byKey) {
      if (k == key) return blocks;
    }
    return byKey.emplace_back(key, SharedBlocks{}).second;
  }
};

SharedLayouts& sharedLayouts() {
  static SharedLayouts layouts;
  return layouts;
}

}  // namespace

std::shared_ptr<const TextBlock> TextLayout::layoutShared(std::string_view text,
                                                          const TextStyle& style, float maxWidth) {
  SharedKey key{.bitmap = style.bitmap != nullptr,
                .size = style.font.size,
                .lineHeight = style.lineHeight,
                .extraSpacing = style.extraSpacing,
                .maxWidth = maxWidth};
  if (style.bitmap) {
    key.source = style.bitmap->serial();
  } else if (const FontCache::Face* face = FontCache::getInstance().face(style.font)) {
    key.source = face->serial;
  }
  // Long texts and layouts without a serial are made fresh on each call and leave the cache
  // untouched.
  if (key.source == 0 || text.size() > kSharedTextBytes) {
    return std::make_shared<const TextBlock>(layout(text, style, maxWidth));
  }
  auto& shared = sharedLayouts();
  // A pointer, because it must be aimed at a new table if the cache is emptied below.
  SharedBlocks* blocks = &shared.blocksOf(key);
  if (auto it = blocks->find(text); it != blocks->end()) return it->second;
  if (shared.count >= kSharedLayouts) {
    // A full cache is dropped whole, with no order of use kept. Blocks that callers still hold
    // live on through their shared_ptr.
    shared.byKey.clear();
    shared.count = 0;
    blocks = &shared.blocksOf(key);
  }
  auto block = std::make_shared<const TextBlock>(layout(text, style, maxWidth));
  blocks->emplace(std::string(text), block);
  ++shared.count;
  return block;
}

TextBlock TextLayout::layout(std::string_view text, const TextStyle& style, float maxWidth) {
  TextBlock block;
  Measurer m{style};
  if (style.bitmap) {
    block.lineHeight = style.lineHeight > 0 ? style.lineHeight : style.bitmap->lineHeight();
    block.ascent = style.bitmap->base();
  } else {
    block.lineHeight =
        style.lineHeight > 0 ? style.lineHeight : FontCache::lineSkip(m.face, style.font);
    block.ascent = FontCache::ascent(m.face, style.font);
  }
  // An empty text still reports line height and ascent, with no lines and height 0.
  if (text.empty()) return block;
  auto cps = utf8::decode(text);
  std::size_t start = 0;
  // The extra step at i == size closes the last paragraph, so "a\n" gives two lines, the second
  // empty.
  for (std::size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == U'\n') {
      std::size_t end = i;
      // Drops the carriage return of a "\r\n" ending so that it is not measured or drawn.
      if (end > start && cps[end - 1] == U'\r') --end;
      if (end == start) {
        block.lines.push_back({});
      } else {
        breakParagraph(block, m, cps, start, end, maxWidth);
      }
      start = i + 1;
    }
  }
  block.height = block.lineHeight * static_cast<float>(block.lines.size());
  return block;
}

float TextLayout::measureWidth(std::string_view text, const TextStyle& style) {
  auto cps = utf8::decode(text);
  // Text on both sides of a newline is joined, so "ab\ncd" measures as "abcd". Trailing spaces
  // count here, unlike in the lines of layout.
  std::erase_if(cps, [](char32_t c) { return c == U'\n' || c == U'\r'; });
  Measurer m{style};
  return m.width(cps, 0, cps.size());
}

}  // namespace engine
