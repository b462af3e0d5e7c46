#include "src/helper/NodeHelper.h"

#include <cmath>
#include <vector>

std::shared_ptr<engine::Animate> getAnimation(const std::string& prefix, int first, int last,
                                              double delay) {
  return engine::Animate::create(engine::Animation::fromFiles(prefix, first, last, delay));
}

std::shared_ptr<engine::Animate> getAnimationBySpriteFrame(const std::string& prefix, int first,
                                                           int last, double delay) {
  return engine::Animate::create(engine::Animation::fromSpriteFrames(prefix, first, last, delay));
}

void setAllChildrenCascadeOpacityEnabled(engine::Node* node) {
  doFuncForAllChild(node, [](engine::Node* n) { n->setCascadeOpacityEnabled(true); });
}

void doFuncForAllChild(engine::Node* node, const std::function<void(engine::Node*)>& fn) {
  if (!node || !fn) return;
  fn(node);
  // A copy of the child list, so that the call may add or remove children.
  std::vector<std::shared_ptr<engine::Node>> children = node->getChildren();
  for (const auto& child : children) doFuncForAllChild(child.get(), fn);
}

float getDistance(engine::Vec2 a, engine::Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Node* getCompositeNodeWithNode(engine::Node* background,
                                       const std::shared_ptr<engine::Node>& node) {
  if (!background || !node) return background;
  engine::Size size = background->getContentSize();
  node->setPosition(size.width / 2, size.height / 2);
  background->addChild(node);
  return background;
}
