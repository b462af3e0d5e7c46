#include "src/layer/guide/GuideHold.h"

#include <algorithm>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace {

struct Holder {
  std::weak_ptr<engine::Node> layer;
  GuideHold::Kind kind;
  bool waiting = false;  // hidden and paused by this registry until its turn
  bool wasVisible = true, wasPaused = false;  // what its turn gives back
};

struct State {
  std::vector<Holder> holders;  // in the order they came
  std::function<void(bool)> listener;
  bool told = false;  // the listener was told of a hold and not yet of its end
  engine::ScheduleHandle end;
};

State& state() {
  static State s;
  return s;
}

void prune() {
  std::erase_if(state().holders, [](const Holder& h) {
    auto layer = h.layer.lock();
    return !layer || !layer->isRunning();
  });
}

void wait(Holder& h) {
  auto layer = h.layer.lock();
  if (h.waiting || !layer) return;
  h.waiting = true;
  h.wasVisible = layer->isVisible();
  h.wasPaused = layer->isPaused();
  layer->setVisible(false);
  layer->pause();
}

void show(Holder& h) {
  if (!h.waiting) return;
  h.waiting = false;
  if (auto layer = h.layer.lock()) {
    layer->setVisible(h.wasVisible);
    if (!h.wasPaused) layer->resume();
  }
}

// Whether `h` has to wait beside what is shown: a story shows alone, a pop-up not over a story.
bool mustWait(const Holder& h) {
  for (const auto& other : state().holders) {
    if (&other == &h || other.waiting) continue;
    if (h.kind == GuideHold::Kind::Story || other.kind == GuideHold::Kind::Story) return true;
  }
  return false;
}

// Gives the waiting holders their turn, the first come first.
void takeTurns() {
  for (auto& h : state().holders) {
    if (h.waiting && !mustWait(h)) show(h);
  }
}

void endLater() {
  auto* director = engine::Director::instanceIfAny();
  if (!director) return;
  state().end = director->getScheduler().scheduleGlobal(
      [](float) {
        auto& s = state();
        prune();
        if (!s.holders.empty() || !s.told) return;
        s.told = false;
        if (s.listener) s.listener(false);
      },
      {.interval = 0, .times = 1, .delay = 0, .tag = "guideHoldEnd"});
}

}  // namespace

void GuideHold::holdWhileShown(engine::Node& layer, Kind kind) {
  engine::Node* self = &layer;
  layer.setOnEnterCallback([self, kind] { hold(*self, kind); });
  layer.setOnExitCallback([self] { release(*self); });
}

void GuideHold::hold(engine::Node& layer, Kind kind) {
  auto& s = state();
  prune();
  auto shared = layer.shared_from_this();
  const bool known = std::any_of(s.holders.begin(), s.holders.end(),
                                 [&](const Holder& h) { return h.layer.lock() == shared; });
  if (!known) {
    s.holders.push_back({shared, kind});
    if (mustWait(s.holders.back())) wait(s.holders.back());
  }
  s.end.stop();
  if (!s.told) {
    s.told = true;
    if (s.listener) s.listener(true);
  }
}

void GuideHold::release(engine::Node& layer) {
  auto& s = state();
  auto it = std::find_if(s.holders.begin(), s.holders.end(),
                         [&](const Holder& h) { return h.layer.lock().get() == &layer; });
  if (it != s.holders.end()) {
    show(*it);  // a layer that left while waiting comes back as it was
    s.holders.erase(it);
  }
  prune();
  takeTurns();
  if (s.holders.empty() && s.told) endLater();
}

bool GuideHold::isHeld() {
  prune();
  return !state().holders.empty();
}

void GuideHold::setListener(std::function<void(bool held)> listener) {
  state().listener = std::move(listener);
}

void GuideHold::reset() {
  auto& s = state();
  s.holders.clear();
  s.told = false;
  s.end.stop();
}
