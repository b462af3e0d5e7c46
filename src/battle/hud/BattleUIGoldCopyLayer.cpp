/*
 * Adds up hit damage and kill money from the gold event and shows the gold they make. The labels
 * are built and refreshed once before the listener is added; after that each event changes the
 * totals and refresh rewrites the figures from gold().
 */
#include "src/battle/hud/BattleUIGoldCopyLayer.h"

#include <cmath>

#include "src/battle/BattleEvent.h"
#include "src/vx/EventBus.h"

std::shared_ptr<BattleUIGoldCopyLayer> BattleUIGoldCopyLayer::create(int /*timeLimit*/,
                                                                     double goldRate, int level,
                                                                     engine::Node* /*battle*/) {
  auto layer = std::shared_ptr<BattleUIGoldCopyLayer>(new BattleUIGoldCopyLayer());
  layer->_rate = goldRate;
  layer->build("battleUIGoldCopy", "金币副本 第" + std::to_string(level) + "关");
  layer->refresh();
  BattleUIGoldCopyLayer* self = layer.get();
  // The callback holds a plain pointer to the layer, so the listener is bound to the layer as its
  // node.
  vx::addEventListenerWithNode(
      {.name = kGoldEvent,
       .callback =
           [self](engine::EventCustom& e) {
             auto* d = BattleEvent::payloadOf<GoldCopyGoldNum>(e);
             if (!d) return;
             if (d->killmoney) self->_killMoney += *d->killmoney;
             if (d->hurt_num) self->_damage += std::max(0.0, *d->hurt_num);
             self->refresh();
           },
       .node = self});
  return layer;
}

long long BattleUIGoldCopyLayer::gold() const {
  // Rounds the whole sum, not each hit: at a rate of 0.1, hits of 15 and 17 give 3, where rounding
  // each would give 2.
  return static_cast<long long>(std::floor(_damage * _rate)) + _killMoney;
}

void BattleUIGoldCopyLayer::refresh() { setFigures("金币：" + std::to_string(gold())); }
