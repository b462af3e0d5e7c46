// ActivityRecLayer: the recharge hub: first recharge (while it is not claimed when the hub opens), VIP
// daily salary, cumulative, single and continuous recharge, privilege packs and the lucky wheel.
#pragma once

#include <memory>

#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/mainCityLayer/CityScreens.h"

class ActivityRecLayer : public ActivityHub {
 public:
  static constexpr const char* kModulePath = cityScreens::ACTIVITY_REC;

  // Makes the hub and opens tab number `tab` (from 1) of its open rows; it shows itself.
  static std::shared_ptr<ActivityRecLayer> createWithTab(int tab = 1);

 private:
  ActivityRecLayer();
  void decorate(engine::Node& panel) override;
  std::vector<std::string> ownTextures() const override;
};
