#include "src/layer/illustration_layer/CatalogueScreens.h"

#include "src/layer/help_layer/MatchingLayer.h"
#include "src/layer/illustration_layer/IllustrationLayer.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/pub/jhsm.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"

void registerCatalogueScreens(ModuleLoader& loader) {
  // The catalogue, opened by the codex building and vx::createIllustrationLayer.
  ScreenModule::add(loader, vx::screens::ILLUSTRATION,
                    [](const ScreenArgs&) { return IllustrationLayer::create(); });
  // The evolution showcase shows itself; the caller adds it to its screen.
  ScreenModule::add(loader, jhsm::kModulePath, [](const ScreenArgs&) { return jhsm::create(); });
  // The recommended line-ups show themselves (the city menu's third right-top entry).
  ScreenModule::add(loader, cityScreens::MATCHING, [](const ScreenArgs& args) {
    return MatchingLayer::create(args.node.get());
  });
}
