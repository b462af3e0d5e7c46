#include "src/layer/activity_layer/PackTabs.h"

#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/Chongbang_PM.h"
#include "src/layer/activity_layer/DailyRechargeLayer.h"
#include "src/layer/activity_layer/PowerHelpGift.h"
#include "src/layer/activity_layer/PrivilegeAwardLayer.h"
#include "src/layer/activity_layer/VipDailyRewardLayer.h"

void registerPackTabs(ModuleLoader& loader) {
  ActivityTabModule::add(loader, activityTabs::DAILY_RECHARGE,
                         [](const ActivityTabParams& p) { return DailyRechargeLayer::create(p); });
  ActivityTabModule::add(loader, activityTabs::VIP_DAILY_REWARD,
                         [](const ActivityTabParams& p) { return VipDailyRewardLayer::create(p); });
  ActivityTabModule::add(loader, activityTabs::PRIVILEGE_AWARD,
                         [](const ActivityTabParams& p) { return PrivilegeAwardLayer::create(p); });
  ActivityTabModule::add(loader, activityTabs::CHONGBANG_PM,
                         [](const ActivityTabParams& p) { return Chongbang_PM::create(p); });
  ActivityTabModule::add(loader, activityTabs::POWER_HELP_GIFT,
                         [](const ActivityTabParams& p) { return PowerHelpGift::create(p); });
}
