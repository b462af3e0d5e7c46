// EventListenerCustom: hears the application events of one name, either bound to a node or at
// a fixed priority.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/event/EventCustom.h"
#include "engine/event/EventListener.h"

namespace engine {

class EventListenerCustom : public EventListener {
 public:
  using Callback = std::function<void(EventCustom&)>;

  static std::shared_ptr<EventListenerCustom> create(std::string name, Callback callback) {
    return std::make_shared<EventListenerCustom>(CreateKey(), std::move(name), std::move(callback));
  }

  EventListenerCustom(CreateKey, std::string name, Callback callback)
      : EventListener(Type::Custom, std::move(name)), _callback(std::move(callback)) {}

 private:
  friend class EventDispatcher;
  Callback _callback;
};

}  // namespace engine
