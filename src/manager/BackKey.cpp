/*
 * Offers a released back key to one BackKeyTarget after another until one accepts it. The listener
 * set up by install walks the notification node first, and the running scene only if nothing there
 * took the key.
 */
#include "src/manager/BackKey.h"

#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"

namespace backKey {

namespace {

std::weak_ptr<engine::EventListenerKeyboard>& listener() {
  static std::weak_ptr<engine::EventListenerKeyboard> installed;
  return installed;
}

// Children are kept in drawing order; those of negative z are drawn before their parent.
bool offer(engine::Node& node) {
  // An invisible node keeps the key from its whole subtree.
  if (!node.isVisible()) return false;
  auto children = node.getChildren();  // a handler may change the tree
  std::size_t below = 0;
  while (below < children.size() && children[below]->getLocalZOrder() < 0) ++below;
  // With children at z -1, 0 and 2, `below` is 1 and the order is 2, 0, the node itself, then -1.
  for (std::size_t i = children.size(); i > below; --i) {
    if (offer(*children[i - 1])) return true;
  }
  if (auto* target = dynamic_cast<BackKeyTarget*>(&node); target && target->onBackKey()) {
    return true;
  }
  for (std::size_t i = below; i > 0; --i) {
    if (offer(*children[i - 1])) return true;
  }
  return false;
}

}  // namespace

void install() {
  // The weak pointer expires with the dispatcher that holds the listener, so a new dispatcher gets
  // a listener of its own.
  if (!listener().expired()) return;
  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [](engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    auto* director = engine::Director::getInstance();
    if (auto* overlay = director->getNotificationNode(); overlay && dispatch(*overlay)) return;
    if (auto* scene = director->getRunningScene()) dispatch(*scene);
  };
  engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);
  listener() = keys;
}

bool dispatch(engine::Node& root) {
  return offer(root);
}

}  // namespace backKey
