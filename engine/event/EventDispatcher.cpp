/*
 * Keeps one list of listeners per listener id and calls them synchronously. A dispatch counts
 * itself in _depth, works on a copy of the delivery order and asks canHear() just before a
 * listener's turn. Removal only clears _registered; purge() erases the listener when _depth is
 * back to 0, which keeps the raw pointers in the copied orders valid. Sorting is put off as well:
 * add() and unregister() mark a list dirty, and deliveryOrder() sorts it at the next dispatch. For
 * touches, a claim made in the began phase decides who hears the later phases.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/event/EventListenerTouchOneByOne.h"

namespace engine {

EventDispatcher::~EventDispatcher() {
  // Listeners are shared and may outlive the dispatcher; with both flags cleared they can be
  // registered with another one.
  for (auto& [id, list] : _lists)
    for (auto& l : list.all) l->_registered = l->_listed = false;
}

// --- Registration ---

void EventDispatcher::add(const std::shared_ptr<EventListener>& listener, Node* node, int priority,
                          const void* owner) {
  if (listener->_registered) {
    std::printf("EventDispatcher: listener of \"%s\" is already registered\n",
                listener->_id.c_str());
    return;
  }
  listener->_node = node;
  listener->_owner = owner;
  listener->_fixedPriority = priority;
  listener->_registered = true;
  List& list = _lists[listener->_id];
  if (listener->_listed) {
    // Removed and registered again before the sweep: it moves to the end, as a new one.
    std::erase(list.all, listener);
    if (list.removed > 0) --list.removed;
  }
  listener->_listed = true;
  list.all.push_back(listener);
  list.dirty = true;
  if (node) {
    ++list.nodeBound;
    node->_mayHaveListeners = true;
  }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(
    const std::shared_ptr<EventListener>& listener, Node* node) {
  if (!listener) return;
  if (!node) {
    std::printf("EventDispatcher: listener of \"%s\" needs a node; not registered\n",
                listener->_id.c_str());
    return;
  }
  add(listener, node, 0, node);
}

void EventDispatcher::addEventListenerWithFixedPriority(
    const std::shared_ptr<EventListener>& listener, int priority, const void* owner) {
  if (listener) add(listener, nullptr, priority, owner);
}

std::shared_ptr<EventListenerCustom> EventDispatcher::addCustomEventListener(
    std::string name, EventListenerCustom::Callback cb, int priority, const void* owner) {
  auto listener = EventListenerCustom::create(std::move(name), std::move(cb));
  addEventListenerWithFixedPriority(listener, priority, owner);
  return listener;
}

// --- Removal ---

void EventDispatcher::unregister(EventListener& l) {
  // The common step of all removals. It leaves the listener in list.all, so callers can loop over
  // that vector while unregistering, and they call purge() when done.
  if (!l._registered) return;
  l._registered = false;
  // Claims end with the registration; otherwise a listener registered again would go on hearing
  // touches from before its removal.
  if (l._type == EventListener::Type::TouchOneByOne)
    static_cast<EventListenerTouchOneByOne&>(l)._claimed.clear();
  auto it = _lists.find(l._id);
  if (it == _lists.end()) return;
  List& list = it->second;
  list.dirty = true;
  if (l._node) --list.nodeBound;
  // A list is swept once half of it is removed listeners, so one removal costs constant time
  // on average however many listeners share its name.
  if (++list.removed * 2 >= list.all.size() && !list.queued) {
    // With 4 listeners the first removal gives 1 * 2 < 4 and waits; the second gives 2 * 2 >= 4
    // and queues the list.
    list.queued = true;
    _purgeLists.push_back(&list);
  }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener) return;
  unregister(*listener);
  purge();
}

void EventDispatcher::removeEventListeners(
    const std::vector<std::shared_ptr<EventListener>>& listeners) {
  for (const auto& l : listeners)
    if (l) unregister(*l);
  purge();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  if (!node) return;
  for (auto& [id, list] : _lists) {
    // Passes over lists without node-bound listeners, so destroying a node need not walk every
    // listener.
    if (list.nodeBound == 0) continue;
    for (auto& l : list.all)
      if (l->_node == node) unregister(*l);
  }
  purge();
}

void EventDispatcher::removeEventListenersForOwner(const void* owner) {
  if (!owner) return;
  for (auto& [id, list] : _lists)
    for (auto& l : list.all)
      if (l->_owner == owner) unregister(*l);
  purge();
}

void EventDispatcher::removeCustomEventListeners(std::string_view name) {
  auto it = _lists.find(name);
  if (it == _lists.end()) return;
  for (auto& l : it->second.all)
    if (l->_type == EventListener::Type::Custom) unregister(*l);
  purge();
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& [id, list] : _lists)
    for (auto& l : list.all) unregister(*l);
  purge();
}

// Frees removed listeners once no dispatch is running, so a callback never loses its listener
// while it runs.
void EventDispatcher::purge() {
  // A removal inside a callback or a nested dispatch stops here; the outermost dispatch calls
  // again once it has brought _depth to 0.
  if (_depth > 0) return;
  while (!_purgeLists.empty()) {
    // The pointer is still valid: an unordered_map does not move its elements, and no list is ever
    // erased from _lists.
    List& list = *_purgeLists.back();
    _purgeLists.pop_back();
    list.queued = false;
    std::erase_if(list.all, [](const auto& l) {
      if (l->_registered) return false;
      l->_listed = false;
      return true;
    });
    list.removed = 0;
  }
}

std::size_t EventDispatcher::listenerCount(std::string_view id) const {
  auto it = _lists.find(id);
  if (it == _lists.end()) return 0;
  // Removed listeners can stay in the list until a sweep, so its size would count too many.
  return std::count_if(it->second.all.begin(), it->second.all.end(),
                       [](const auto& l) { return l->_registered; });
}

// --- Ordering ---

void EventDispatcher::numberInDrawOrder(Node& node, int& counter) {
  // Relies on the children being sorted by local z-order, since the first loop stops at the first
  // child not below 0. A node with children at -1 and 2 gives the first child 1, itself 2 and the
  // other child 3; higher numbers are nearer the front.
  const auto& children = node.getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    numberInDrawOrder(*children[i], counter);
  node._eventOrder = ++counter;
  for (; i < children.size(); ++i) numberInDrawOrder(*children[i], counter);
}

void EventDispatcher::refreshNodeOrder() {
  Director* d = Director::instanceIfAny();
  // The numbers serve all lists, so the trees are walked once per graph version, not once per
  // list.
  if (!d || d->graphVersion() == _nodeOrderVersion) return;
  _nodeOrderVersion = d->graphVersion();
  int counter = 0;
  if (Scene* scene = d->getRunningScene()) numberInDrawOrder(*scene, counter);
  // Goes on with the same counter after the scene, so these nodes rank in front of the whole
  // scene.
  if (Node* top = d->getNotificationNode()) numberInDrawOrder(*top, counter);
}

// Returns the cached order, rebuilt only when the list is dirty. Fixed priorities 5, -1 and 0 with
// one node-bound listener come out as -1, the node's, 0, 5. The result is a copy, so a callback
// that adds listeners or causes a new sort does not disturb the loop running over it.
std::vector<EventListener*> EventDispatcher::deliveryOrder(std::string_view id) {
  auto it = _lists.find(id);
  if (it == _lists.end()) return {};
  List& list = it->second;
  // Only an order among listeners of different nodes can change with the scene graph; the
  // graph changes in most frames (nodes come and go), so the others are not sorted again.
  if (list.graphDependent) {
    Director* d = Director::instanceIfAny();
    if (d && d->graphVersion() != list.graphVersion) list.dirty = true;
  }
  if (list.dirty) {
    std::vector<EventListener*> below, nodes, above;
    for (auto& l : list.all) {
      if (!l->_registered) continue;
      if (l->_node)
        nodes.push_back(l.get());
      else
        (l->_fixedPriority < 0 ? below : above).push_back(l.get());
    }
    auto byPriority = [](EventListener* a, EventListener* b) {
      return a->_fixedPriority < b->_fixedPriority;
    };
    // The sorts are stable, so equal priorities keep the registration order of list.all.
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    // Comparing with the first node is enough to find a second one. If all share one node,
    // registration order stands and no tree walk is needed.
    list.graphDependent = std::any_of(nodes.begin(), nodes.end(), [&](EventListener* l) {
      return l->_node != nodes.front()->_node;
    });
    if (list.graphDependent) {
      refreshNodeOrder();
      std::stable_sort(nodes.begin(), nodes.end(), [](EventListener* a, EventListener* b) {
        return a->_node->_eventOrder > b->_node->_eventOrder;
      });
      list.graphVersion = _nodeOrderVersion;
    }
    list.ordered = std::move(below);
    list.ordered.insert(list.ordered.end(), nodes.begin(), nodes.end());
    list.ordered.insert(list.ordered.end(), above.begin(), above.end());
    list.dirty = false;
  }
  return list.ordered;
}

bool EventDispatcher::canHear(const EventListener& l) const {
  // Asked at each listener's turn, so a callback that removes, disables or pauses a later listener
  // takes effect within the same dispatch.
  if (!l._registered || !l._enabled) return false;
  return !l._node || l._node->isActive();
}

// --- Custom events ---

void EventDispatcher::dispatchCustomEvent(EventCustom& event) {
  std::vector<EventListener*> order = deliveryOrder(event.getName());
  if (order.empty()) return;
  ++_depth;
  for (EventListener* l : order) {
    // Lists are keyed by id alone, so an event name can equal the id of another kind; the type
    // must be checked before the cast.
    if (!canHear(*l) || l->_type != EventListener::Type::Custom) continue;
    auto* custom = static_cast<EventListenerCustom*>(l);
    if (custom->_callback) custom->_callback(event);
  }
  // Must drop before purge(), which does nothing while _depth is above 0.
  --_depth;
  purge();
}

void EventDispatcher::dispatchCustomEvent(std::string name, json::Value& data) {
  EventCustom event(std::move(name), data);
  dispatchCustomEvent(event);
}

void EventDispatcher::dispatchCustomEvent(std::string name) {
  EventCustom event(std::move(name));
  dispatchCustomEvent(event);
}

// --- Touches ---

void EventDispatcher::touchBegan(int id, Vec2 p) {
  // Stored first, because dispatchTouch() ignores ids it does not find. A second began with the
  // same id starts the record afresh.
  _touches[id] = Touch{.id = id, .location = p, .previousLocation = p, .startLocation = p};
  dispatchTouch(Phase::Began, id, p);
}

void EventDispatcher::touchMoved(int id, Vec2 p) {
  dispatchTouch(Phase::Moved, id, p);
}

void EventDispatcher::touchEnded(int id, Vec2 p) {
  // The dispatch still needs the record, so it is erased only afterwards.
  dispatchTouch(Phase::Ended, id, p);
  _touches.erase(id);
}

void EventDispatcher::touchCancelled(int id, Vec2 p) {
  dispatchTouch(Phase::Cancelled, id, p);
  _touches.erase(id);
}

void EventDispatcher::dispatchTouch(Phase phase, int id, Vec2 p) {
  auto found = _touches.find(id);
  if (found == _touches.end()) return;  // a touch that never began
  // Handlers get this local copy: what they change in it is not stored, and it stays valid if a
  // callback alters _touches.
  Touch touch = found->second;
  if (phase != Phase::Began) {
    // A move from x 10 to 15 gives previousLocation 10 and location 15, so getDelta() is 5 in x.
    touch.previousLocation = touch.location;
    touch.location = p;
    found->second = touch;
  }
  std::vector<EventListener*> order = deliveryOrder(EventListenerTouchOneByOne::kListenerId);
  ++_depth;
  ++_touchDepth;
  for (EventListener* base : order) {
    auto* l = static_cast<EventListenerTouchOneByOne*>(base);
    if (phase == Phase::Began) {
      // Visibility is asked only in this phase; a claimed touch still reaches its listener after
      // the node is hidden.
      if (!canHear(*l) || (l->_node && !l->_node->isVisibleInTree())) continue;
      if (!l->onTouchBegan || !l->onTouchBegan(touch)) continue;
      // onTouchBegan may have removed its own listener. A claim added now would outlast the
      // clearing done in unregister().
      if (!l->_registered) continue;
      l->_claimed.push_back(id);
      if (l->_swallow) break;
      continue;
    }
    auto claim = std::find(l->_claimed.begin(), l->_claimed.end(), id);
    if (claim == l->_claimed.end()) continue;
    bool last = phase == Phase::Ended || phase == Phase::Cancelled;
    // Dropped before the handlers run, since they may clear _claimed, and before canHear(), so a
    // paused listener does not hold on to an id that a later touch may reuse.
    if (last) l->_claimed.erase(claim);
    if (!canHear(*l)) continue;
    if (phase == Phase::Moved && l->onTouchMoved) l->onTouchMoved(touch);
    if (phase == Phase::Ended && l->onTouchEnded) l->onTouchEnded(touch);
    if (phase == Phase::Cancelled && l->onTouchCancelled) l->onTouchCancelled(touch);
    if (l->_swallow) break;
  }
  --_touchDepth;
  --_depth;
  purge();
}

// --- Keys ---

void EventDispatcher::keyPressed(KeyCode key) {
  dispatchKey(key, true);
}

void EventDispatcher::keyReleased(KeyCode key) {
  dispatchKey(key, false);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  std::vector<EventListener*> order = deliveryOrder(EventListenerKeyboard::kListenerId);
  ++_depth;
  // Keys have no claiming or swallowing: the loop goes through all listeners, whatever the earlier
  // ones did.
  for (EventListener* base : order) {
    if (!canHear(*base)) continue;
    auto* l = static_cast<EventListenerKeyboard*>(base);
    auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
    if (fn) fn(key);
  }
  --_depth;
  purge();
}

}  // namespace engine
