// Loads skeleton descriptors by path and keeps them, so that every skeleton made from the same
// files at the same scale shares one parsed copy. A missing or malformed descriptor is reported
// once and stands for a skeleton with no animations.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonCache {
 public:
  static SkeletonCache& getInstance();

  // The data of `jsonPath` at `scale`; never null. The atlas may be empty or absent.
  std::shared_ptr<const SkeletonData> load(std::string_view jsonPath, std::string_view atlasPath,
                                           float scale);

  bool contains(std::string_view jsonPath, float scale) const;
  void remove(std::string_view jsonPath);
  void reset();

 private:
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> entries_;
};

}  // namespace engine
