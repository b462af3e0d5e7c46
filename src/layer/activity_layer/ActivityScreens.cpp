#include "src/layer/activity_layer/ActivityScreens.h"

#include "src/layer/activity_layer/ActivityChongBang.h"
#include "src/layer/activity_layer/ActivityLayer.h"
#include "src/layer/activity_layer/ActivityNewYearLayer.h"
#include "src/layer/activity_layer/ActivityRecLayer.h"
#include "src/layer/activity_layer/CheckInDailyLayer.h"
#include "src/layer/activity_layer/LevelRewardLayer.h"
#include "src/layer/activity_layer/LogInDailyLayer.h"
#include "src/macro/ScreenModule.h"

namespace {

// A hub shows itself once its first page has come; the opener keeps nothing.
template <class Hub>
void addHub(ModuleLoader& loader) {
  ScreenModule::add(loader, Hub::kModulePath, [](const ScreenArgs& args) -> std::shared_ptr<engine::Node> {
    return Hub::createWithTab(args.index);
  });
}

}  // namespace

void registerActivityScreens(ModuleLoader& loader) {
  addHub<ActivityLayer>(loader);
  addHub<ActivityRecLayer>(loader);
  addHub<ActivityNewYearLayer>(loader);
  addHub<ActivityChongBang>(loader);
  // The daily-welfare tabs of level rewards, the daily check-in and the login streak.
  ActivityTabModule::add(loader, activityTabs::LEVEL_REWARD,
                         [](const ActivityTabParams& p) { return LevelRewardLayer::create(p); });
  ActivityTabModule::add(loader, activityTabs::CHECK_IN_DAILY,
                         [](const ActivityTabParams& p) { return CheckInDailyLayer::create(p); });
  ActivityTabModule::add(loader, activityTabs::LOG_IN_DAILY,
                         [](const ActivityTabParams& p) { return LogInDailyLayer::create(p); });
}
