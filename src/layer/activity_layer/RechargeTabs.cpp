/*
 * Hands the module loader four activity tabs, each as a tab id with a lambda that calls the
 * matching page class's static create. The lambdas capture nothing, so they stay usable after
 * registerRechargeTabs returns, and a page comes into being only when its lambda is called with
 * the tab's params.
 */
#include "src/layer/activity_layer/RechargeTabs.h"

#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/FirstRechargeLayer.h"
#include "src/layer/activity_layer/RedPacketLayer.h"
#include "src/layer/activity_layer/SingleRechargeLayer.h"
#include "src/layer/activity_layer/TotalRechargeLayer.h"

void registerRechargeTabs(ModuleLoader& loader) {
  ActivityTabModule::add(loader, activityTabs::FIRST_RECHARGE,
                         [](const ActivityTabParams& p) { return FirstRechargeLayer::create(p); });
  ActivityTabModule::add(loader, activityTabs::TOTAL_RECHARGE,
                         [](const ActivityTabParams& p) { return TotalRechargeLayer::create(p); });
  ActivityTabModule::add(loader, activityTabs::SINGLE_RECHARGE,
                         [](const ActivityTabParams& p) { return SingleRechargeLayer::create(p); });
  ActivityTabModule::add(loader, activityTabs::RED_PACKET,
                         [](const ActivityTabParams& p) { return RedPacketLayer::create(p); });
}
