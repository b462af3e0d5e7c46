// BattleUIPvpRobberyLayer: the HUD of the player-against-player fights: the rival's name as the
// caption and the rival's level under it.
#pragma once

#include "engine/platform/JsonFwd.h"
#include "src/battle/hud/BattleUILayer.h"
#include "src/init/GameConstants.h"

class BattleUIPvpRobberyLayer : public BattleUILayer {
 public:
  // `rival`: the rival's record as the server sent it (`name`, `level`).
  static std::shared_ptr<BattleUIPvpRobberyLayer> create(const engine::json::Value& rival,
                                                         BattleType type);

 private:
  BattleUIPvpRobberyLayer() = default;
};
