// Delayed and repeated calls on a node. Both run as actions of the node: they pause while the
// node is paused or off the running scene and end when the node is cleaned up or destroyed.
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {
class Action;
}

namespace framework {

// Calls `fn` once, `delay` seconds from now. Returns the action (null without a node), which
// the caller may stop.
engine::Action* performWithDelay(engine::Node* node, std::function<void()> fn, double delay);

// Calls `fn` with the node every `interval` seconds (0: every frame) until the action is
// stopped. `tag` (optional) lets the caller stop it by tag.
engine::Action* schedule(engine::Node* node, std::function<void(engine::Node*)> fn, double interval,
                         int tag = engine::Node::kInvalidTag);

// Hides the node at once and removes it from its parent in the next frame, so that a button
// inside it may close it from its own tap.
void removeAfterHandling(engine::Node& node);

}  // namespace framework
