#include "src/layer/activity_layer/ActivityScreens.h"

#include "src/layer/activity_layer/ActivityChongBang.h"
#include "src/layer/activity_layer/ActivityLayer.h"
#include "src/layer/activity_layer/ActivityNewYearLayer.h"
#include "src/layer/activity_layer/ActivityRecLayer.h"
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
}
