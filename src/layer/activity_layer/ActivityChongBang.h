// ActivityChongBang: the rank-race hub: the standings and the help gift packs, both fed by "allRank?"; its
// frame shows before the first fetch, so a failed fetch leaves it with no tab page.
#pragma once

#include <memory>

#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/mainCityLayer/CityScreens.h"

class ActivityChongBang : public ActivityHub {
 public:
  static constexpr const char* kModulePath = cityScreens::ACTIVITY_CHONG_BANG;

  // Makes the hub and opens tab number `tab` (from 1) of its open rows; it shows itself.
  static std::shared_ptr<ActivityChongBang> createWithTab(int tab = 1);

 private:
  ActivityChongBang();
  void decorate(engine::Node& panel) override;
  std::vector<std::string> ownTextures() const override;
};
