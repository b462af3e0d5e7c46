/*
 * Registers the chance games' factories with the module loader, two as activity tabs that receive
 * the tab's parameters and two as screens. The stone-cutting factory passes on the caller's data
 * and callback, while the Nian beast's ignores its arguments.
 */
#include "src/layer/activity_layer/LuckGamesScreens.h"

#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/LuckyTurnLayer.h"
#include "src/layer/activity_layer/PrayerLayer.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/monsterNian/MonsterNianLayer.h"
#include "src/layer/stone_gambling/StoneGambling.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"

void registerLuckGames(ModuleLoader& loader) {
  ActivityTabModule::add(loader, activityTabs::LUCKY_TURN,
                         [](const ActivityTabParams& p) { return LuckyTurnLayer::create(p); });
  ActivityTabModule::add(loader, activityTabs::PRAYER,
                         [](const ActivityTabParams& p) { return PrayerLayer::create(p); });
  // The return type is written out so that the lambda yields the base Node pointer instead of the
  // page's own type.
  ScreenModule::add(loader, vx::screens::STONE_GAMBLING, [](const ScreenArgs& args) -> std::shared_ptr<engine::Node> {
    return StoneGambling::create(args.data, args.callback);
  });
  // The page shows itself once its data has come.
  ScreenModule::add(loader, cityScreens::MONSTER_NIAN,
                    [](const ScreenArgs&) -> std::shared_ptr<engine::Node> { return MonsterNianLayer::create(); });
}
