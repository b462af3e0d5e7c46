/*
 * Reads the rival's record once, while the HUD is built; no listener is added, so later changes to
 * the record do not show here.
 */
#include "src/battle/hud/BattleUIPvpRobberyLayer.h"

#include "engine/platform/Json.h"

std::shared_ptr<BattleUIPvpRobberyLayer> BattleUIPvpRobberyLayer::create(
    const engine::json::Value& rival, BattleType /*type*/) {
  auto layer = std::shared_ptr<BattleUIPvpRobberyLayer>(new BattleUIPvpRobberyLayer());
  layer->build("battleUIPvpRobbery", "对手：" + engine::json::getString(rival, "name"),
               "等级 " + std::to_string(engine::json::getInt(rival, "level")));
  return layer;
}
