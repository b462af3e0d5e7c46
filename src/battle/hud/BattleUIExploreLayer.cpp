/*
 * Chooses the caption by battle type: MULTICOPY_FIGHT gets the team caption, every other type the
 * stage one.
 */
#include "src/battle/hud/BattleUIExploreLayer.h"

std::shared_ptr<BattleUIExploreLayer> BattleUIExploreLayer::create(BattleType type) {
  auto layer = std::shared_ptr<BattleUIExploreLayer>(new BattleUIExploreLayer());
  layer->build("battleUIExplore", type == BattleType::MULTICOPY_FIGHT ? "组队副本" : "关卡挑战");
  return layer;
}
