#include "src/layer/exchange_layer/ExchangeScreens.h"

#include "src/layer/exchange_layer/ExShowEquipRewardPop.h"
#include "src/layer/exchange_layer/ExchangeLayer.h"
#include "src/macro/ScreenModule.h"

void registerExchangeScreens(ModuleLoader& loader) {
  // The recruitment page, shown by its openers at once; it asks for its countdowns itself.
  ScreenModule::add(loader, ExchangeLayer::kModulePath,
                    [](const ScreenArgs&) { return ExchangeLayer::create(); });
  // The treasure draw's result: data is the draw's reply.
  ScreenModule::add(loader, ExShowEquipRewardPop::kModulePath,
                    [](const ScreenArgs& args) { return ExShowEquipRewardPop::create(args.data); });
}
