#include "src/layer/herolayer/HeroScreens.h"

#include <memory>

#include "engine/platform/Json.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/layer/herolayer/HeroLayer.h"
#include "src/layer/herolayer/HeroStarupResultPopLayer.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/macro/ScreenModule.h"

namespace json = engine::json;

namespace {

// The details screen's parameters from an opener's record: data {dataNumber, heroId, _type,
// items_data}, list = the heroes to page through, callback = the close callback; heroId of the
// record also counts.
HeroInfoParams heroInfoParams(const ScreenArgs& args) {
  HeroInfoParams params;
  if (auto n = json::toInteger<int>(json::member(args.data, "dataNumber"))) params.dataNumber = n;
  params.heroId = json::member(args.data, "heroId");
  if (json::isEmpty(params.heroId) && args.heroId > 0) params.heroId = args.heroId;
  params._type = json::getString(args.data, "_type");
  params.items_data = json::member(args.data, "items_data");
  if (args.list.is_array() && !args.list.empty()) {
    params.herosData = std::make_shared<engine::json::Value>(args.list);
  }
  params._closeCallback = args.callback;
  return params;
}

}  // namespace

void registerHeroScreens(ModuleLoader& loader) {
  ScreenModule::add(loader, cityScreens::HERO, [](const ScreenArgs&) { return HeroLayer::create(); });
  ScreenModule::add(loader, HeroInfoLayer::kModulePath, [](const ScreenArgs& args) {
    return HeroInfoLayer::create(heroInfoParams(args));
  });
  // The star-up result: data = the result record, node = the details screen.
  ScreenModule::add(loader, HeroStarupResultPopLayer::kModulePath, [](const ScreenArgs& args) {
    return HeroStarupResultPopLayer::create(args.data,
                                            dynamic_cast<HeroInfoLayer*>(args.node.get()));
  });
}
