// Open TrueType fonts by file, size and style, shared by text measuring and drawing. The system
// font is the packaged CJK font; a font file that cannot be opened falls back to it, so every
// text is measured with a real font and gives the same sizes on every machine. Each font file
// is read into memory once and every face of it reads its glyphs from there, so measuring a
// new text or opening a new size never touches the file system.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

struct FontSpec {
  std::string file;  // asset path of a .ttf/.ttc; "" = the system font
  int size = 20;     // pixels (points at 72 dpi)
  int outline = 0;   // outline width in pixels; a separate face so measuring is unaffected
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontSpec&) const = default;
};

// Hashes every field of a spec, so that a face is found without building a key text.
struct FontSpecHash {
  std::size_t operator()(const FontSpec& spec) const noexcept;
};

class FontCache {
 public:
  static constexpr const char* kSystemFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 512;

  static FontCache& getInstance();
  // Closes every font.
  static void reset();

  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  // The face for a spec (size clamped), or null when not even the system font opens.
  _TTF_Font* font(const FontSpec& spec);

  // An open face with its measured advances and line metrics; null when no font opens. Valid
  // until reset.
  struct Face {
    std::uint64_t serial = 0;  // no other face of this process had it, also across resets
    _TTF_Font* font = nullptr;
    float lineSkip = 0;  // of the open font; 0 when none opened
    float ascent = 0;
    std::unordered_map<char32_t, float> advances;
    std::unordered_map<std::uint64_t, float> kerning;  // by (previous << 32 | current)
  };
  // Found by the spec as given (size clamped); the file is resolved once, when the face opens.
  Face* face(const FontSpec& spec);

  // Horizontal advance of one code point, kerning with the code point before it (0 = none).
  float advance(const FontSpec& spec, char32_t prev, char32_t cp);
  static float advance(Face* face, char32_t prev, char32_t cp);
  // The distance between baselines the font suggests, and its ascent; the spec's size when no
  // font opens.
  float lineSkip(const FontSpec& spec);
  float ascent(const FontSpec& spec);
  static float lineSkip(const Face* face, const FontSpec& spec);
  static float ascent(const Face* face, const FontSpec& spec);

 private:
  FontCache();
  std::string resolveFile(const std::string& file);
  // A face of the file at that size, from the file's content in memory; null when it opens not.
  _TTF_Font* openFont(const std::string& path, int size);

  bool ready_ = false;
  std::unordered_map<FontSpec, std::unique_ptr<Face>, FontSpecHash> faces_;
  std::unordered_map<std::string, std::string> resolved_;
  // Font files by path, read once; empty when unreadable. Outlive the faces made from them.
  std::unordered_map<std::string, std::vector<unsigned char>> files_;
};

}  // namespace engine
