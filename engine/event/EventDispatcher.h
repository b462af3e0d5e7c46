// EventDispatcher: delivers touches, keys and custom events to their listeners, synchronously,
// with node-bound listeners in scene-graph order and the others by fixed priority.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventListener.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/Touch.h"

namespace engine {

class Node;

// Order: fixed priorities below 0, then node-bound listeners front-most node first, then fixed
// priorities from 0 up; equal priorities in registration order. A node-bound listener hears
// only while its node is on the running scene and not paused, and a touch reaches it only when
// its node and every ancestor are visible. Listeners added during a dispatch are first called
// by the next one; listeners removed during a dispatch are not called afterwards in it.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher();

  // --- Registration (a listener registers once; a second registration is refused) ---
  void addEventListenerWithSceneGraphPriority(const std::shared_ptr<EventListener>& listener,
                                              Node* node);
  // `owner` (optional) groups listeners for removeEventListenersForOwner.
  void addEventListenerWithFixedPriority(const std::shared_ptr<EventListener>& listener,
                                         int priority, const void* owner = nullptr);
  // A fixed-priority custom listener; returns it for later removal.
  std::shared_ptr<EventListenerCustom> addCustomEventListener(std::string name,
                                                              EventListenerCustom::Callback cb,
                                                              int priority = 1,
                                                              const void* owner = nullptr);

  // --- Removal ---
  void removeEventListener(EventListener* listener);
  // Removes several listeners, with one sweep of their lists at the end.
  void removeEventListeners(const std::vector<std::shared_ptr<EventListener>>& listeners);
  // Every listener bound to the node (called when the node is destroyed).
  void removeEventListenersForTarget(Node* node);
  void removeEventListenersForOwner(const void* owner);
  // Every custom listener of the name, node-bound and fixed alike.
  void removeCustomEventListeners(std::string_view name);
  void removeAllEventListeners();

  // --- Dispatch ---
  void dispatchCustomEvent(EventCustom& event);
  // The listeners receive `data` itself, so they can answer into it.
  void dispatchCustomEvent(std::string name, json::Value& data);
  void dispatchCustomEvent(std::string name);

  // Touches by id at a point in world space.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  // True while a touch is being delivered (inside a touch handler).
  bool isDispatchingTouch() const { return _touchDepth > 0; }

  void keyPressed(KeyCode key);
  void keyReleased(KeyCode key);

  // Registered listeners of a listener id (a custom name or a kind's id).
  std::size_t listenerCount(std::string_view id) const;

 private:
  struct List {
    std::vector<std::shared_ptr<EventListener>> all;  // registration order
    std::vector<EventListener*> ordered;              // delivery order
    bool dirty = true;
    // The order depends on the scene graph: node-bound listeners of at least two nodes.
    bool graphDependent = false;
    std::size_t removed = 0;  // unregistered listeners still in `all`
    bool queued = false;      // waits in _purgeLists
    std::size_t nodeBound = 0;  // registered node-bound listeners
    std::uint64_t graphVersion = 0;  // of the scene graph `ordered` was sorted by
  };
  // Lists found by a name's view, without making a string of it.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  enum class Phase { Began, Moved, Ended, Cancelled };

  void add(const std::shared_ptr<EventListener>& listener, Node* node, int priority,
           const void* owner);
  void unregister(EventListener& listener);
  std::vector<EventListener*> deliveryOrder(std::string_view id);
  void refreshNodeOrder();
  static void numberInDrawOrder(Node& node, int& counter);
  bool canHear(const EventListener& l) const;
  void dispatchTouch(Phase phase, int id, Vec2 location);
  void dispatchKey(KeyCode key, bool pressed);
  void purge();

  std::unordered_map<std::string, List, NameHash, std::equal_to<>> _lists;
  std::unordered_map<int, Touch> _touches;
  int _depth = 0;
  int _touchDepth = 0;
  // Lists to sweep next. A list stays in _lists when it empties, since the same names are
  // listened to again and again (every battle's units) and there are few of them.
  std::vector<List*> _purgeLists;
  std::uint64_t _nodeOrderVersion = UINT64_MAX;
};

}  // namespace engine
