/*
 * The guide enters the first picture if needed, and both sequences leave their callback to
 * callLater.
 */
#include "src/battle/backgrounds/BgShip.h"

std::shared_ptr<BgShip> BgShip::create() { return std::shared_ptr<BgShip>(new BgShip()); }


void BgShip::startGuide(engine::Node*, Callback cb) {
  // A guide started at a later step keeps the current picture.
  if (_curStep == 0) changeToNext();
  callLater(std::move(cb), kGuideTime);
}

void BgShip::startFightEnd(engine::Node*, Callback cb) { callLater(std::move(cb), kEndTime); }
