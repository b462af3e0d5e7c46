/*
 * Sums the damage from the same event the gold copy's HUD uses and rewrites the figures after each
 * hit. The labels exist before the listener is added, and the listener is bound to the layer its
 * callback points to.
 */
#include "src/battle/hud/BattleUIWorldBoss.h"

#include <cmath>

#include "engine/platform/Json.h"
#include "src/battle/hud/BattleUIGoldCopyLayer.h"
#include "src/battle/BattleEvent.h"
#include "src/vx/EventBus.h"

std::shared_ptr<BattleUIWorldBoss> BattleUIWorldBoss::create(const engine::json::Value& boss) {
  auto layer = std::shared_ptr<BattleUIWorldBoss>(new BattleUIWorldBoss());
  layer->build("battleUIWorldBoss", engine::json::getString(boss, "name", "BOSS"), "伤害：0");
  BattleUIWorldBoss* self = layer.get();
  vx::addEventListenerWithNode(
      {.name = BattleUIGoldCopyLayer::kGoldEvent,
       .callback =
           [self](engine::EventCustom& e) {
             auto* d = BattleEvent::payloadOf<GoldCopyGoldNum>(e);
             // An event with only killmoney is no hit and changes nothing.
             if (!d || !d->hurt_num) return;
             self->_damage += std::max(0.0, *d->hurt_num);
             // Only the shown number is cut, not the sum: 10.6 twice shows 21.
             self->setFigures("伤害：" + std::to_string(static_cast<long long>(self->_damage)));
           },
       .node = self});
  return layer;
}
