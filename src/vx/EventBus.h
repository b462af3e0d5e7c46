// The event bus of the vx library: synchronous, name-keyed events over the engine's dispatcher,
// node-bound listeners first (front-most first), then global ones in registration order. A
// listener may carry its owner, so that a screen's cleanup removes only its own listeners.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/event/EventListenerCustom.h"
#include "engine/platform/JsonFwd.h"

namespace engine {
class Node;
}

namespace vx {

using EventCallback = engine::EventListenerCustom::Callback;

// The name is read during the call only.
struct EventListenerParams {
  std::string_view name;
  EventCallback callback;
  const void* owner = nullptr;  // the screen that registered it
};

struct NodeEventListenerParams {
  std::string_view name;
  EventCallback callback;
  engine::Node* node = nullptr;  // none: a global listener, as addEventListener makes
  const void* owner = nullptr;
};

// A global listener (fixed priority 1).
void addEventListener(EventListenerParams params);
// A listener bound to a node: it hears only while the node is on the running scene and not
// paused, and ends with the node.
void addEventListenerWithNode(NodeEventListenerParams params);

// Every listener of the name, global and node-bound, whoever registered it.
void removeEventListener(std::string_view name);
// Only the listeners of the name that `owner` registered.
void removeEventListener(std::string_view name, const void* owner);
// Every listener `owner` registered (a screen's cleanup).
void removeEventListenersOfOwner(const void* owner);
// Entries the owner registry holds (listeners of an owner, including some already gone).
std::size_t rememberedListenerCount();

// Delivers the event to every current listener before returning. Listeners receive `data`
// itself, so a query event's answer is in it afterwards.
void dispatchEvent(std::string_view name);
void dispatchEvent(std::string_view name, engine::json::Value& data);
// The same with a copy of the data (nothing to answer into).
void dispatchEvent(std::string_view name, const engine::json::Value& data);

// While one lives, the events dispatched without data or with a copy of data are held back and
// each distinct name and data is delivered once, in the order first raised, when the outermost
// batch ends; an event with data to answer into is delivered at once. A reply's whole list is
// applied inside one, so its refreshes and red points run once, after the last entry.
class EventBatch {
 public:
  EventBatch();
  ~EventBatch();
  EventBatch(const EventBatch&) = delete;
  EventBatch& operator=(const EventBatch&) = delete;
};

}  // namespace vx
