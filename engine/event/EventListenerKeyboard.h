// EventListenerKeyboard: hears key presses. The only key the game uses is the back key (the
// phone's back button; Escape on the desktop).
#pragma once

#include <functional>
#include <memory>

#include "engine/event/EventListener.h"

namespace engine {

enum class KeyCode { Unknown, Back };

class EventListenerKeyboard : public EventListener {
 public:
  static constexpr const char* kListenerId = "__keyboard";

  static std::shared_ptr<EventListenerKeyboard> create() {
    return std::shared_ptr<EventListenerKeyboard>(new EventListenerKeyboard());
  }

  std::function<void(KeyCode)> onKeyPressed;
  std::function<void(KeyCode)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Type::Keyboard, kListenerId) {}
};

}  // namespace engine
