/*
 * Each strike draws one living LEFT unit, plays the bolt once and passes that unit to doHurt.
 */
#include "src/battle/worldBuffs/Lightning.h"

std::shared_ptr<Lightning> Lightning::create() { return std::shared_ptr<Lightning>(new Lightning()); }

void Lightning::doStart() {
  startStrikes([this] {
    auto living = livingOf(BATTLE_SIDE::LEFT);
    // drawIndex gives 0 even for an empty list, where there is no element to take.
    if (living.empty()) return;
    std::vector<Animal*> struck{living[static_cast<std::size_t>(drawIndex(static_cast<int>(living.size())))]};
    _skeleton->setAnimation(0, "animation", false);
    doHurt(&struck);
  });
}

void Lightning::doOver() { stopStrikes(); }

