// BattleUIWorldBoss: the HUD of the world boss and guild boss battles: the boss's name and the
// damage the player's heroes have dealt so far (every player hit the battle reports).
#pragma once

#include "engine/platform/JsonFwd.h"
#include "src/battle/hud/BattleUILayer.h"

class BattleUIWorldBoss : public BattleUILayer {
 public:
  // `boss`: the boss record (`name`).
  static std::shared_ptr<BattleUIWorldBoss> create(const engine::json::Value& boss);
  double damage() const { return _damage; }

 private:
  BattleUIWorldBoss() = default;
  double _damage = 0;
};
