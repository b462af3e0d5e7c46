#include "src/init/ModuleList.h"

#include "engine/platform/Json.h"
#include "src/layer/activity_layer/ActivityScreens.h"
#include "src/layer/activity_layer/PackTabs.h"
#include "src/layer/activity_layer/RechargeTabs.h"
#include "src/layer/activity_layer/LuckGameTabs.h"
#include "src/layer/activity_layer/LuckGamesScreens.h"
#include "src/layer/activity_layer/TaskPageScreens.h"
#include "src/layer/arena_layer/ArenaSelectHeroLayer.h"
#include "src/layer/camp/WarTipsLayer.h"
#include "src/layer/exchange_layer/ExchangeScreens.h"
#include "src/layer/guide_layer/GuideSelectHeroLayer.h"
#include "src/layer/illustration_layer/CatalogueScreens.h"
#include "src/layer/herolayer/HeroScreens.h"
#include "src/layer/mainCityLayer/HudScreens.h"
#include "src/layer/multiCopy/MultiCopyPrepareLayer.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/layer/selHeroLayer/SelectHeroCopyLayer.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/warehouse_layer/WarehouseScreens.h"
#include "src/layer/timehero_layer/TimeHeroScreens.h"
#include "src/layer/worldboss_layer/WorldBossHatredPop.h"
#include "src/layer/worldboss_layer/WorldBossLayer.h"
#include "src/macro/Openers.h"
#include "src/macro/ReplaceLayer.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"

namespace json = engine::json;

void ModuleList::registerAll(ModuleLoader& loader) {
  // Screens the openers build (src/macro/Openers), one line each; a screen that is not listed
  // yet opens nothing.
  registerHudScreens(loader);
  ScreenModule::add(loader, vx::screens::SOURCE_LACK_POP, [](const ScreenArgs& args) {
    return SourceLackPop::create({.id = json::getInteger<int>(args.data, "id", 1),
                                  .lacking = json::getBool(args.data, "lacking", true)});
  });
  // The adventure chapter map: data {chapter_type, target_instancingid}, callback on cleanup.
  ScreenModule::add(loader, StageChapterLayer::kModulePath, [](const ScreenArgs& args) {
    return StageChapterLayer::create(
        {.callBack = args.callback,
         .chapter_type = json::getString(args.data, "chapter_type"),
         .target_instancingid = json::member(args.data, "target_instancingid"),
         .parent = args.node.get()});
  });
  JumpTargets::registerTarget(JumpId::ADVENTURE_CHAPTERS, [](const ReplaceLayerParams& params) {
    if (auto map =
            vx::createScreen(StageChapterLayer::kModulePath, {.callback = params.callback})) {
      LayerManager::addLayout(map);
    }
  });
  ScreenModule::add(loader, SelectHeroNewLayer::kModulePath, [](const ScreenArgs& args) {
    return SelectHeroNewLayer::createFromRecord(args.data);
  });
  // The copy line-up: {battle_type, instancingid, godBeast_data}.
  ScreenModule::add(loader, SelectHeroCopyLayer::kModulePath, [](const ScreenArgs& args) {
    return SelectHeroCopyLayer::createWithParams(args.data);
  });
  // The world boss page, opened by its jump after "openBossWindown?" answers; the pop-up of a
  // finished boss, which the main city shows too.
  JumpTargets::registerTarget(JumpId::WORLD_BOSS, [](const ReplaceLayerParams& params) {
    engine::Node* over = params.parent ? params.parent : params.fNode;
    WorldBossLayer::createForLayerManager({.par = over ? over->shared_from_this() : nullptr});
  });
  ScreenModule::add(loader, WorldBossHatredPop::kModulePath, [](const ScreenArgs&) {
    auto pop = WorldBossHatredPop::create();
    pop->show();
    return pop;
  });
  ScreenModule::add(loader, vx::screens::GUIDE_SELECT_HERO, [](const ScreenArgs& args) {
    return GuideSelectHeroLayer::create(args.callback);
  });
  // The team-copy room: data is its creation record; null (after a toast) for an unusable copy.
  ScreenModule::add(loader, MultiCopyPrepareLayer::kModulePath, [](const ScreenArgs& args) {
    return MultiCopyPrepareLayer::create(args.data);
  });
  // The hero draft of the wild battlefield: data is the matched rival's record.
  ScreenModule::add(loader, ArenaSelectHeroLayer::kModulePath, [](const ScreenArgs& args) {
    return ArenaSelectHeroLayer::create(args.data);
  });
  // The battle banner: data "boss", "campstart" or "camp"; a non-zero type keeps it until tapped.
  ScreenModule::add(loader, vx::screens::WAR_TIPS, [](const ScreenArgs& args) {
    return WarTipsLayer::create(args.type != 0, json::toText(args.data));
  });
  registerCatalogueScreens(loader);
  registerExchangeScreens(loader);
  registerActivityScreens(loader);
  registerRechargeTabs(loader);
  registerLuckGameTabs(loader);
  registerTaskPages(loader);
  // The owned-hero list and the hero details screen.
  registerHeroScreens(loader);
  registerWarehouseScreens(loader);
  registerTimeHeroScreens(loader);
  registerLuckGames(loader);
  registerPackTabs(loader);
}
