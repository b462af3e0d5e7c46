#include "engine/platform/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "engine/platform/Singleton.h"

namespace engine {

namespace {

// A steady colour per path (FNV-1a), in the middle range so that a caption reads on it.
std::array<std::uint8_t, 4> colourOf(std::string_view path) {
  // The same path gives the same colour in each run. A channel takes seven bits of the hash and
  // adds 64, so it lies between 64 and 191.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : path) {
    h ^= c;
    h *= 16777619u;
  }
  auto channel = [&](int shift) { return static_cast<std::uint8_t>(64 + ((h >> shift) & 127)); };
  return {channel(0), channel(8), channel(16), 255};
}

std::string baseName(const std::string& key) {
  auto slash = key.rfind('/');
  return slash == std::string::npos ? key : key.substr(slash + 1);
}

bool isOutline(const json::Value& v) {
  // The outline form has a third element, as in [64, 32, "outline"]; any other third element makes
  // sizeOf turn the entry down.
  return v.is_array() && v.size() == 3 && v[2].is_string() && v[2].get<std::string>() == "outline";
}

std::optional<std::pair<int, int>> sizeOf(const json::Value& v) {
  if (!v.is_array() || (v.size() != 2 && !isOutline(v)) || !v[0].is_number_integer() ||
      !v[1].is_number_integer()) {
    return std::nullopt;
  }
  // Read as 64 bits so that the range check comes before the narrowing: 4294967297 is turned down
  // here, where a 32-bit int could have made it 1.
  auto w = v[0].get<std::int64_t>();
  auto h = v[1].get<std::int64_t>();
  auto ok = [](std::int64_t n) { return n >= 1 && n <= TextureCache::kMaxPlaceholderSide; };
  if (!ok(w) || !ok(h)) return std::nullopt;
  return std::pair<int, int>{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

TextureCache& TextureCache::getInstance() {
  return Singleton<TextureCache>::get([] { return new TextureCache(); });
}

void TextureCache::reset() {
  Singleton<TextureCache>::reset();
}

void TextureCache::loadManifest() {
  if (manifestLoaded_) return;
  // Set before reading, so that absent or malformed manifests are not looked for again at each
  // later look-up.
  manifestLoaded_ = true;
  readManifest(std::string(kManifestFile));
  // The further manifests of placeholders/, in name order (one per feature, so that features
  // list their images apart).
  std::error_code ec;
  auto dir = FileUtils::getInstance().getResourceRoot() / kManifestDir;
  std::vector<std::string> names;
  // With the error code, a folder that does not exist ends the loop at once instead of throwing.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") {
      names.push_back(it->path().filename().string());
    }
  }
  // Directory order is not specified. Since a later manifest overrides an earlier one, sorting
  // makes the same entry win on every machine.
  std::sort(names.begin(), names.end());
  for (const auto& name : names) readManifest(std::string(kManifestDir) + "/" + name);
}

void TextureCache::readManifest(const std::string& file) {
  auto& files = FileUtils::getInstance();
  auto text = files.getStringFromFile(file);
  // An absent manifest is no error: nothing is printed or added to skipped_.
  if (!text) return;
  auto doc = json::parse(*text);
  if (!doc || !json::member(*doc, "images").is_object()) {
    std::printf("TextureCache: %s has no \"images\" object; no placeholders from it\n",
                file.c_str());
    skipped_.push_back(file);
    return;
  }
  for (const auto& [path, size] : (*doc)["images"].items()) {
    auto key = files.normalizePath(path);
    auto wh = sizeOf(size);
    if (!key || !wh) {
      std::printf("TextureCache: placeholder entry %s %s skipped\n", path.c_str(),
                  size.dump().c_str());
      skipped_.push_back(path);
      continue;
    }
    const bool outline = isOutline(size);
    // Only a repeat that differs in size or outline flag is a conflict. An identical repeat passes
    // silently.
    if (auto it = manifest_.find(*key);
        it != manifest_.end() && (it->second != *wh || outlines_.contains(*key) != outline)) {
      std::printf("TextureCache: %s is listed again at another size in %s\n", path.c_str(),
                  file.c_str());
      conflicts_.push_back(path);
    }
    manifest_[*key] = *wh;
    if (outline)
      outlines_.insert(*key);
    else
      outlines_.erase(*key);
  }
}

const std::pair<int, int>* TextureCache::placeholderSize(std::string_view path) {
  loadManifest();
  auto key = FileUtils::getInstance().normalizePath(path);
  if (!key) return nullptr;
  auto it = manifest_.find(*key);
  // Points into manifest_, whose nodes stay put when others are added, so the pointer holds as
  // long as this entry and the cache do.
  return it == manifest_.end() ? nullptr : &it->second;
}

bool TextureCache::isImageAvailable(std::string_view path) {
  // The file is asked for first, so the manifests are not loaded for an image that exists.
  return FileUtils::getInstance().isFileExist(path) || placeholderSize(path) != nullptr;
}

const std::vector<std::string>& TextureCache::skippedManifestEntries() {
  // The list is filled by loading, so without this call it could be empty merely because no
  // placeholder had been needed yet.
  loadManifest();
  return skipped_;
}

const std::vector<std::string>& TextureCache::conflictingManifestEntries() {
  loadManifest();
  return conflicts_;
}

TexturePtr TextureCache::loadFile(const std::string& key) {
  auto data = FileUtils::getInstance().getDataFromFile(key);
  if (!data) return nullptr;
  // SDL reads straight from this buffer without copying it, so `data` must outlive the decoding.
  // The 1 passed to IMG_Load_RW makes it close `rw`, also when decoding fails.
  SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
  SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!decoded) {
    std::printf("TextureCache: cannot decode %s: %s\n", key.c_str(), IMG_GetError());
    return nullptr;
  }
  // RGBA32 means the bytes lie as R, G, B, A in memory whatever the machine's byte order, which is
  // what Texture::pixels promises.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    std::printf("TextureCache: cannot convert %s: %s\n", key.c_str(), SDL_GetError());
    return nullptr;
  }
  auto tex = std::make_shared<Texture>();
  tex->path = key;
  tex->width = rgba->w;
  tex->height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  tex->pixels.resize(row * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because a surface may pad its rows: at width 3 a row has 12 bytes of
    // pixels, but the pitch may be 16. The texture keeps no padding.
    std::memcpy(tex->pixels.data() + row * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + rgba->pitch * y, row);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return tex;
}

