// Loads skeleton descriptors by asset path (under the resource root) and keeps them, so that every
// skeleton made from the same files at the same scale shares one parsed copy. Each file is read
// once, whatever scales it is loaded at. A missing, refused or malformed descriptor is reported
// once and stands for a skeleton with no animations.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <set>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonCache {
 public:
  static SkeletonCache& getInstance();
  // Drops the process-wide cache (every entry with it).
  static void reset();

  // The data of `jsonPath` at `scale`; never null. The atlas may be empty or absent.
  std::shared_ptr<const SkeletonData> load(std::string_view jsonPath, std::string_view atlasPath,
                                           float scale);

  bool contains(std::string_view jsonPath, float scale) const;
  // Drops every scale of one descriptor, so that the next load reads the file again.
  void remove(std::string_view jsonPath);
  // The descriptors asked for that could not be read (normal paths), since the cache was made:
  // what a check that every skeleton a screen asks for is shipped reads.
  const std::set<std::string>& unreadable() const { return unreadable_; }

 private:
  SkeletonCache() = default;
  // The text of a descriptor by its normal path, read once; nothing when it could not be read.
  const std::optional<std::string>& text(const std::string& path);

  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> entries_;
  std::map<std::string, std::optional<std::string>, std::less<>> texts_;
  std::set<std::string> unreadable_;
};

}  // namespace engine
