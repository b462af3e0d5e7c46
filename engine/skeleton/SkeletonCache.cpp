/*
 * Keeps two layers of results: file texts by normal path, and parsed data by path and scale. A
 * load looks for parsed data first, then takes the text, from memory or from disk, and parses it
 * at the wanted scale. Failures are stored as well, as absent text and as empty data, so callers
 * get a usable object each time.
 */
#include "engine/skeleton/SkeletonCache.h"

#include <cstdio>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "engine/platform/Singleton.h"

namespace engine {

namespace {

// Entries are keyed by the normal form of the path, so that "res/spine/008.json" and
// "spine/008.json" share one; a refused path keeps its own text.
std::string normalized(std::string_view path) {
  return FileUtils::getInstance().normalizePath(path).value_or(std::string(path));
}

std::string keyOf(std::string_view path, float scale) {
  return normalized(path) + "@" + json::numberText(scale);
}

// Turns each kind of failure into empty data that still carries the path. The path check comes
// first, so a refused path is reported as such and not as an unreadable file.
SkeletonData read(const std::string& path, const std::optional<std::string>& text, float scale) {
  if (!FileUtils::getInstance().normalizePath(path)) {
    std::printf("skeleton %s: refused, the path leaves the resource root\n", path.c_str());
    return SkeletonData::empty(path);
  }
  if (!text) {
    std::printf("skeleton %s: cannot read the file\n", path.c_str());
    return SkeletonData::empty(path);
  }
  std::string error;
  auto parsed = SkeletonData::parse(*text, scale, error);
  if (!parsed) {
    std::printf("skeleton %s: %s\n", path.c_str(), error.c_str());
    return SkeletonData::empty(path);
  }
  // The parser knows no path; it is set here because later messages about this skeleton print it.
  parsed->setPath(path);
  return std::move(*parsed);
}

}  // namespace

SkeletonCache& SkeletonCache::getInstance() {
  // The constructor is private, so the object is made by a lambda written inside a member.
  return Singleton<SkeletonCache>::get([] { return new SkeletonCache(); });
}

void SkeletonCache::reset() {
  Singleton<SkeletonCache>::reset();
}

std::shared_ptr<const SkeletonData> SkeletonCache::load(std::string_view jsonPath,
                                                        std::string_view /*atlasPath*/,
                                                        float scale) {
  std::string key = keyOf(jsonPath, scale);
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;
  const std::string path(jsonPath);
  auto shared = std::make_shared<const SkeletonData>(read(path, text(path), scale));
  // Empty data is stored too, so asking again for the same path and scale prints nothing more.
  entries_.emplace(std::move(key), shared);
  return shared;
}

const std::optional<std::string>& SkeletonCache::text(const std::string& path) {
  const std::string key = normalized(path);
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  // A map does not move its elements, so the returned reference survives later insertions and ends
  // when remove drops this path.
  const auto& got = texts_.emplace(key, FileUtils::getInstance().getStringFromFile(path)).first->second;
  if (!got) unreadable_.insert(key);
  return got;
}

bool SkeletonCache::contains(std::string_view jsonPath, float scale) const {
  return entries_.find(keyOf(jsonPath, scale)) != entries_.end();
}

void SkeletonCache::remove(std::string_view jsonPath) {
  // Without this the next load would parse the remembered text again.
  texts_.erase(normalized(jsonPath));
  // The "@" closes the path: removing "spine/1" leaves "spine/10" alone. Skeletons already made
  // keep their data through their own shared pointers.
  std::string prefix = normalized(jsonPath) + "@";
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = it->first.starts_with(prefix) ? entries_.erase(it) : std::next(it);
  }
}

}  // namespace engine
