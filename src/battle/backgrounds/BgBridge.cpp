/*
 * The guide and each next fight ask for the next picture before they hand their callback to
 * callLater; the end of a fight waits without changing the picture.
 */
#include "src/battle/backgrounds/BgBridge.h"

std::shared_ptr<BgBridge> BgBridge::create() { return std::shared_ptr<BgBridge>(new BgBridge()); }


void BgBridge::startGuide(engine::Node*, Callback cb) {
  changeToNext();
  callLater(std::move(cb), kGuideTime);
}

void BgBridge::startFightNext(engine::Node*, const std::vector<engine::Node*>&,
                              const std::vector<engine::Node*>&, Callback cb) {
  changeToNext();
  callLater(std::move(cb), kNextTime);
}

void BgBridge::startFightEnd(engine::Node*, Callback cb) { callLater(std::move(cb), kEndTime); }
