/*
 * Hands out one shared program object per pair of normalized file paths. Both look-ups turn their
 * paths into a key through keyOf first, so two spellings with the same normal form meet at one
 * entry. The default program is built with the cache and stays outside the map, so it is not
 * counted among the programs.
 */
#include "engine/platform/ShaderCache.h"

#include <cstdio>
#include <optional>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Singleton.h"

namespace engine {

namespace {

std::optional<std::pair<std::string, std::string>> keyOf(std::string_view vsh,
                                                         std::string_view fsh) {
  auto& files = FileUtils::getInstance();
  auto v = files.normalizePath(vsh);
  auto f = files.normalizePath(fsh);
  if (!v || !f) return std::nullopt;
  return std::pair{*v, *f};
}

}  // namespace

ShaderCache::ShaderCache()
    : default_(std::make_shared<const ShaderProgram>(
          ShaderProgram{.vertexPath = "", .fragmentPath = "", .isDefault = true})) {}

ShaderCache& ShaderCache::getInstance() {
  return Singleton<ShaderCache>::get([] { return new ShaderCache(); });
}

void ShaderCache::reset() {
  Singleton<ShaderCache>::reset();
}

ShaderProgramPtr ShaderCache::getProgram(std::string_view vertexPath,
                                         std::string_view fragmentPath) {
  auto key = keyOf(vertexPath, fragmentPath);
  if (!key) {
    std::printf("ShaderCache: no program for \"%s\" and \"%s\"\n", std::string(vertexPath).c_str(),
                std::string(fragmentPath).c_str());
    return nullptr;
  }
  // operator[] puts a null pointer under a new key, and the test below takes that null as the sign
  // to build the program. Later calls return the same object.
  auto& slot = programs_[*key];
  if (!slot) {
    slot = std::make_shared<const ShaderProgram>(
        ShaderProgram{.vertexPath = key->first, .fragmentPath = key->second, .isDefault = false});
  }
  return slot;
}

bool ShaderCache::hasProgram(std::string_view vertexPath, std::string_view fragmentPath) const {
  auto key = keyOf(vertexPath, fragmentPath);
  // count() adds no entry, so asking here does not create a program.
  return key && programs_.count(*key) > 0;
}

}  // namespace engine
