/*
 * Each sequence here only passes its callback to callLater with its own pause; none of them
 * changes the picture itself.
 */
#include "src/battle/backgrounds/BgNormal.h"

std::shared_ptr<BgNormal> BgNormal::create() { return std::shared_ptr<BgNormal>(new BgNormal()); }


void BgNormal::startGuide(engine::Node*, Callback cb) { callLater(std::move(cb), kGuideTime); }

void BgNormal::startFightNext(engine::Node*, Callback cb) { callLater(std::move(cb), kNextTime); }

void BgNormal::startFightEnd(engine::Node*, Callback cb) { callLater(std::move(cb), kEndTime); }
