#include "engine/skeleton/SkeletonCache.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/platform/Json.h"

namespace engine {

namespace {

std::string keyOf(std::string_view path, float scale) {
  return std::string(path) + "@" + json::numberText(scale);
}

std::optional<std::string> readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

}  // namespace

SkeletonCache& SkeletonCache::getInstance() {
  static SkeletonCache instance;
  return instance;
}

std::shared_ptr<const SkeletonData> SkeletonCache::load(std::string_view jsonPath,
                                                        std::string_view /*atlasPath*/,
                                                        float scale) {
  std::string key = keyOf(jsonPath, scale);
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;
  std::string path(jsonPath);
  SkeletonData data = SkeletonData::empty(path);
  if (auto text = readText(path)) {
    std::string error;
    if (auto parsed = SkeletonData::parse(*text, scale, error)) {
      data = std::move(*parsed);
      data.setPath(path);
    } else {
      std::printf("skeleton %s: %s\n", path.c_str(), error.c_str());
    }
  } else {
    std::printf("skeleton %s: cannot read the file\n", path.c_str());
  }
  auto shared = std::make_shared<const SkeletonData>(std::move(data));
  entries_.emplace(std::move(key), shared);
  return shared;
}

bool SkeletonCache::contains(std::string_view jsonPath, float scale) const {
  return entries_.find(keyOf(jsonPath, scale)) != entries_.end();
}

void SkeletonCache::remove(std::string_view jsonPath) {
  std::string prefix = std::string(jsonPath) + "@";
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = it->first.starts_with(prefix) ? entries_.erase(it) : std::next(it);
  }
}

void SkeletonCache::reset() {
  entries_.clear();
}

}  // namespace engine
