/*
 * Keeps the node tree, runs its enter, exit and cleanup passes, computes placement and displayed
 * look, and steps the actions. A parent owns its children by shared_ptr and they point back with a
 * raw pointer, which has to be cleared when they part. Callbacks and actions may change the lists
 * being walked, so the code walks copies, looks positions up again, or leaves empty action slots
 * to be compacted later. The stepping state is static, shared by all nodes and unlocked, so it
 * needs a single thread. Timers and listeners live in the Director's services.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

namespace {
// Starts at 1, so an _orderOfArrival of 0 means the node was never inserted under a parent.
std::uint64_t nextArrival() {
  static std::uint64_t counter = 0;
  return ++counter;
}

// Does nothing when there is no Director, so a tree can be built or destroyed without one.
void graphChanged() {
  if (Director* d = Director::instanceIfAny()) d->markGraphChanged();
}
}  // namespace

std::shared_ptr<Node> Node::create() {
  return std::make_shared<Node>();
}

Node::~Node() {
  // A child held elsewhere outlives this node, and its raw back pointer would dangle.
  for (auto& child : _children) child->_parent = nullptr;
  for (auto& a : _actions)
    if (a) a->stop();
  _actions.clear();
  // Most nodes never ran an action nor had a timer or a listener: nothing to unregister.
  const bool actionTarget = _actionSlot != SIZE_MAX;
  if (!actionTarget && !_mayHaveTimers && !_mayHaveListeners) return;
  if (Director* d = Director::instanceIfAny()) {
    if (actionTarget) d->getActionManager().removeTarget(this);
    if (_mayHaveTimers) d->getScheduler().unscheduleAllForTarget(this);
    if (_mayHaveListeners) d->getEventDispatcher().removeEventListenersForTarget(this);
  }
}

// --- Hierarchy ---

void Node::addChild(const std::shared_ptr<Node>& child) {
  addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder) {
  if (!child || child.get() == this) return;
  for (Node* p = _parent; p; p = p->_parent)
    if (p == child.get()) return;  // a node cannot hold its own ancestor
  std::shared_ptr<Node> keep = child;
  if (child->_parent) child->removeFromParent(false);
  insertChild(child, localZOrder);
  child->_parent = this;
  // The child may bring paused nodes with it, so an adoption counts like a pause for walks that
  // rely on this counter.
  ++s_pausesAndAdoptions;
  graphChanged();
  // Entering comes last: enter callbacks then find the child linked to its parent and in its final
  // place.
  if (_running) child->onEnter();
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag) {
  if (child) child->setTag(tag);
  addChild(child, localZOrder);
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, std::string name) {
  if (child) child->setName(std::move(name));
  addChild(child, localZOrder);
}

void Node::insertChild(const std::shared_ptr<Node>& child, int z) {
  child->_localZOrder = z;
  child->_orderOfArrival = nextArrival();
  // upper_bound finds the first sibling with a greater z, so equal z keeps insertion order: adding
  // z 1 to {0, 1, 1, 3} inserts at index 3.
  auto pos = std::upper_bound(_children.begin(), _children.end(), z,
                              [](int zz, const auto& c) { return zz < c->_localZOrder; });
  _children.insert(pos, child);
}

std::size_t Node::indexOfChild(const Node* child) const {
  for (std::size_t i = 0; i < _children.size(); ++i)
    if (_children[i].get() == child) return i;
  return SIZE_MAX;
}

void Node::detachChild(std::size_t index, bool cleanup) {
  std::shared_ptr<Node> child = _children[index];  // lives until the end of this call
  // This has to run while the parent links are intact, since it climbs them from the stepping
  // node. The exit and cleanup callbacks below can still reach the parent too; the link is cut
  // only after them.
  holdSteppingNodeWithin(*child);
  if (child->_running) child->onExit();
  if (cleanup) child->cleanup();
  // The callbacks above may have moved things around; find the child again if it moved.
  std::size_t at = index < _children.size() && _children[index] == child ? index
                                                                          : indexOfChild(child.get());
  if (at != SIZE_MAX) _children.erase(_children.begin() + at);
  child->_parent = nullptr;
  graphChanged();
}

void Node::removeChild(Node* child, bool cleanup) {
  std::size_t at = indexOfChild(child);
  if (at != SIZE_MAX) detachChild(at, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
  if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<std::shared_ptr<Node>> old;
  // The list is emptied first, so a removeFromParent() called from a callback finds nothing to
  // erase, and children added by a callback land in the new list and stay.
  old.swap(_children);
  for (auto& child : old) {
    holdSteppingNodeWithin(*child);
    if (child->_running) child->onExit();
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
  }
  graphChanged();
}

void Node::removeFromParent(bool cleanup) {
  if (_parent) _parent->removeChild(this, cleanup);
}

Node* Node::getChildByName(std::string_view name) const {
  for (const auto& c : _children)
    if (c->_name == name) return c.get();
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (const auto& c : _children)
    if (c->_tag == tag) return c.get();
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  if (!_parent) {
    _localZOrder = z;
    return;
  }
  Node* parent = _parent;
  std::size_t at = parent->indexOfChild(this);
  if (at == SIZE_MAX) return;
  // Holds the node while erase drops the parent's reference. The move runs no exit or enter, and
  // insertChild places the node last among equal z.
  std::shared_ptr<Node> self = parent->_children[at];
  parent->_children.erase(parent->_children.begin() + at);
  parent->insertChild(self, z);
  graphChanged();
}

namespace {

// The children lists of the walks in progress: each level's children as they were before the
// call, each kept alive to its turn, on one stack shared by every walk (a walk inside a walk
// stacks its lists above), so that a walk allocates nothing once the stack has grown.
std::vector<std::shared_ptr<Node>>& pendingChildren() {
  static std::vector<std::shared_ptr<Node>> pending;
  return pending;
}

void walk(Node& node, const std::vector<std::shared_ptr<Node>>& children,
          const std::function<void(Node&)>& fn) {
  // Runs before the children are copied, so children that `fn` adds to this very node are visited
  // and those it removes are not.
  fn(node);
  auto& pending = pendingChildren();
  const std::size_t from = pending.size();
  pending.insert(pending.end(), children.begin(), children.end());
  const std::size_t to = pending.size();
  // Goes by index because a deeper walk may reallocate the shared stack. The entry below `to`
  // still holds the child during its turn.
  for (std::size_t i = from; i < to; ++i) {
    Node* child = pending[i].get();
    walk(*child, child->getChildren(), fn);
  }
  // Cuts the stack back to where this level began, leaving the enclosing walk's entries as they
  // were.
  pending.resize(from);
}

}  // namespace

void Node::forSelfAndDescendants(const std::function<void(Node&)>& fn) {
  // The root is kept alive here, every descendant by the pending lists.
  std::shared_ptr<Node> keep = weak_from_this().lock();
  walk(*this, _children, fn);
}

// --- Placement ---

AffineTransform Node::getNodeToParentTransform() const {
  // Most nodes are not rotated: their cosine is 1 and their sine a zero of the sign the
  // library's sine gives for the negated angle, without calling it.
  float c = 1;
  float s = std::signbit(_rotation) ? 0.0f : -0.0f;
  if (_rotation != 0) {
    // Negated because rotation is clockwise: 90 degrees gives c = 0 and s = -1, so with scale 1
    // the x axis (1, 0) turns to (0, -1), pointing down.
    double radians = -_rotation * std::numbers::pi / 180.0;
    c = static_cast<float>(std::cos(radians));
    s = static_cast<float>(std::sin(radians));
  }
  // The anchor is a fraction of the content size. With anchor (0.5, 0.5), size 100x50, scale 2, no
  // rotation and position (200, 100), ax = 50 and ay = 25, so tx = 200 - 100 = 100 and ty = 100 -
  // 50 = 50.
  float ax = _anchor.x * _contentSize.width;
  float ay = _anchor.y * _contentSize.height;
  AffineTransform t{c * _scaleX, s * _scaleX, -s * _scaleY, c * _scaleY, 0, 0};
  // Translate so that the anchor lands on the position.
  t.tx = _position.x - (t.a * ax + t.c * ay);
  t.ty = _position.y - (t.b * ax + t.d * ay);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // The order matters: each step applies the transform so far first, then the next ancestor's.
  // Nothing is cached, so every call climbs to the root.
  for (const Node* p = _parent; p; p = p->_parent) t = t.then(p->getNodeToParentTransform());
  return t;
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
  // A zero scale on this node leaves no inverse; the all-zero transform then turns every point
  // into (0, 0).
  return getNodeToWorldTransform().inverted().apply(worldPoint);
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect({{0, 0}, _contentSize});
}

// --- Look ---

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->_parent)
    if (!n->_visible) return false;
  return true;
}

std::uint8_t Node::getDisplayedOpacity() const {
  // The parent's flag decides, so a parent that does not cascade also cuts off everything above
  // it.
  if (!_parent || !_parent->_cascadeOpacity) return _opacity;
  // Computed in int and rounded down: 128 under a displayed 128 gives 16384 / 255 = 64.
  return static_cast<std::uint8_t>(_opacity * _parent->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
  if (!_parent || !_parent->_cascadeColor) return _color;
  Color3B p = _parent->getDisplayedColor();
  return {static_cast<std::uint8_t>(_color.r * p.r / 255),
          static_cast<std::uint8_t>(_color.g * p.g / 255),
          static_cast<std::uint8_t>(_color.b * p.b / 255)};
}

// --- Life cycle ---

void Node::onEnter() {
  // Set before the children enter, so a child added by one of their callbacks is entered by
  // addChild; the _running test below keeps a child from entering twice.
  _running = true;
  graphChanged();
  std::vector<std::shared_ptr<Node>> children = _children;
  for (auto& c : children)
    if (c->_parent == this && !c->_running) c->onEnter();
  if (_onEnterCb) _onEnterCb();
}

void Node::onExit() {
  // The reverse of onEnter: the callback runs while the whole subtree is still running, and this
  // node's flag falls last. A child that a callback already took out is no longer running and is
  // skipped.
  if (_onExitCb) _onExitCb();
  std::vector<std::shared_ptr<Node>> children = _children;
  for (auto& c : children)
    if (c->_running) c->onExit();
  _running = false;
  graphChanged();
}

void Node::cleanup() {
  if (_onCleanupCb) _onCleanupCb();
  if (!_actions.empty()) stopAllActions();
  unscheduleAllCallbacks();
  std::vector<std::shared_ptr<Node>> children = _children;
  for (auto& c : children) c->cleanup();
}

void Node::pause() {
  if (!_paused) ++s_pausesAndAdoptions;
  _paused = true;
}

void Node::resume() {
  _paused = false;
}

// --- Stepping ---

void Node::StepScope::nest() {
  // holdSteppingNodeWithin watches only the innermost step, so the outer node is held up front, by
  // its existing hold if it has one. Moving that out leaves s_steppingKeep empty for the inner
  // step.
  std::shared_ptr<Node> keep = std::move(s_steppingKeep);
  if (!keep) keep = _outer->weak_from_this().lock();
  s_outerSteppingKeeps.push_back(std::move(keep));
}

void Node::StepScope::unnest() {
  std::shared_ptr<Node> keep = std::move(s_steppingKeep);  // released last, outside the step
  // Each nest() pushed exactly one entry, possibly null, so scopes must end in reverse order. The
  // outer hold is restored before `keep` goes, as its release may destroy a node and run more
  // code.
  if (_outer) {
    s_steppingKeep = std::move(s_outerSteppingKeeps.back());
    s_outerSteppingKeeps.pop_back();
  }
}

void Node::holdSteppingNodeWithin(const Node& root) {
  if (!s_stepping || s_steppingKeep) return;
  // Climbs from the stepping node instead of searching under `root`, so the cost is the node's
  // depth, not the subtree's size.
  for (const Node* n = s_stepping; n; n = n->_parent) {
    if (n == &root) {
      s_steppingKeep = s_stepping->weak_from_this().lock();
      return;
    }
  }
}

// --- Actions ---

Action* Node::runAction(std::shared_ptr<Action> action) {
  if (!action) return nullptr;
  ActionManager& manager = Director::getInstance()->getActionManager();
  // Stamps the current frame so that stepActions passes over the action if this frame's stepping
  // reaches it.
  action->_startFrame = manager.frame();
  Action* raw = action.get();
  _actions.push_back(std::move(action));
  raw->startWithTarget(this);
  manager.addTarget(this);
  return raw;
}

void Node::stepActions(double dt, std::uint64_t frame) {
  _steppingActions = true;
  // Actions added by a step lie beyond `n` and wait. Stopped ones only leave null slots, because
  // compactActions refuses to run while _steppingActions is set, so indices stay valid.
  const std::size_t n = _actions.size();
  for (std::size_t i = 0; i < n && i < _actions.size(); ++i) {
    // A step may pause this node or take it off the scene; the remaining actions stay listed for
    // when it is active again.
    if (!isActive()) break;
    // An action stopped while this node steps is kept in s_steppingRetired until the loop ends,
    // so the raw pointer survives its own step stopping it.
    Action* a = _actions[i].get();
    if (!a || a->_startFrame == frame) continue;
    a->step(dt);
    // The step may have stopped this action itself, leaving its slot null; the check avoids
    // stopping it twice.
    if (i < _actions.size() && _actions[i].get() == a && a->isDone()) {
      std::shared_ptr<Action> k = std::move(_actions[i]);
      _actionHoles = true;
      k->stop();
    }
  }
  _steppingActions = false;
  if (_actionHoles) compactActions();
  // Released after the loop; a release may run code that stops actions again.
  if (!s_steppingRetired.empty()) {
    std::vector<std::shared_ptr<Action>> released = std::move(s_steppingRetired);
    s_steppingRetired.clear();
  }
}

void Node::compactActions() {
  if (_steppingActions || !_actionHoles) return;
  _actionHoles = false;
  std::erase(_actions, nullptr);
  // The action manager drops a target without actions at the end of its frame.
  if (_actions.empty() && _actionSlot != SIZE_MAX) {
    if (Director* d = Director::instanceIfAny()) d->getActionManager().targetEmptied();
  }
}

void Node::dropAction(std::shared_ptr<Action>& slot) {
  // The slot is emptied before stop(), so code run by stop() that searches the list no longer
  // finds this action.
  std::shared_ptr<Action> k = std::move(slot);
  _actionHoles = true;
  k->stop();
  if (_steppingActions) s_steppingRetired.push_back(std::move(k));
}

void Node::stopAction(Action* action) {
  for (auto& a : _actions) {
    if (a.get() == action) {
      dropAction(a);
      break;
    }
  }
  compactActions();
}

void Node::stopActionByTag(int tag) {
  if (Action* a = getActionByTag(tag)) stopAction(a);
}

// Searches again from the start after each stop. A dropped action is out of its slot even during
// stepping, so the loop ends once no match is left.
void Node::stopAllActionsByTag(int tag) {
  if (tag == Action::kInvalidTag) return;
  while (Action* a = getActionByTag(tag)) stopAction(a);
}

void Node::stopAllActions() {
  for (auto& a : _actions) {
    if (a) dropAction(a);
  }
  compactActions();
}

Action* Node::getActionByTag(int tag) const {
  if (tag == Action::kInvalidTag) return nullptr;
  for (const auto& a : _actions)
    if (a && a->getTag() == tag) return a.get();
  return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
  // size() would also count the empty slots left while stepping.
  return std::count_if(_actions.begin(), _actions.end(),
                       [](const auto& a) { return a != nullptr; });
}

// --- Timers ---

void Node::schedule(std::function<void(float)> fn, TimerSpec spec) {
  Director::getInstance()->getScheduler().schedule(this, std::move(fn), std::move(spec));
}

void Node::scheduleOnce(std::function<void(float)> fn, double delay, std::string tag) {
  schedule(std::move(fn), {.interval = 0, .times = 1, .delay = delay, .tag = std::move(tag)});
}

void Node::unschedule(std::string_view tag) {
  if (Director* d = Director::instanceIfAny()) d->getScheduler().unschedule(this, tag);
}

void Node::unscheduleAllCallbacks() {
  // The flag may stay true after the last timer ends, but must be true while one exists: the
  // destructor relies on it too, and a missed timer would keep a pointer to a dead node.
  if (!_mayHaveTimers) return;
  if (Director* d = Director::instanceIfAny()) d->getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(std::string_view tag) const {
  Director* d = Director::instanceIfAny();
  return d && d->getScheduler().isScheduled(this, tag);
}

void Node::scheduleUpdate() {
  Director::getInstance()->getScheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
  if (Director* d = Director::instanceIfAny()) d->getScheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

}  // namespace engine
