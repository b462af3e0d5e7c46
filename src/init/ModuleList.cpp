#include "src/init/ModuleList.h"

#include "src/layer/pub/SourceLackPop.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"

namespace json = engine::json;

void ModuleList::registerAll(ModuleLoader& loader) {
  // Screens the openers build (src/macro/Openers), one line each; a screen that is not listed
  // yet opens nothing.
  ScreenModule::add(loader, vx::screens::SOURCE_LACK_POP, [](const ScreenArgs& args) {
    return SourceLackPop::create({.id = json::getInteger<int>(args.data, "id", 1)});
  });
}
