// BattleUIExploreLayer: the HUD of stage and team battles: the kind of battle as its caption.
#pragma once

#include "src/battle/hud/BattleUILayer.h"
#include "src/init/GameConstants.h"

class BattleUIExploreLayer : public BattleUILayer {
 public:
  static std::shared_ptr<BattleUIExploreLayer> create(BattleType type = BattleType::PVE);

 private:
  BattleUIExploreLayer() = default;
};
