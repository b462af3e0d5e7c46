#include "src/vx/EventBus.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/JsonValue.h"

namespace vx {

namespace {

engine::EventDispatcher& dispatcher() {
  return engine::Director::getInstance()->getEventDispatcher();
}

// The listeners registered with an owner, by owner, so that they can be removed by owner and
// name (a listener's name is its listener id). Registering costs constant time (amortized: the
// entries of listeners gone meanwhile are swept once the registry has doubled since the last
// sweep); removing by owner visits only that owner's entries.
using Owned = std::weak_ptr<engine::EventListener>;

bool gone(const Owned& o) {
  auto l = o.lock();
  return !l || !l->isRegistered();
}

struct Registry {
  std::unordered_map<const void*, std::vector<Owned>> byOwner;
  std::size_t size = 0;
  std::size_t sweepAt = 64;

  void sweep() {
    size = 0;
    for (auto it = byOwner.begin(); it != byOwner.end();) {
      std::erase_if(it->second, gone);
      size += it->second.size();
      it = it->second.empty() ? byOwner.erase(it) : std::next(it);
    }
    sweepAt = std::max<std::size_t>(64, 2 * size);
  }

  // Takes the entries of `owner` whose listener `drop` picks (and those already gone) out of
  // the registry, giving the listeners still registered among the picked ones.
  template <class Drop>
  std::vector<std::shared_ptr<engine::EventListener>> take(const void* owner, Drop drop) {
    std::vector<std::shared_ptr<engine::EventListener>> taken;
    auto it = byOwner.find(owner);
    if (it == byOwner.end()) return taken;
    auto& list = it->second;
    std::size_t before = list.size();
    std::erase_if(list, [&](const Owned& o) {
      auto l = o.lock();
      if (!l || !l->isRegistered()) return true;
      if (!drop(*l)) return false;
      taken.push_back(std::move(l));
      return true;
    });
    size -= before - list.size();
    if (list.empty()) byOwner.erase(it);
    return taken;
  }
};

// Never destroyed: a node released by a static owner (the screen stack) at exit still removes
// its listeners through it.
Registry& registry() {
  static auto* r = new Registry();
  return *r;
}

void remember(const void* owner, const std::shared_ptr<engine::EventListener>& listener) {
  if (!owner) return;
  auto& r = registry();
  r.byOwner[owner].push_back(listener);
  if (++r.size >= r.sweepAt) r.sweep();
}

// The events held back by the open batches, each once.
struct HeldEvents {
  int depth = 0;
  std::vector<std::pair<std::string, engine::json::Value>> events;

  // True when the event is held (a batch is open).
  bool hold(std::string_view name, const engine::json::Value& data) {
    if (depth == 0) return false;
    for (const auto& [n, d] : events) {
      if (n == name && d == data) return true;
    }
    events.emplace_back(std::string(name), data);
    return true;
  }
};

HeldEvents& held() {
  static HeldEvents h;
  return h;
}

template <class Drop>
void forget(const void* owner, Drop drop) {
  auto taken = registry().take(owner, drop);
  if (!taken.empty()) dispatcher().removeEventListeners(taken);
}

}  // namespace

void addEventListener(EventListenerParams params) {
  if (!params.callback) return;
  auto listener = dispatcher().addCustomEventListener(std::string(params.name),
                                                      std::move(params.callback), 1, params.owner);
  remember(params.owner, listener);
}

void addEventListenerWithNode(NodeEventListenerParams params) {
  if (!params.node) {
    addEventListener({params.name, std::move(params.callback), params.owner});
    return;
  }
  if (!params.callback) return;
  auto listener =
      engine::EventListenerCustom::create(std::string(params.name), std::move(params.callback));
  dispatcher().addEventListenerWithSceneGraphPriority(listener, params.node);
  remember(params.owner, listener);
}

void removeEventListener(std::string_view name) {
  dispatcher().removeCustomEventListeners(name);
  registry().sweep();
}

void removeEventListener(std::string_view name, const void* owner) {
  if (owner) forget(owner, [&](const engine::EventListener& l) { return l.getListenerId() == name; });
}

void removeEventListenersOfOwner(const void* owner) {
  if (owner) forget(owner, [](const engine::EventListener&) { return true; });
}

std::size_t rememberedListenerCount() { return registry().size; }

void dispatchEvent(std::string_view name) {
  if (held().hold(name, nullptr)) return;
  dispatcher().dispatchCustomEvent(std::string(name));
}

void dispatchEvent(std::string_view name, engine::json::Value& data) {
  dispatcher().dispatchCustomEvent(std::string(name), data);
}

void dispatchEvent(std::string_view name, const engine::json::Value& data) {
  if (held().hold(name, data)) return;
  engine::json::Value copy = data;
  dispatchEvent(name, copy);
}

EventBatch::EventBatch() { ++held().depth; }

EventBatch::~EventBatch() {
  auto& h = held();
  if (--h.depth > 0) return;
  auto events = std::move(h.events);
  h.events.clear();
  for (auto& [name, data] : events) {
    if (data.is_null()) {
      dispatcher().dispatchCustomEvent(name);
    } else {
      dispatchEvent(name, data);
    }
  }
}

}  // namespace vx
