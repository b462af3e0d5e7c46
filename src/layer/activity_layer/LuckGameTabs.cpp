/*
 * Binds four activity tab keys to the factories of their pages in the module loader. Registering
 * builds no page: each lambda captures nothing and passes the tab's parameters on to the page's
 * create, so a key and its page class meet only in this function.
 */
#include "src/layer/activity_layer/LuckGameTabs.h"

#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/OnlineRewardLayer.h"
#include "src/layer/activity_layer/SlotsGoldLayer.h"
#include "src/layer/activity_layer/SlotsIngotLayer.h"
#include "src/layer/activity_layer/luckyDrawLayer.h"

void registerLuckGameTabs(ModuleLoader& loader) {
  ActivityTabModule::add(loader, activityTabs::SLOTS_GOLD,
                         [](const ActivityTabParams& p) { return SlotsGoldLayer::create(p); });
  ActivityTabModule::add(loader, activityTabs::SLOTS_INGOT,
                         [](const ActivityTabParams& p) { return SlotsIngotLayer::create(p); });
  ActivityTabModule::add(loader, activityTabs::LUCKY_DRAW,
                         [](const ActivityTabParams& p) { return luckyDrawLayer::create(p); });
  ActivityTabModule::add(loader, activityTabs::ONLINE_REWARD,
                         [](const ActivityTabParams& p) { return OnlineRewardLayer::create(p); });
}
