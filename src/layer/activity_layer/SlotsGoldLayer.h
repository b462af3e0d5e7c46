// SlotsGoldLayer: the daily-welfare tab of the gold-and-jade slot machine, seven digits; the
// claim pays gold and jade and closes ActivityId 2 (SlotMachineLayer).
#pragma once

#include "src/layer/activity_layer/SlotMachineLayer.h"

class SlotsGoldLayer : public SlotMachineLayer {
 public:
  static std::shared_ptr<SlotsGoldLayer> create(const ActivityTabParams& params);

 private:
  SlotsGoldLayer() : SlotMachineLayer(slots::goldTwin()) {}
};
