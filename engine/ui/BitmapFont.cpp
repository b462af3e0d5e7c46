/*
 * Turns the text of a .fnt file into glyph, kerning and page tables and answers lookups on them. A
 * load tries a relative path as it was asked for, then the normalised path, and only then reads
 * and parses the file. Parsing goes line by line: the first word picks the kind of line, the
 * key=value pairs after it fill the tables, and a line with an unusable id is skipped alone. The
 * two path maps are shared by all loads and must be emptied together.
 */
#include "engine/ui/BitmapFont.h"

#include <charconv>
#include <cstdio>
#include <map>

#include "engine/platform/FileUtils.h"
#include "engine/platform/TextureCache.h"

namespace engine {

namespace {

constexpr int kMaxPages = 16;

// The key=value pairs of one line; values may be quoted.
std::map<std::string, std::string, std::less<>> fields(std::string_view line) {
  // The text id=0 file="a b.png" gives id as 0 and file as a b.png, since quotes let a value hold
  // spaces. A repeated key keeps its last value.
  std::map<std::string, std::string, std::less<>> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t eq = line.find('=', i);
    if (eq == std::string_view::npos) break;
    std::string key(line.substr(i, eq - i));
    std::size_t v = eq + 1, end;
    if (v < line.size() && line[v] == '"') {
      end = line.find('"', v + 1);
      if (end == std::string_view::npos) end = line.size();
      out[key] = std::string(line.substr(v + 1, end - v - 1));
      // Steps past the closing quote. Without one, end is already the line's length, and one more
      // still ends the loop.
      ++end;
    } else {
      end = line.find(' ', v);
      if (end == std::string_view::npos) end = line.size();
      out[key] = std::string(line.substr(v, end - v));
    }
    i = end;
  }
  return out;
}

// A missing key, or a value that does not start with a number, reads as 0, because from_chars
// leaves v untouched on failure; 12px reads as 12.
float number(const std::map<std::string, std::string, std::less<>>& f, std::string_view key) {
  auto it = f.find(key);
  if (it == f.end()) return 0;
  float v = 0;
  std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
  return v;
}

// A whole number within [lo, hi] (checked before converting), or -1.
long long whole(float v, long long lo, long long hi) {
  // Written as a negated test so that NaN, which fails every comparison, gives -1 too. A fraction
  // in range is cut: 3.7 becomes 3.
  if (!(v >= static_cast<float>(lo) && v <= static_cast<float>(hi))) return -1;
  return static_cast<long long>(v);
}

using FontMap = std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>>;

// The fonts by normalised path.
FontMap& cache() {
  static FontMap fonts;
  return fonts;
}

// The same fonts by a relative path as it was asked for, which normalises to the same path under
// any resource root; an absolute path is normalised on every load.
FontMap& asked() {
  static FontMap fonts;
  return fonts;
}

}  // namespace

std::shared_ptr<const BitmapFont> BitmapFont::load(std::string_view path) {
  const bool relative = !path.empty() && path.front() != '/';
  if (relative) {
    auto it = asked().find(path);
    if (it != asked().end()) return it->second;
  }
  auto& files = FileUtils::getInstance();
  auto key = files.normalizePath(path);
  if (!key) return nullptr;
  auto it = cache().find(*key);
  if (it == cache().end()) {
    std::shared_ptr<const BitmapFont> font;
    if (auto text = files.getStringFromFile(*key)) {
      auto slash = key->rfind('/');
      font = parse(*text, slash == std::string::npos ? "" : key->substr(0, slash + 1));
      if (!font) std::printf("BitmapFont: %s is no usable font\n", key->c_str());
    }
    // A null result is stored as well, so a file that gave no font is not read again until
    // clearCache.
    it = cache().emplace(*key, std::move(font)).first;
  }
  if (relative) asked().emplace(std::string(path), it->second);
  return it->second;
}

// Fonts still held by callers live on through their shared pointers. If asked() kept its entries,
// relative paths would still get the old fonts.
void BitmapFont::clearCache() {
  cache().clear();
  asked().clear();
}

std::shared_ptr<const BitmapFont> BitmapFont::parse(std::string_view text,
                                                    const std::string& folder) {
  auto font = std::make_shared<BitmapFont>();
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t sp = line.find(' ');
    std::string_view tag = line.substr(0, sp);
    auto f = fields(sp == std::string_view::npos ? "" : line.substr(sp + 1));
    if (tag == "common") {
      font->_lineHeight = number(f, "lineHeight");
      font->_base = number(f, "base");
    } else if (tag == "page") {
      auto id = whole(number(f, "id"), 0, kMaxPages - 1);
      auto file = f.find("file");
      if (id < 0 || file == f.end()) continue;
      // Pages may come in any order: id 3 first makes four slots, with 0 to 2 null until their own
      // lines arrive.
      if (static_cast<long long>(font->_pages.size()) <= id) font->_pages.resize(id + 1);
      // The page path stays under the font's folder; one that leaves the root loads nothing.
      font->_pages[id] = TextureCache::getInstance().addImage(folder + file->second);
    } else if (tag == "char") {
      // A page number that whole() refuses is stored as -1, for which page() gives a null texture,
      // so the character keeps its advance though it has no image.
      Glyph g{number(f, "x"),        number(f, "y"),
              number(f, "width"),    number(f, "height"),
              number(f, "xoffset"),  number(f, "yoffset"),
              number(f, "xadvance"), static_cast<int>(whole(number(f, "page"), 0, kMaxPages))};
      auto id = whole(number(f, "id"), 0, 0x10FFFF);
      if (id < 0 || g.width < 0 || g.height < 0) continue;
      font->_glyphs[static_cast<char32_t>(id)] = g;
    } else if (tag == "kerning") {
      auto a = whole(number(f, "first"), 0, 0x10FFFF), b = whole(number(f, "second"), 0, 0x10FFFF);
      if (a < 0 || b < 0) continue;
      // The first character fills the high 32 bits and the second the low ones, the same key that
      // kerning() builds; 65 and 86 give 65 * 2^32 + 86.
      font->_kerning[(static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint64_t>(b)] =
          number(f, "amount");
    }
  }
  bool anyPage = false;
  for (auto& p : font->_pages) anyPage = anyPage || p != nullptr;
  if (font->_glyphs.empty() || !anyPage) return nullptr;
  static std::uint64_t lastSerial = 0;
  font->_serial = ++lastSerial;
  if (font->_lineHeight <= 0) font->_lineHeight = font->_base > 0 ? font->_base : 1;
  return font;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t cp) const {
  auto it = _glyphs.find(cp);
  return it == _glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t prev, char32_t cp) const {
  if (_kerning.empty() || prev == 0) return 0;
  auto it = _kerning.find((static_cast<std::uint64_t>(prev) << 32) | cp);
  return it == _kerning.end() ? 0 : it->second;
}

float BitmapFont::advance(char32_t prev, char32_t cp) const {
  const Glyph* g = glyph(cp);
  return (g ? g->xAdvance : 0) + kerning(prev, cp);
}

// Returns a reference, so an index out of range needs a null texture that outlives the call.
const TexturePtr& BitmapFont::page(int index) const {
  static const TexturePtr kNone;
  return index >= 0 && index < static_cast<int>(_pages.size()) ? _pages[index] : kNone;
}

}  // namespace engine
