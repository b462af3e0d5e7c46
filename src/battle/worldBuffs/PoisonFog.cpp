/*
 * Loops the fog animation and asks anew at each strike which LEFT units are living, then hurts
 * them together.
 */
#include "src/battle/worldBuffs/PoisonFog.h"

std::shared_ptr<PoisonFog> PoisonFog::create() { return std::shared_ptr<PoisonFog>(new PoisonFog()); }

void PoisonFog::doStart() {
  _skeleton->setAnimation(0, "animation", true);
  startStrikes([this] {
    auto targets = livingOf(BATTLE_SIDE::LEFT);
    doHurt(&targets);
  });
}

void PoisonFog::doOver() { stopStrikes(); }

