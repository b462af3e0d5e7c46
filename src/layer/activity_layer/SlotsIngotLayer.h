// SlotsIngotLayer: the daily-welfare tab of the diamond slot machine, four digits beside its
// picture; the claim pays diamonds and closes ActivityId 1 (SlotMachineLayer).
#pragma once

#include "src/layer/activity_layer/SlotMachineLayer.h"

class SlotsIngotLayer : public SlotMachineLayer {
 public:
  static std::shared_ptr<SlotsIngotLayer> create(const ActivityTabParams& params);

 private:
  SlotsIngotLayer() : SlotMachineLayer(slots::ingotTwin()) {}
};
