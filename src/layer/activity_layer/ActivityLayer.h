// ActivityLayer: the daily-welfare hub: level reward, daily check-in, consecutive login, online card flip,
// wish page and the two slot machines, picture tabs above their buttons along the panel's top.
// It redraws its red points on REFRESH_ACTIVITIESTAB_REDPOINT.
#pragma once

#include <memory>

#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/mainCityLayer/CityScreens.h"

class ActivityLayer : public ActivityHub {
 public:
  static constexpr const char* kModulePath = cityScreens::ACTIVITY;
  // The area of a tab page.
  static constexpr engine::Size kTabPageSize{856, 415};

  // Makes the hub and opens tab number `tab` (from 1) of its open rows; it shows itself.
  static std::shared_ptr<ActivityLayer> createWithTab(int tab = 1);

 private:
  ActivityLayer();
  void decorate(engine::Node& panel) override;
};
