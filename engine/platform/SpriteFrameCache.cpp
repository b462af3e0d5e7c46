/*
 * Fills a name-to-frame map from JSON sheets and hands the frames out as shared pointers. Loading
 * a sheet goes from its normalized path to the stored JSON, then to a texture from the
 * TextureCache, and last to one frame per entry. Parsed sheets are kept apart from the frames, so
 * removing frames does not make a sheet be read again. Frames from different sheets share one set
 * of names, and the last one added under a name wins.
 */
#include "engine/platform/SpriteFrameCache.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "engine/platform/Singleton.h"
#include "engine/platform/TextureCache.h"

namespace engine {

namespace {

// A list of exactly N numbers.
template <std::size_t N>
std::optional<std::array<float, N>> numbers(const json::Value& v) {
  // The length must match exactly: a rect of three or five numbers gives nothing, not a partly
  // filled array.
  if (!v.is_array() || v.size() != N) return std::nullopt;
  std::array<float, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    if (!v[i].is_number()) return std::nullopt;
    out[i] = v[i].get<float>();
  }
  return out;
}

// The frame an entry of a sheet describes; nothing when it is malformed or leaves the texture.
SpriteFramePtr frameOf(const json::Value& entry, const TexturePtr& texture) {
  auto rect = numbers<4>(json::member(entry, "rect"));
  if (!rect) return nullptr;
  auto f = std::make_shared<SpriteFrame>();
  f->texture = texture;
  f->x = (*rect)[0];
  f->y = (*rect)[1];
  f->width = (*rect)[2];
  f->height = (*rect)[3];
  f->rotated = json::getBool(entry, "rotated", false);
  // A rotated frame lies on its side in the texture.
  float w = f->rotated ? f->height : f->width;
  float h = f->rotated ? f->width : f->height;
  // The bounds use the sides as they lie in the texture. A rotated frame of width 30 and height 50
  // at x 100 reaches to 150, so the texture must be at least 150 wide; ending exactly on the edge
  // is allowed.
  if (f->x < 0 || f->y < 0 || f->width <= 0 || f->height <= 0 || f->x + w > texture->width ||
      f->y + h > texture->height) {
    return nullptr;
  }
  // A missing or malformed offset does not reject the frame; it stays centred at 0, 0.
  if (auto off = numbers<2>(json::member(entry, "offset"))) {
    f->offsetX = (*off)[0];
    f->offsetY = (*off)[1];
  }
  auto source = numbers<2>(json::member(entry, "sourceSize"));
  f->originalWidth = source ? (*source)[0] : f->width;
  f->originalHeight = source ? (*source)[1] : f->height;
  return f;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
  return Singleton<SpriteFrameCache>::get([] { return new SpriteFrameCache(); });
}

void SpriteFrameCache::reset() {
  Singleton<SpriteFrameCache>::reset();
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame, std::string_view name) {
  // A null frame is ignored and leaves an existing frame of that name in place, so frames_ holds
  // no null pointers.
  if (!frame) return;
  frames_.insert_or_assign(std::string(name), std::move(frame));
}

std::vector<std::string> SpriteFrameCache::missingSheets() const {
  std::vector<std::string> out;
  for (const auto& [sheet, content] : sheets_) {
    if (content.is_null()) out.push_back(sheet);
  }
  return out;
}

int SpriteFrameCache::addSpriteFramesWithFile(std::string_view sheetPath,
                                              std::string_view texturePath) {
  auto& files = FileUtils::getInstance();
  auto sheetKey = files.normalizePath(sheetPath);
  if (!sheetKey) {
    std::printf("SpriteFrameCache: frame sheet %s not found\n", std::string(sheetPath).c_str());
    return 0;
  }
  auto known = sheets_.find(*sheetKey);
  if (known == sheets_.end()) {
    // Stays null on each failure below and is stored all the same, which keeps a bad sheet from
    // being read and reported again and lets missingSheets() list it.
    json::Value content;  // null: no usable sheet
    if (auto text = files.getStringFromFile(*sheetKey)) {
      auto doc = json::parse(*text);
      if (doc && json::member(*doc, "frames").is_object()) {
        content = std::move(*doc);
      } else {
        std::printf("SpriteFrameCache: %s is no frame sheet\n", sheetKey->c_str());
      }
    } else {
      std::printf("SpriteFrameCache: frame sheet %s not found\n", sheetKey->c_str());
    }
    known = sheets_.emplace(*sheetKey, std::move(content)).first;
  }
  if (known->second.is_null()) return 0;
  const json::Value* doc = &known->second;
  // A path given by the caller is used as it is, not relative to the sheet's folder.
  std::string texKey(texturePath);
  if (texKey.empty()) {
    std::filesystem::path sheet(*sheetKey);
    std::string named = json::getString(*doc, "texture");
    // For a sheet "ui/a.plist", no "texture" entry gives "ui/a.png", while the entry "b.png" gives
    // "ui/b.png".
    texKey = named.empty() ? sheet.replace_extension(".png").generic_string()
                           : (sheet.parent_path() / named).generic_string();
  }
  TexturePtr texture = TextureCache::getInstance().addImage(texKey);
  if (!texture) {
    std::printf("SpriteFrameCache: texture %s of %s not found\n", texKey.c_str(),
                sheetKey->c_str());
    return 0;
  }
  int added = 0;
  for (const auto& [name, entry] : doc->at("frames").items()) {
    SpriteFramePtr f = frameOf(entry, texture);
    if (!f) {
      std::printf("SpriteFrameCache: frame %s of %s skipped\n", name.c_str(), sheetKey->c_str());
      continue;
    }
    // A sprite holding the former frame of this name keeps that object; only later look-ups see
    // the new one. Replaced frames count as added too.
    frames_.insert_or_assign(name, std::move(f));
    ++added;
  }
  return added;
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second;
}

bool SpriteFrameCache::hasSpriteFrame(std::string_view name) const {
  return frames_.find(name) != frames_.end();
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
  auto it = frames_.find(name);
  if (it != frames_.end()) frames_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  // A count of 1 means that the map's own pointer is the last one.
  std::erase_if(frames_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
}

}  // namespace engine
