// ActivityNewYearLayer: the New-Year hub: the cumulative-recharge red packets and the lucky draw, picture
// tabs down the left of an inner panel, falling snow and a hero idling at the panel's corner. Its cleanup
// removes the REFRESH_GONGXIFACAI listeners its tab page registered (the lucky draw registers
// one globally, with itself as owner).
#pragma once

#include <memory>

#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/mainCityLayer/CityScreens.h"

class ActivityNewYearLayer : public ActivityHub {
 public:
  static constexpr const char* kModulePath = cityScreens::ACTIVITY_NEW_YEAR;

  // Makes the hub and opens tab number `tab` (from 1) of its open rows; it shows itself.
  static std::shared_ptr<ActivityNewYearLayer> createWithTab(int tab = 1);

 private:
  ActivityNewYearLayer();
  void decorate(engine::Node& panel) override;
  void cleanup() override;
  std::vector<std::string> ownTextures() const override;
};
