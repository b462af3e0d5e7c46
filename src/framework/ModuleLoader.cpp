/*
 * Keeps two maps by path: factories, and the modules they have made. load answers from the second
 * and falls back to the first, so a factory runs again only after its module has been dropped.
 */
#include "src/framework/ModuleLoader.h"

#include <cstdio>

ModuleLoader& ModuleLoader::getInstance() {
  static ModuleLoader instance;
  return instance;
}

void ModuleLoader::reset() {
  getInstance().loaded_.clear();
}

void ModuleLoader::clear() {
  getInstance().loaded_.clear();
  getInstance().factories_.clear();
}

void ModuleLoader::registerModule(std::string path, Factory factory) {
  // Drops the module made by the earlier factory, so the next load uses the new one; callers still
  // holding the old module keep it alive. The erase comes first because the next line moves `path`
  // away.
  loaded_.erase(path);
  factories_[std::move(path)] = std::move(factory);
}

void ModuleLoader::unregisterModule(std::string_view path) {
  if (auto it = loaded_.find(path); it != loaded_.end()) loaded_.erase(it);
  if (auto it = factories_.find(path); it != factories_.end()) factories_.erase(it);
}

bool ModuleLoader::isRegistered(std::string_view path) const {
  return factories_.find(path) != factories_.end();
}

bool ModuleLoader::isLoaded(std::string_view path) const {
  return loaded_.find(path) != loaded_.end();
}

std::shared_ptr<ModuleClass> ModuleLoader::load(std::string_view path) {
  if (auto it = loaded_.find(path); it != loaded_.end()) return it->second;
  auto factory = factories_.find(path);
  if (factory == factories_.end() || !factory->second) {
    std::printf("requires: no module %.*s\n", static_cast<int>(path.size()), path.data());
    return nullptr;
  }
  auto module = factory->second();
  // A null result is not kept, so a later load calls the factory again.
  if (!module) {
    std::printf("requires: module %.*s gave nothing\n", static_cast<int>(path.size()), path.data());
    return nullptr;
  }
  loaded_.emplace(std::string(path), module);
  return module;
}
