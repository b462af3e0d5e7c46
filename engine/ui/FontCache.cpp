/*
 * Opens TrueType faces on demand and keeps them, with the advances and kerning measured from them,
 * until reset. A spec is clamped to the size range and looked up; on a miss its file is resolved,
 * read into memory once and opened at that size, with the system font as the second try. A face
 * that failed to open is kept too, so the same spec is not tried again. Measuring without an open
 * font gives an advance of 0 and the spec's size for the line metrics.
 */
#include "engine/ui/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Singleton.h"

namespace engine {

FontCache& FontCache::getInstance() {
  return Singleton<FontCache>::get([] { return new FontCache(); });
}

void FontCache::reset() {
  Singleton<FontCache>::reset();
}

FontCache::FontCache() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    std::printf("FontCache: TTF_Init failed: %s\n", TTF_GetError());
    return;
  }
  ready_ = true;
}

FontCache::~FontCache() {
  // Runs before the members are destroyed, as the open fonts still read from the buffers in
  // files_.
  for (auto& [key, f] : faces_) {
    if (f->font) TTF_CloseFont(f->font);
  }
  faces_.clear();
  // TTF stays initialised: other holders (a renderer) may still use it.
}

std::string FontCache::resolveFile(const std::string& file) {
  if (file.empty()) return kSystemFontPath;
  auto it = resolved_.find(file);
  if (it != resolved_.end()) return it->second;
  std::string out = kSystemFontPath;
  auto full = FileUtils::getInstance().fullPathForFilename(file);
  if (full && FileUtils::getInstance().isFileExist(file)) out = full->string();
  resolved_.emplace(file, out);
  return out;
}

std::size_t FontSpecHash::operator()(const FontSpec& spec) const noexcept {
  std::size_t h = std::hash<std::string>{}(spec.file);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(spec.size));
  mix(static_cast<std::size_t>(spec.outline));
  // Packs the styles into separate bits: bold with underline gives 1 | 4 = 5.
  mix((spec.bold ? 1u : 0u) | (spec.italic ? 2u : 0u) | (spec.underline ? 4u : 0u));
  return h;
}

FontCache::Face* FontCache::face(const FontSpec& spec) {
  if (!ready_) return nullptr;
  // A size out of range shares the entry of the nearest limit: 600 finds the same face as 512. The
  // second call is in range, so it goes no deeper.
  if (spec.size < kMinSize || spec.size > kMaxSize) {
    FontSpec clamped = spec;
    clamped.size = std::clamp(spec.size, kMinSize, kMaxSize);
    return face(clamped);
  }
  auto it = faces_.find(spec);
  if (it != faces_.end()) return it->second.get();
  static std::uint64_t lastSerial = 0;
  const std::string path = resolveFile(spec.file);
  auto f = std::make_unique<Face>();
  f->serial = ++lastSerial;
  f->font = openFont(path, spec.size);
  if (!f->font && path != kSystemFontPath) {
    std::printf("FontCache: cannot open %s, using the system font\n", path.c_str());
    f->font = openFont(kSystemFontPath, spec.size);
  }
  if (!f->font) {
    std::printf("FontCache: no font for %s: %s\n", path.c_str(), TTF_GetError());
  } else {
    int style = (spec.bold ? TTF_STYLE_BOLD : 0) | (spec.italic ? TTF_STYLE_ITALIC : 0) |
                (spec.underline ? TTF_STYLE_UNDERLINE : 0);
    TTF_SetFontStyle(f->font, style);
    if (spec.outline > 0) TTF_SetFontOutline(f->font, std::min(spec.outline, 16));
    f->lineSkip = static_cast<float>(TTF_FontLineSkip(f->font));
    f->ascent = static_cast<float>(TTF_FontAscent(f->font));
  }
  // The face lies behind a unique_ptr, so this pointer stays good when the map grows and rehashes.
  Face* raw = f.get();
  faces_.emplace(spec, std::move(f));
  return raw;
}

_TTF_Font* FontCache::openFont(const std::string& path, int size) {
  auto it = files_.find(path);
  if (it == files_.end()) {
    std::vector<unsigned char> data;
    // Opened at the end so that tellg gives the file's length. For an unreadable or empty file,
    // data stays empty and is stored as such.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size > 0 && size <= INT_MAX) {
      data.resize(static_cast<std::size_t>(size));
      in.seekg(0);
      if (!in.read(reinterpret_cast<char*>(data.data()), size)) data.clear();
    }
    it = files_.emplace(path, std::move(data)).first;
  }
  const auto& data = it->second;
  if (data.empty()) return nullptr;
  // SDL does not copy this memory, so the vector must stay unchanged while the font is open. The 1
  // passed below makes SDL_ttf free rw together with the font.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
}

_TTF_Font* FontCache::font(const FontSpec& spec) {
  Face* f = face(spec);
  return f ? f->font : nullptr;
}

float FontCache::advance(const FontSpec& spec, char32_t prev, char32_t cp) {
  return advance(face(spec), prev, cp);
}

float FontCache::advance(Face* f, char32_t prev, char32_t cp) {
  if (!f || !f->font) return 0;
  float adv = 0;
  auto it = f->advances.find(cp);
  if (it != f->advances.end()) {
    adv = it->second;
  } else {
    int minx, maxx, miny, maxy, a = 0;
    // A character whose metrics fail counts as 0 wide, and that is cached too.
    if (TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &a) != 0) a = 0;
    adv = static_cast<float>(a);
    f->advances.emplace(cp, adv);
  }
  if (prev == 0) return adv;
  // Kerning is kept apart from the advance, once per pair: an advance of 12 with a kerning of -1
  // gives 11.
  std::uint64_t pair = (static_cast<std::uint64_t>(prev) << 32) | cp;
  auto k = f->kerning.find(pair);
  if (k == f->kerning.end()) {
    float kern = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f->font, prev, cp));
    k = f->kerning.emplace(pair, kern).first;
  }
  return adv + k->second;
}

float FontCache::lineSkip(const FontSpec& spec) {
  return lineSkip(face(spec), spec);
}

float FontCache::ascent(const FontSpec& spec) {
  return ascent(face(spec), spec);
}

float FontCache::lineSkip(const Face* f, const FontSpec& spec) {
  return f && f->font ? f->lineSkip : static_cast<float>(spec.size);
}

float FontCache::ascent(const Face* f, const FontSpec& spec) {
  return f && f->font ? f->ascent : static_cast<float>(spec.size);
}

}  // namespace engine
