// Scheduler: timed callbacks on the Director's virtual clock. Node entries belong to their node
// (paused with it, gone with it); global entries belong to a ScheduleHandle. Also runs the
// per-frame update of nodes that asked for one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TimerSpec.h"

namespace engine {

class Node;
class Scheduler;

// Times within this many seconds of a due time count as due, so sums of frame times that miss a
// boundary by rounding still fire on the frame that reaches it.
inline constexpr double kTimeEpsilon = 1e-6;

struct TimerEntry {
  Node* target = nullptr;  // null for a global entry
  std::function<void(float)> fn;
  TimerSpec spec;
  double elapsed = 0;
  unsigned calls = 0;
  bool dead = false;
};

// Owns one global entry: destroying or stopping the handle ends it. Move-only.
class ScheduleHandle {
 public:
  ScheduleHandle() = default;
  explicit ScheduleHandle(std::weak_ptr<TimerEntry> entry) : _entry(std::move(entry)) {}
  ScheduleHandle(ScheduleHandle&&) noexcept = default;
  ScheduleHandle& operator=(ScheduleHandle&& o) noexcept;
  ScheduleHandle(const ScheduleHandle&) = delete;
  ScheduleHandle& operator=(const ScheduleHandle&) = delete;
  ~ScheduleHandle() { stop(); }

  void stop();
  // True while the entry will still be called.
  bool active() const;

 private:
  std::weak_ptr<TimerEntry> _entry;
};

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Node entries. An entry of the same non-empty tag on the same node is replaced.
  void schedule(Node* target, std::function<void(float)> fn, TimerSpec spec);
  void unschedule(Node* target, std::string_view tag);
  void unscheduleAllForTarget(Node* target);
  bool isScheduled(const Node* target, std::string_view tag) const;

  // A global entry, called whatever node is paused; it lives as long as the returned handle.
  [[nodiscard]] ScheduleHandle scheduleGlobal(std::function<void(float)> fn, TimerSpec spec);
  // Stops every global entry of that tag.
  void unscheduleGlobal(std::string_view tag);

  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);

  // One frame: per-frame updates of active nodes, then due timers in the order they were
  // scheduled. Entries added during the frame (by an update or a timer) are first considered in
  // the next one. A timer
  // whose interval passed several times within one frame is called once per interval passed.
  void update(double dt);

  std::size_t timerCount() const;

 private:
  void add(std::shared_ptr<TimerEntry> entry);
  void runTimer(TimerEntry& e, double dt);
  void markUpdatesDead(Node* target);
  void compact();

  std::vector<std::shared_ptr<TimerEntry>> _timers;
  struct UpdateEntry {
    Node* target;
    bool dead;
  };
  std::vector<UpdateEntry> _updates;
  bool _deadUpdates = false;  // an update entry was stopped since the last compaction
  int _updating = 0;
};

}  // namespace engine
