#include "src/vx/EventBus.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"

namespace vx {

namespace {

engine::EventDispatcher& dispatcher() {
  return engine::Director::getInstance()->getEventDispatcher();
}

// The listeners registered with an owner, so that they can be removed by owner and name.
struct Owned {
  const void* owner;
  std::string name;
  std::weak_ptr<engine::EventListener> listener;
};

// Never destroyed: a node released by a static owner (the screen stack) at exit still removes
// its listeners through it.
std::vector<Owned>& owned() {
  static auto* list = new std::vector<Owned>();
  return *list;
}

void forget(const std::function<bool(const Owned&)>& drop) {
  auto& list = owned();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Owned& o) {
                              auto l = o.listener.lock();
                              return !l || !l->isRegistered() || drop(o);
                            }),
             list.end());
}

void remember(const void* owner, const std::string& name,
              const std::shared_ptr<engine::EventListener>& listener) {
  forget([](const Owned&) { return false; });  // prune the ones already gone
  if (owner) owned().push_back({owner, name, listener});
}

}  // namespace

void addEventListener(EventListenerParams params) {
  if (!params.callback) return;
  std::string name(params.name);
  auto listener =
      dispatcher().addCustomEventListener(name, std::move(params.callback), 1, params.owner);
  remember(params.owner, name, listener);
}

void addEventListenerWithNode(NodeEventListenerParams params) {
  if (!params.node) {
    addEventListener({params.name, std::move(params.callback), params.owner});
    return;
  }
  if (!params.callback) return;
  std::string name(params.name);
  auto listener = engine::EventListenerCustom::create(name, std::move(params.callback));
  dispatcher().addEventListenerWithSceneGraphPriority(listener, params.node);
  remember(params.owner, name, listener);
}

void removeEventListener(std::string_view name) {
  dispatcher().removeCustomEventListeners(name);
  forget([&](const Owned& o) { return o.name == name; });
}

void removeEventListener(std::string_view name, const void* owner) {
  if (!owner) return;
  std::vector<std::shared_ptr<engine::EventListener>> doomed;
  forget([&](const Owned& o) {
    if (o.owner != owner || o.name != name) return false;
    doomed.push_back(o.listener.lock());
    return true;
  });
  for (auto& l : doomed) dispatcher().removeEventListener(l.get());
}

void removeEventListenersOfOwner(const void* owner) {
  if (!owner) return;
  std::vector<std::shared_ptr<engine::EventListener>> doomed;
  forget([&](const Owned& o) {
    if (o.owner != owner) return false;
    doomed.push_back(o.listener.lock());
    return true;
  });
  for (auto& l : doomed) dispatcher().removeEventListener(l.get());
}

void dispatchEvent(std::string_view name) {
  dispatcher().dispatchCustomEvent(std::string(name));
}

void dispatchEvent(std::string_view name, engine::json::Value& data) {
  dispatcher().dispatchCustomEvent(std::string(name), data);
}

void dispatchEvent(std::string_view name, const engine::json::Value& data) {
  engine::json::Value copy = data;
  dispatchEvent(name, copy);
}

}  // namespace vx