TexturePtr TextureCache::makePlaceholder(const std::string& key, std::pair<int, int> size) const {
  auto tex = std::make_shared<Texture>();
  tex->path = key;
  tex->width = size.first;
  tex->height = size.second;
  tex->placeholder = true;
  tex->outline = outlines_.contains(key);
  tex->colour = colourOf(key);
  tex->caption = baseName(key);
  return tex;
}

TexturePtr TextureCache::addImage(std::string_view path) {
  // A path in normal form finds its texture without a copy of the path.
  if (auto plain = FileUtils::normalFormWithin(path)) {
    if (auto it = textures_.find(*plain); it != textures_.end()) return it->second;
  }
  auto key = FileUtils::getInstance().normalizePath(path);
  if (!key) return nullptr;
  if (auto it = textures_.find(*key); it != textures_.end()) return it->second;
  // A path found missing once is not looked for again (a frame asking for it every frame
  // touches no file), and it is reported once.
  if (missing_.contains(*key)) return nullptr;
  TexturePtr tex = loadFile(*key);
  if (!tex) {
    if (const auto* size = placeholderSize(*key)) tex = makePlaceholder(*key, *size);
  }
  if (tex) {
    textures_[*key] = tex;
  } else {
    std::printf("TextureCache: image not found: %s\n", key->c_str());
    // The removal methods below leave missing_ alone, so this path keeps giving null until reset()
    // drops the cache.
    missing_.insert(*key);
  }
  return tex;
}

TexturePtr TextureCache::getTextureForKey(std::string_view path) const {
  auto key = FileUtils::getInstance().normalizePath(path);
  if (!key) return nullptr;
  auto it = textures_.find(*key);
  return it == textures_.end() ? nullptr : it->second;
}

bool TextureCache::hasTexture(std::string_view path) const {
  return getTextureForKey(path) != nullptr;
}

void TextureCache::removeTexture(const TexturePtr& texture) {
  if (!texture) return;
  auto it = textures_.find(texture->path);
  // Compares the object and not just the path: the key may by now hold a newer texture, which must
  // stay when an old one is handed in.
  if (it != textures_.end() && it->second == texture) textures_.erase(it);
}

void TextureCache::removeTextureForKey(std::string_view path) {
  auto key = FileUtils::getInstance().normalizePath(path);
  if (key) textures_.erase(*key);
}

void TextureCache::removeUnusedTextures() {
  // Sprite frames hold their texture, so one used by a cached frame is kept. Dropping unused
  // frames from SpriteFrameCache first lets their textures go here.
  std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() {
  // A texture still held elsewhere stays alive, but the next addImage for its path makes a second,
  // separate object.
  textures_.clear();
}

}  // namespace engine
