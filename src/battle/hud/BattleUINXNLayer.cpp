/*
 * Turns the winInfo array into a row of result marks, set once at creation; if winInfo is no
 * array, the figures stay empty.
 */
#include "src/battle/hud/BattleUINXNLayer.h"

#include "engine/platform/Json.h"

std::shared_ptr<BattleUINXNLayer> BattleUINXNLayer::create(const engine::json::Value& params,
                                                           BattleType /*type*/) {
  auto layer = std::shared_ptr<BattleUINXNLayer>(new BattleUINXNLayer());
  std::string results;
  const auto& winInfo = engine::json::member(params, "winInfo");
  if (winInfo.is_array()) {
    for (const auto& w : winInfo) {
      // An entry without a number value counts as -1, and every value but 1 and 0 shows as "-":
      // [1, 0, -1] gives "胜 负 -".
      const auto n = engine::json::toNumber(w).value_or(-1);
      if (!results.empty()) results += " ";
      results += n == 1 ? "胜" : n == 0 ? "负" : "-";
    }
  }
  layer->build("battleUINXN",
               "第" + std::to_string(engine::json::getInt(params, "nowCount", 1)) + "场", results);
  return layer;
}
