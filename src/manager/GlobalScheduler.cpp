/*
 * Runs named one-second countdowns as timers on the owner node. Each start gets a fresh id, which
 * tags its timer and is stored under the name, so stopping by name and ending by itself both go
 * through finish. The owner is held weakly: once it is gone, starting does nothing.
 */
#include "src/manager/GlobalScheduler.h"

namespace {

std::string timerTag(std::uint64_t id) {
  return "GlobalScheduler#" + std::to_string(id);
}

}  // namespace

std::shared_ptr<GlobalScheduler> GlobalScheduler::create(
    const std::shared_ptr<engine::Node>& owner) {
  return std::shared_ptr<GlobalScheduler>(new GlobalScheduler(owner));
}

GlobalScheduler::~GlobalScheduler() {
  destroy(true);
  *alive_ = false;
}

void GlobalScheduler::addCallback(const std::string& name, CountdownSpec spec) {
  auto owner = owner_.lock();
  if (!owner) return;
  removeCallback(name);
  const std::uint64_t id = ++nextId_;
  running_[name] = id;

  // The count is shared, so copies of the timer function go on from the same number. With cdTime 3
  // the ticks report 2, 1 and 0; with 0 or less the first tick already ends it.
  auto left = std::make_shared<int>(spec.cdTime);
  std::weak_ptr<bool> alive = alive_;
  owner->schedule(
      [this, alive, name, id, left, spec = std::move(spec)](float) {
        if (alive.expired()) return;
        *left = *left > 1 ? *left - 1 : 0;
        if (*left > 0) {
          if (spec.perCall) spec.perCall(*left);
          return;
        }
        // Ending the countdown drops this timer and what it holds, so the calls are taken out
        // first; it is over before they run, so they may start it again.
        auto perCall = spec.perCall;
        auto endCall = spec.endCall;
        // perCall(0) may destroy this scheduler, so endCall runs only if it still exists.
        auto stillAlive = alive;
        finish(name, id);
        if (perCall) perCall(0);
        if (endCall && !stillAlive.expired()) endCall();
      },
      engine::TimerSpec{.interval = 1, .delay = 1, .tag = timerTag(id)});
}

void GlobalScheduler::finish(const std::string& name, std::uint64_t id) {
  auto it = running_.find(name);
  // A newer countdown under the same name has another id and keeps its entry.
  if (it != running_.end() && it->second == id) running_.erase(it);
  if (auto owner = owner_.lock()) owner->unschedule(timerTag(id));
}

void GlobalScheduler::removeCallback(std::string_view name) {
  auto it = running_.find(name);
  if (it == running_.end()) return;
  finish(it->first, it->second);
}

void GlobalScheduler::destroy(bool) {
  while (!running_.empty()) removeCallback(running_.begin()->first);
}

bool GlobalScheduler::isRunning(std::string_view name) const {
  return running_.find(name) != running_.end();
}
