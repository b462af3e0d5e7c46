/*
 * Steps the listed nodes and keeps the slot number stored in each node matched to its place in the
 * list, so lookup and removal need no search. Removal only blanks a slot; compaction after the
 * stepping loop closes the gaps and keeps the order.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Node.h"

namespace engine {

bool ActionManager::hasTarget(const Node* target) const {
  // SIZE_MAX, the mark of an unlisted node, fails the bounds check.
  return target->_actionSlot < _targets.size() && _targets[target->_actionSlot] == target;
}

void ActionManager::addTarget(Node* target) {
  if (!target || hasTarget(target)) return;
  target->_actionSlot = _targets.size();
  _targets.push_back(target);
}

void ActionManager::removeTarget(Node* target) {
  if (!target || !hasTarget(target)) return;
  _targets[target->_actionSlot] = nullptr;  // the slot is reclaimed by the next update
  target->_actionSlot = SIZE_MAX;
  _needsCompact = true;
}

std::size_t ActionManager::targetCount() const {
  return std::count_if(_targets.begin(), _targets.end(), [](Node* n) { return n != nullptr; });
}

void ActionManager::update(double dt) {
  ++_frame;
  // Fixed before stepping, so a node added during the loop is first stepped next frame.
  const std::size_t n = _targets.size();
  for (std::size_t i = 0; i < n && i < _targets.size(); ++i) {
    Node* target = _targets[i];
    if (!target || !target->isActive()) continue;
    Node::StepScope stepping(*target);
    target->stepActions(dt, _frame);
  }
  // Only removals and targets whose last action ended change the list.
  if (_needsCompact) compact();
}

void ActionManager::compact() {
  _needsCompact = false;
  std::size_t out = 0;
  for (Node* target : _targets) {
    if (!target) continue;
    // A node that has run another action since its last one ended isn't empty and keeps its place.
    if (target->_actions.empty()) {
      target->_actionSlot = SIZE_MAX;
      continue;
    }
    target->_actionSlot = out;
    _targets[out++] = target;
  }
  _targets.resize(out);
}

}  // namespace engine
