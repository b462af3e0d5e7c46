/*
 * Keeps timers and per-frame node updates in two vectors and runs both from update(), once per
 * frame. Stopping an entry only marks it dead; compact() erases the marked ones, but not while
 * update() is running, so a callback can add or stop entries without disturbing the loop that
 * called it. Global timers share the vector with node timers and are told apart by their null
 * target.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <optional>

#include "engine/core/Node.h"

namespace engine {

ScheduleHandle& ScheduleHandle::operator=(ScheduleHandle&& o) noexcept {
  if (this != &o) {
    // Ends the entry held so far; overwriting the weak pointer alone would leave that entry
    // running with no handle to stop it.
    stop();
    _entry = std::move(o._entry);
  }
  return *this;
}

void ScheduleHandle::stop() {
  // The scheduler owns the entry, so the handle can only mark it. Once compact() has erased it,
  // lock() gives null and nothing happens.
  if (auto e = _entry.lock()) e->dead = true;
  _entry.reset();
}

bool ScheduleHandle::active() const {
  auto e = _entry.lock();
  return e && !e->dead;
}

void Scheduler::add(std::shared_ptr<TimerEntry> entry) {
  // With interval 0.5 and delay -1 the first call comes after 0.5 seconds.
  if (entry->spec.delay < 0) entry->spec.delay = entry->spec.interval;
  if (entry->spec.interval < 0) entry->spec.interval = 0;
  _timers.push_back(std::move(entry));
}

void Scheduler::schedule(Node* target, std::function<void(float)> fn, TimerSpec spec) {
  if (!target || !fn) return;
  if (!spec.tag.empty()) unschedule(target, spec.tag);
  target->_mayHaveTimers = true;
  auto e = std::make_shared<TimerEntry>();
  e->target = target;
  e->fn = std::move(fn);
  e->spec = std::move(spec);
  add(std::move(e));
}

void Scheduler::unschedule(Node* target, std::string_view tag) {
  if (tag.empty()) return;
  for (auto& e : _timers)
    if (e->target == target && e->spec.tag == tag) e->dead = true;
  compact();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
  for (auto& e : _timers)
    if (e->target == target) e->dead = true;
  markUpdatesDead(target);
  compact();
}

bool Scheduler::isScheduled(const Node* target, std::string_view tag) const {
  return std::any_of(_timers.begin(), _timers.end(), [&](const auto& e) {
    return !e->dead && e->target == target && !tag.empty() && e->spec.tag == tag;
  });
}

ScheduleHandle Scheduler::scheduleGlobal(std::function<void(float)> fn, TimerSpec spec) {
  if (!fn) return {};
  auto e = std::make_shared<TimerEntry>();
  e->fn = std::move(fn);
  e->spec = std::move(spec);
  // Made before add() takes the pointer. A caller that drops the handle ends the entry at once.
  ScheduleHandle handle(e);
  add(std::move(e));
  return handle;
}

void Scheduler::unscheduleGlobal(std::string_view tag) {
  // schedule() refuses a null target, so null matches global entries only.
  unschedule(nullptr, tag);
}

void Scheduler::scheduleUpdate(Node* target) {
  if (!target) return;
  // A repeated request is ignored, so a node is updated once per frame. Dead entries do not count,
  // which lets a node stop and ask again within one frame.
  for (auto& u : _updates)
    if (u.target == target && !u.dead) return;
  target->_mayHaveTimers = true;
  _updates.push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
  markUpdatesDead(target);
  compact();
}

void Scheduler::markUpdatesDead(Node* target) {
  for (auto& u : _updates) {
    if (u.target == target && !u.dead) {
      u.dead = true;
      _deadUpdates = true;
    }
  }
}

std::size_t Scheduler::timerCount() const {
  return std::count_if(_timers.begin(), _timers.end(), [](const auto& e) { return !e->dead; });
}

void Scheduler::runTimer(TimerEntry& e, double dt) {
  const double interval = e.spec.interval;
  e.elapsed += dt;
  bool firedThisFrame = false;
  while (!e.dead) {
    double due = e.calls == 0 ? e.spec.delay : interval;
    if (e.elapsed < due - kTimeEpsilon) break;
    // An every-frame entry (due 0) is called once per frame, never in a loop.
    if (due <= 0 && firedThisFrame) break;
    // The remainder counts towards the next call: with interval 0.1 and dt 0.25 the timer fires
    // twice, is passed 0.1 each time and keeps 0.05.
    e.elapsed = due <= 0 ? 0 : e.elapsed - due;
    ++e.calls;
    firedThisFrame = true;
    // Set before the call, so the last call already sees its timer as ended.
    if (e.spec.times != TimerSpec::kForever && e.calls >= e.spec.times) e.dead = true;
    e.fn(static_cast<float>(due <= 0 ? dt : due));
    // A callback that leaves its node inactive ends the catching up for this frame.
    if (e.target && !e.target->isActive()) break;
  }
}

void Scheduler::update(double dt) {
  ++_updating;
  // Counted before anything runs: what the node updates schedule waits for the next frame.
  const std::size_t updateCount = _updates.size();
  const std::size_t timerCount = _timers.size();
  // Indexed, because a callback may append an entry and reallocate the vector.
  for (std::size_t i = 0; i < updateCount && i < _updates.size(); ++i) {
    Node* target = _updates[i].target;
    if (_updates[i].dead || !target->isActive()) continue;
    Node::StepScope stepping(*target);
    target->update(static_cast<float>(dt));
  }
  for (std::size_t i = 0; i < timerCount && i < _timers.size(); ++i) {
    std::shared_ptr<TimerEntry> e = _timers[i];  // survives being unscheduled by its own call
    if (e->dead) continue;
    std::optional<Node::StepScope> stepping;
    if (e->target) {
      if (!e->target->isActive()) continue;
      stepping.emplace(*e->target);
    }
    runTimer(*e, dt);
  }
  --_updating;
  compact();
}

void Scheduler::compact() {
  if (_updating) return;
  // A timer may have been stopped by its handle, which the scheduler does not hear of.
  if (!_timers.empty()) std::erase_if(_timers, [](const auto& e) { return e->dead; });
  if (_deadUpdates) {
    _deadUpdates = false;
    std::erase_if(_updates, [](const auto& u) { return u.dead; });
  }
}

}  // namespace engine
