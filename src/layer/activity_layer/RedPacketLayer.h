// RedPacketLayer: the cumulative recharge tab of the New-Year hub: the tier ladder of
// RechargeLadderPage without bonus rows, under a title image that carries the activity's time.
// A tier's title is rich text; an unreached tier offers the go-to-recharge button.
#pragma once

#include <memory>

#include "src/layer/activity_layer/RechargeLadderPage.h"

class RedPacketLayer : public RechargeLadderPage {
 public:
  static constexpr const char* kTitleImage = "res/activities/redpacket/redpacket_title.png";
  static constexpr const char* kTimeName = "activityTime";

  static std::shared_ptr<RedPacketLayer> create(const ActivityTabParams& params);

 private:
  RedPacketLayer() = default;
  void build(const ActivityTabParams& params);
};
