// ActionManager: the list of nodes that have running actions, stepped once per frame in the
// order the nodes first ran one. The actions themselves live on their node.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void addTarget(Node* target);
  void removeTarget(Node* target);
  bool hasTarget(const Node* target) const;
  // Told by a listed node whose last action ended: the list drops it at the end of the frame
  // (or of the next one, when no frame is being stepped), unless it runs another by then.
  void targetEmptied() { _needsCompact = true; }

  // Steps the actions of every active target by dt.
  void update(double dt);

  // The number of the frame being stepped, or of the last one stepped.
  std::uint64_t frame() const { return _frame; }
  std::size_t targetCount() const;

 private:
  void compact();

  std::vector<Node*> _targets;
  std::uint64_t _frame = 0;
  bool _needsCompact = false;  // a target was removed or lost its last action
};

}  // namespace engine
