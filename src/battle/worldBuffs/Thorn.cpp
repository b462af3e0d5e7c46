/*
 * Loops its animation and joins the living units of both sides, LEFT first, so one doHurt call
 * serves each strike.
 */
#include "src/battle/worldBuffs/Thorn.h"

std::shared_ptr<Thorn> Thorn::create() { return std::shared_ptr<Thorn>(new Thorn()); }

void Thorn::doStart() {
  _skeleton->setAnimation(0, "animation", true);
  startStrikes([this] {
    auto targets = livingOf(BATTLE_SIDE::LEFT);
    for (auto* unit : livingOf(BATTLE_SIDE::RIGHT)) targets.push_back(unit);
    doHurt(&targets);
  });
}

void Thorn::doOver() { stopStrikes(); }

