// EventListenerTouchOneByOne: a listener that claims single touches. Began returns true to
// claim the touch; only the claimer then hears moved, ended and cancelled. A swallowing
// listener keeps the touches it claims from listeners behind it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"

namespace engine {

class EventListenerTouchOneByOne : public EventListener {
 public:
  static constexpr const char* kListenerId = "__touch_one_by_one";

  static std::shared_ptr<EventListenerTouchOneByOne> create() {
    return std::make_shared<EventListenerTouchOneByOne>(CreateKey());
  }
  explicit EventListenerTouchOneByOne(CreateKey)
      : EventListener(Type::TouchOneByOne, kListenerId) {}

  std::function<bool(Touch&)> onTouchBegan;
  std::function<void(Touch&)> onTouchMoved;
  std::function<void(Touch&)> onTouchEnded;
  std::function<void(Touch&)> onTouchCancelled;

  // May be switched at any time; it applies from the next touch event.
  void setSwallowTouches(bool on) { _swallow = on; }
  bool isSwallowTouches() const { return _swallow; }

 private:
  friend class EventDispatcher;
  bool _swallow = false;
  std::vector<int> _claimed;  // ids of the touches this listener claimed
};

}  // namespace engine
