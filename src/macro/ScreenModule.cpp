/*
 * Opens screens by path through the module registry. hasScreen tests only whether a path is
 * registered, while createScreen fetches the module and runs its factory, which can still give
 * null, so callers check the result too.
 */
#include "src/macro/ScreenModule.h"

#include <cstdio>

#include "src/language/LanguageZh.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/macro/Toast.h"

void ScreenModule::add(ModuleLoader& loader, std::string path, Factory factory) {
  // The loader gets a maker, not a module: each run builds a new ScreenModule with its own copy of
  // the factory.
  loader.registerModule(std::move(path), [factory = std::move(factory)] {
    return std::make_shared<ScreenModule>(factory);
  });
}

namespace vx {

bool hasScreen(std::string_view opener, std::string_view path, MissingScreen missing) {
  if (ModuleLoader::getInstance().isRegistered(path)) return true;
  std::printf("%.*s: the screen %.*s is not built yet; nothing opened\n",
              static_cast<int>(opener.size()), opener.data(), static_cast<int>(path.size()),
              path.data());
  if (missing == MissingScreen::Toast) {
    VXTOAST(LANGUAGE_TIPS_WORDS11);
    GuideMarg::getInstance().releaseCompletedGuideLayer();
  }
  return false;
}

std::shared_ptr<engine::Node> createScreen(std::string_view path, const ScreenArgs& args) {
  auto module = requireModule<ScreenModule>(path);
  if (!module) {
    std::printf("screen %.*s: no screen module\n", static_cast<int>(path.size()), path.data());
    return nullptr;
  }
  auto screen = module->create(args);
  if (!screen) {
    std::printf("screen %.*s: create gave nothing\n", static_cast<int>(path.size()), path.data());
  }
  return screen;
}

}  // namespace vx
