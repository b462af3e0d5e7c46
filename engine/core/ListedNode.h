// ListedNode: an entry of the engine's per-frame node lists (the action manager's targets, the
// scheduler's per-frame updates). Holds the node's pointer and a weak reference to it taken once,
// so that keeping the node alive through its own step costs one lock, not a copy of the node's
// own weak reference each frame.
#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace engine {

class ListedNode {
 public:
  explicit ListedNode(Node* node) : _node(node), _weak(node->weak_from_this()) {}

  Node* get() const { return _node; }
  void reset() {
    _node = nullptr;
    _weak.reset();
  }

  // Keeps the node alive while the returned pointer lives; null for a node that no shared_ptr
  // owns. A node listed while it was being made is shared later: its reference is taken then.
  std::shared_ptr<Node> keepAlive() {
    std::shared_ptr<Node> keep = _weak.lock();
    if (!keep) {
      _weak = _node->weak_from_this();
      keep = _weak.lock();
    }
    return keep;
  }

 private:
  Node* _node;
  std::weak_ptr<Node> _weak;
};

}  // namespace engine
