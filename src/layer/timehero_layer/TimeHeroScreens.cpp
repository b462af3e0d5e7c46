#include "src/layer/timehero_layer/TimeHeroScreens.h"

#include "engine/platform/Json.h"
#include "src/layer/timehero_layer/TimeHeroActLayer.h"
#include "src/layer/timehero_layer/TimeHeroShowLayer.h"
#include "src/layer/timehero_layer/TimeHeroTurnLayer.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"

void registerTimeHeroScreens(ModuleLoader& loader) {
  // The wheel, built by vx::timeHeroListCallback from the "limitPetList?" reply.
  ScreenModule::add(loader, vx::screens::TIME_HERO_TURN,
                    [](const ScreenArgs& args) { return TimeHeroTurnLayer::create(args.data); });
  // The offer (data: its offer record) and the skill preview (heroId); the caller adds them.
  ScreenModule::add(loader, TimeHeroActLayer::kModulePath,
                    [](const ScreenArgs& args) { return TimeHeroActLayer::create(args.data); });
  ScreenModule::add(loader, TimeHeroShowLayer::kModulePath,
                    [](const ScreenArgs& args) { return TimeHeroShowLayer::create(args.heroId); });
}
