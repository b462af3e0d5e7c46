// What the client asked for since the caches were made and could not find: images with neither
// a file nor a stand-in, skeleton descriptors that could not be read, frame sheets that are not
// there. One line each ("image ...", "skeleton ...", "sheet ..."), empty when everything asked
// for is shipped; the checks that walk screens and battles compare it with "".
#pragma once

#include <string>

#include "engine/platform/SpriteFrameCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/skeleton/SkeletonCache.h"

namespace vxtest {

inline std::string unshippedAssets() {
  std::string out;
  for (const auto& path : engine::TextureCache::getInstance().missingImages()) out += "image " + path + "\n";
  for (const auto& path : engine::SkeletonCache::getInstance().unreadable()) out += "skeleton " + path + "\n";
  for (const auto& path : engine::SpriteFrameCache::getInstance().missingSheets()) out += "sheet " + path + "\n";
  return out;
}

}  // namespace vxtest
