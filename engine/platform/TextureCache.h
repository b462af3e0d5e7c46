// Textures by asset path. A real file always wins (decoded to learn its size and pixels); an
// absent file listed in the placeholder manifest gets a stand-in of the listed size; any other
// absent path gives nothing, and the caller makes an empty sprite.
//
// The manifest is placeholders.json at the resource root, followed by every *.json file of the
// placeholders/ folder beside it in name order (a later listing of a path wins):
//   {"images": {"res/ui/a.png": [width, height], "res/ui/ring.png": [width, height, "outline"]}}
// Keys are asset paths as the game writes them (normalised like every path); sizes are whole
// numbers from 1 to 16384; "outline" marks the stand-in of a frame, ring or highlight, drawn as
// its frame only. Entries of another shape are reported and skipped. An image has one size in
// all manifests: a path listed again differently is reported (the later listing still wins).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/Texture.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache& getInstance();
  // Drops every texture and the manifest (read again on next use).
  static void reset();

  static constexpr std::string_view kManifestFile = "placeholders.json";
  static constexpr std::string_view kManifestDir = "placeholders";
  static constexpr int kMaxPlaceholderSide = 16384;

  // The texture of an image path, loaded on first use; null when there is none.
  TexturePtr addImage(std::string_view path);
  // The cached texture only, without loading; null when not cached.
  TexturePtr getTextureForKey(std::string_view path) const;
  bool hasTexture(std::string_view path) const;

  void removeTexture(const TexturePtr& texture);
  void removeTextureForKey(std::string_view path);
  // Drops the textures nothing outside the cache holds any more.
  void removeUnusedTextures();
  void removeAllTextures();
  std::size_t textureCount() const { return textures_.size(); }

  // The size the manifest lists for a path, when it lists it.
  const std::pair<int, int>* placeholderSize(std::string_view path);
  // True when an image can be had for the path: a file under the root or a listed stand-in.
  // Existence checks of images (a fallback when one is missing) go through this.
  bool isImageAvailable(std::string_view path);
  // What the last reading of the manifest skipped: the paths of malformed entries, or the
  // manifest's own name when it is no manifest at all. Empty when all was read (or absent).
  const std::vector<std::string>& skippedManifestEntries();
  // The paths that two manifest listings give different sizes or kinds, in reading order.
  const std::vector<std::string>& conflictingManifestEntries();
  // The paths (normal form) addImage was asked for and found neither a file nor a stand-in for,
  // since the cache was made: what a check that every image a screen asks for is shipped reads.
  // Such a path is looked for once: addImage gives null for it at once afterwards (and printed
  // one line the first time), until the cache is made again.
  const std::set<std::string>& missingImages() const { return missing_; }

 private:
  TextureCache() = default;
  void loadManifest();
  void readManifest(const std::string& file);
  TexturePtr loadFile(const std::string& key);
  TexturePtr makePlaceholder(const std::string& key, std::pair<int, int> size) const;

  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // By the normal form of the path.
  std::unordered_map<std::string, TexturePtr, PathHash, std::equal_to<>> textures_;
  bool manifestLoaded_ = false;
  std::unordered_map<std::string, std::pair<int, int>> manifest_;
  std::set<std::string> outlines_;  // the listed paths marked "outline"
  std::vector<std::string> skipped_;
  std::vector<std::string> conflicts_;
  std::set<std::string> missing_;
};

}  // namespace engine
