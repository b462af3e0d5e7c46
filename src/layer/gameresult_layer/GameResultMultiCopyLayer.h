// GameResultMultiCopyLayer: the result screen of the team-copy battle, made from the validation
// reply. Its way back leaves the battle's pushed module itself.
#pragma once

#include <memory>

#include "engine/platform/JsonFwd.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"

struct GameResultMultiCopyLayer {
  // `outcome`: the battle's own BATTLE_RESULT, for a reply without `fightResult`.
  static std::shared_ptr<GameResultLayer> create(const engine::json::Value& reply, int outcome);
};
