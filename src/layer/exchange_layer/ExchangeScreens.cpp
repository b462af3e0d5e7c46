#include "src/layer/exchange_layer/ExchangeScreens.h"

#include "engine/platform/Json.h"
#include "src/layer/exchange_layer/ExGetNewHeroLayer.h"
#include "src/layer/exchange_layer/ExShowEquipRewardPop.h"
#include "src/layer/exchange_layer/ExShowHeroRewardPop.h"
#include "src/layer/exchange_layer/ExchangeHeroLayer.h"
#include "src/layer/exchange_layer/ExchangeLayer.h"
#include "src/layer/guide_layer/GuideSelectHeroLayer.h"
#include "src/macro/ScreenModule.h"

void registerExchangeScreens(ModuleLoader& loader) {
  namespace json = engine::json;
  // The recruitment page, shown by its openers at once; it asks for its countdowns itself.
  ScreenModule::add(loader, ExchangeLayer::kModulePath,
                    [](const ScreenArgs&) { return ExchangeLayer::create(); });
  // The single hero draw page (no screen opens it): data is the "openRecruit?" reply, callback
  // run when the page is cleaned up.
  ScreenModule::add(loader, ExchangeHeroLayer::kModulePath, [](const ScreenArgs& args) {
    return ExchangeHeroLayer::create(args.data, args.callback);
  });
  // The results of a hero draw and of a treasure draw: data is the draw's reply.
  ScreenModule::add(loader, ExShowHeroRewardPop::kModulePath,
                    [](const ScreenArgs& args) { return ExShowHeroRewardPop::create(args.data); });
  ScreenModule::add(loader, ExShowEquipRewardPop::kModulePath,
                    [](const ScreenArgs& args) { return ExShowEquipRewardPop::create(args.data); });
  // The new-hero show adds itself to node: data {id, star}, callback when it is closed.
  ScreenModule::add(loader, ExGetNewHeroLayer::kModulePath, [](const ScreenArgs& args) {
    return ExGetNewHeroLayer::create({.par = args.node.get(),
                                      .id = json::getInteger<int>(args.data, "id"),
                                      .star = json::getInteger<int>(args.data, "star"),
                                      .callBack = args.callback});
  });
  // The starter hero pick presents its hero through the new-hero show.
  GuideSelectHeroLayer::links().showNewHero = [](engine::Node* par, int id, int star,
                                                 std::function<void()> callBack) {
    ExGetNewHeroLayer::create(
        {.par = par, .id = id, .star = star, .callBack = std::move(callBack)});
  };
}
