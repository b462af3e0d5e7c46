// BattleUIEquipCopyLayer: the HUD of the jade, equipment, saint beast and bounty copies.
#pragma once

#include "src/battle/hud/BattleUILayer.h"

class BattleUIEquipCopyLayer : public BattleUILayer {
 public:
  static std::shared_ptr<BattleUIEquipCopyLayer> create();

 private:
  BattleUIEquipCopyLayer() = default;
};
