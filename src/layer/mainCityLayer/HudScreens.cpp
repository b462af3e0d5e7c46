/*
 * Adds factories for the settings pop-up and the currency tip to the given loader, so that
 * buildCityScreen can build either one from its path.
 */
#include "src/layer/mainCityLayer/HudScreens.h"

#include "src/common_layer/BoxTipsNode.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/mainCityLayer/SettingLayer.h"
#include "src/macro/ScreenModule.h"

void registerHudScreens(ModuleLoader& loader) {
  ScreenModule::add(loader, cityScreens::SETTING,
                    [](const ScreenArgs&) { return SettingLayer::create(); });
  // args.index: the box position (1 stamina, 2 gold, 3 jade, 4 diamonds).
  ScreenModule::add(loader, cityScreens::BOX_TIPS,
                    [](const ScreenArgs& args) { return BoxTipsNode::create(args.index); });
}
