/*
 * Keeps an optional region, falling back to the node's whole content, and gives it as the
 * children's clip rectangle and hit area while clipping is enabled.
 */
#include "engine/ui/ClippingRectangleNode.h"

namespace engine {

std::shared_ptr<ClippingRectangleNode> ClippingRectangleNode::create() {
  return std::shared_ptr<ClippingRectangleNode>(new ClippingRectangleNode());
}

std::shared_ptr<ClippingRectangleNode> ClippingRectangleNode::create(Rect region) {
  auto n = create();
  n->setClippingRegion(region);
  return n;
}

void ClippingRectangleNode::setClippingRegion(Rect region) {
  _region = region;
  // Measured from the node's origin to the region's far corner: a 100 by 50 region at (10, 5)
  // gives a content size of 110 by 55.
  setContentSize({region.maxX(), region.maxY()});
}

Rect ClippingRectangleNode::getClippingRegion() const {
  return _region ? *_region : Rect{{0, 0}, getContentSize()};
}

std::optional<Rect> ClippingRectangleNode::childClipRect() const {
  if (!_enabled) return std::nullopt;
  return getClippingRegion();
}

bool ClippingRectangleNode::isInsideClip(Vec2 world) const {
  if (!_enabled) return true;
  return getClippingRegion().containsPoint(convertToNodeSpace(world));
}

}  // namespace engine
