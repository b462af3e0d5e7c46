/*
 * Builds a HUD with a fixed caption and, by build's default, empty figures.
 */
#include "src/battle/hud/BattleUIEquipCopyLayer.h"

std::shared_ptr<BattleUIEquipCopyLayer> BattleUIEquipCopyLayer::create() {
  auto layer = std::shared_ptr<BattleUIEquipCopyLayer>(new BattleUIEquipCopyLayer());
  layer->build("battleUIEquipCopy", "副本挑战");
  return layer;
}
