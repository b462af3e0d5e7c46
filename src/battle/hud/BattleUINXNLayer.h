// BattleUINXNLayer: the HUD of a draft-series battle: which battle of the series this is and the
// series' results so far ("胜", "负", "-" for a battle not played yet).
#pragma once

#include "engine/platform/JsonFwd.h"
#include "src/battle/hud/BattleUILayer.h"
#include "src/init/GameConstants.h"

class BattleUINXNLayer : public BattleUILayer {
 public:
  // {playerList, enemyList, winInfo (1 won, 0 lost, -1 not yet), nowCount}.
  static std::shared_ptr<BattleUINXNLayer> create(const engine::json::Value& params,
                                                  BattleType type);

 private:
  BattleUINXNLayer() = default;
};
