// A world buff's strike on its targets.
#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/Animal.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/worldBuffs/WorldBuff.h"
#include "src/helper/NodeHelper.h"
#include "src/macro/Macro.h"

// Hits the targets in list order, each with its own amount. A null list does nothing, but an empty
// one still shakes the screen once; each PLAYER target adds a shake of its own.
void WorldBuff::doHurt(const std::vector<Animal*>* targets) {
  if (!targets) return;
  BattleEvent::dispatch(EVENT_NAME_SHAKE_SCREEN);
  for (Animal* target : *targets) {
    // The amount is drawn outside the battle's record: it is neither recorded nor replayed.
    const int amount = drawAmount();
    // The amount goes in as negative blood. The hazard is no unit, so the target itself is entered
    // as the attacker.
    target->runActionTip({.blood = -static_cast<double>(amount),
                          ._type = vx::action::type::fashugongji,
                          .crit = false,
                          .attacker = target});
    if (target->getType() == ANIMAL_TYPE::PLAYER) BattleEvent::dispatch(EVENT_NAME_SHAKE_SCREEN);
    target->runAction(engine::Sequence::create(
        {engine::TintTo::create(0.05, {255, 0, 0}), engine::TintTo::create(0, {255, 255, 255})}));
    const float s = target->getFaceDirection() == BATTLE_DIRECTION::LEFT ? 1.f : -1.f;
    // The three moves add up to s - 2s + s = 0, so the jolt ends where it began after 0.15 s; s
    // only chooses the side it starts to.
    target->runAction(engine::Sequence::create({engine::MoveBy::create(0.05, {s * 1, 0}),
                                                engine::MoveBy::create(0.05, {s * -2, 0}),
                                                engine::MoveBy::create(0.05, {s * 1, 0})}));
    // HP is read after the tip above. A fallen unit loses its MP, and for the LEFT side an event
    // named after the hero id reports it too.
    if (target->getHpNow() <= 0) {
      target->setMp(0);
      if (target->getSide() == BATTLE_SIDE::LEFT) {
        BattleEvent::ClearMp clear{.heroid = target->getHeroId(), .standId = target->getStandId()};
        BattleEvent::dispatch(EVENT_NAME_BATTLE_CLEAR_MP(target->getHeroId()), clear);
      }
    }
    auto hit = vx::createSprite("res/tmpbattle/effect/hiteffect004/1.png");
    hit->setName("worldBuffHit");
    hit->setAnchorPoint({0.5f, 0.5f});
    // Offsets the target's own scale: at a scaleY of 0.5 the sprite gets 2. A scale of 0 is taken
    // as 1 to avoid a division by zero, and a mirrored target gets a mirrored sprite, so the two
    // flips cancel.
    const float sy = target->getScaleY() != 0 ? target->getScaleY() : 1;
    hit->setScale(1 / sy);
    if (target->getScaleX() < 0) hit->setScaleX(-hit->getScaleX());
    hit->runAction(engine::Sequence::create(
        {getAnimation("res/tmpbattle/effect/hiteffect004/", 1, 3, 0.02), engine::RemoveSelf::create()}));
    target->addNodeForSlot({.node = hit, .slotName = "midPoint", .zorder = 10});
  }
}
