/*
 * Wraps a callback in an engine action sequence of a delay followed by a call, run once or
 * repeated for ever, so that the node's own action handling does the timing. The removal helper is
 * the one-shot form with a delay of 0.
 */
#include "src/framework/NodeTimers.h"

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"

namespace framework {

engine::Action* performWithDelay(engine::Node* node, std::function<void()> fn, double delay) {
  if (!node || !fn) return nullptr;
  auto action = engine::Sequence::create(
      {engine::DelayTime::create(delay > 0 ? delay : 0), engine::CallFunc::create(std::move(fn))});
  return node->runAction(action);
}

void removeAfterHandling(engine::Node& node) {
  node.setVisible(false);
  // A weak pointer, so the pending call does not keep the node alive and does nothing if the node
  // is gone by then.
  std::weak_ptr<engine::Node> weak = node.shared_from_this();
  performWithDelay(
      &node, [weak] {
        if (auto gone = weak.lock()) gone->removeFromParent();
      },
      0);
}

engine::Action* schedule(engine::Node* node, std::function<void(engine::Node*)> fn, double interval,
                         int tag) {
  if (!node || !fn) return nullptr;
  auto call = engine::CallFunc::create([node, fn = std::move(fn)] { fn(node); });
  // The delay stands before the call, so the first call comes one interval after the start and not
  // at once.
  auto action = engine::RepeatForever::create(
      engine::Sequence::create({engine::DelayTime::create(interval > 0 ? interval : 0), call}));
  action->setTag(tag);
  return node->runAction(action);
}

}  // namespace framework
