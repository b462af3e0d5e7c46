/*
 * Sizes a tab page to its hub's page area over a touch-taking base, and wraps page factories as
 * modules that the registry can build by path.
 */
#include "src/layer/activity_layer/ActivityTab.h"

#include "src/gui/vx/VXSprite.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/macro/TextHelpers.h"

void ActivityTabPage::initTabPage(const ActivityTabParams& params) {
  _hub = params.parentLayer;
  // Without a hub the page falls back to the function-layer size.
  const engine::Size size = _hub ? _hub->tabPageSize() : vx::kFunctionLayerSize;
  setContentSize(size);
  auto base = vx::createFunctionLayer(size);
  base->setAnchorPoint({0, 0});
  addChild(base, -1, "tabBase");
}

void ActivityTabModule::add(ModuleLoader& loader, std::string path, Factory factory) {
  loader.registerModule(std::move(path), [factory = std::move(factory)] {
    return std::make_shared<ActivityTabModule>(factory);
  });
}
