/*
 * Builds a node with one child, a sprite that turns without end.
 */
#include "src/layer/pub/LoadingCircleLayer.h"

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/Sprite.h"
#include "src/macro/Macro.h"

std::shared_ptr<LoadingCircleLayer> LoadingCircleLayer::create() {
  auto layer = std::make_shared<LoadingCircleLayer>();
  layer->setName("LoadingCircleLayer");
  auto circle = vx::createSprite(kImage);
  circle->setName("loadingCircle");
  // Rotation goes round the anchor, so the centre keeps it spinning in place; the caller positions
  // the layer itself.
  circle->setAnchorPoint({0.5f, 0.5f});
  circle->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, 360)));
  layer->addChild(circle);
  return layer;
}
