/*
 * Places the node, announces it by a battle event, then runs a move followed by a landing callback
 * on the node itself. Without a node nothing happens, and the arrival step does not run either.
 */
#include "src/battle/animals/StraightFlight.h"

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/BattleEvent.h"
#include "src/macro/Macro.h"

namespace animals {

void flyStraight(Animal& caster, StraightFlight flight) {
  if (!flight.node) return;
  engine::Node& node = *flight.node;
  node.setPosition(flight.from);
  BattleEvent::PlayEffect play{.node = flight.node, .zorder = flight.zorder};
  BattleEvent::dispatch(EVENT_NAME_BATTLE_PLAY_EFFECT, play);
  // The node runs the action that holds this callback, so a strong pointer to the node here would
  // make it keep itself alive.
  auto land = [weakNode = std::weak_ptr<engine::Node>(flight.node),
               weakCaster = caster.weak_from_this(), arrive = std::move(flight.arrive)] {
    // Everything the step needs is copied out before the node goes.
    auto self = weakCaster.lock();
    auto then = arrive;
    if (auto n = weakNode.lock()) n->removeFromParent();
    if (self && then) then(static_cast<Animal&>(*self));
  };
  node.runAction(engine::Sequence::create({engine::MoveTo::create(flight.seconds, flight.to),
                                           engine::CallFunc::create(std::move(land))}));
}

}  // namespace animals
