// Plays a skeleton's animations on numbered tracks (a higher track plays over a lower one), keeps
// each track's queue, advances by the time it is given, writes slot poses and reports start, end,
// completion and frame events to one listener of each kind.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonEvent.h"

namespace engine {

class AnimationState {
 public:
  static constexpr int kMaxTracks = 16;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  Skeleton& skeleton() { return skeleton_; }
  const Skeleton& skeleton() const { return skeleton_; }
  const SkeletonData& data() const { return skeleton_.data(); }

  // Starts `name` on `track` now, cutting what plays there (it reports end, no completion) and
  // dropping the track's queue. An unknown name or track is a printed no-op giving false.
  bool setAnimation(int track, std::string_view name, bool loop);

  // Plays `name` after the track's current animation completes its pass (and after what is queued
  // before it); on an idle track it starts at once.
  bool addAnimation(int track, std::string_view name, bool loop);

  // Ends the track's animation (reporting end) and drops its queue; slots keep their pose.
  void clearTrack(int track);
  void clearTracks();

  // Advances every track by `dt` seconds times the time scale.
  void update(double dt);

  void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
  float timeScale() const { return timeScale_; }

  // The animation playing on `track` now, "" when none.
  const std::string& currentAnimation(int track = 0) const;
  bool hasAnimation(std::string_view name) const { return data().findAnimation(name) != nullptr; }

  void setToSetupPose() { skeleton_.setToSetupPose(); }

  // One listener per kind; a new one replaces the old, an empty one removes it.
  void setListener(SkeletonEventType type, SkeletonListener listener);
  void clearListeners();

 private:
  struct Entry {
    const AnimationData* animation = nullptr;
    bool loop = false;
    double time = 0;       // within the current pass
    size_t nextEvent = 0;  // first frame event of the pass not yet fired
    int loops = 0;
    std::uint64_t id = 0;
  };
  struct Queued {
    const AnimationData* animation = nullptr;
    bool loop = false;
  };
  struct Track {
    std::optional<Entry> current;
    std::deque<Queued> queue;
  };

  const AnimationData* find(int track, std::string_view name) const;
  // Puts `animation` on the track (cutting what plays) and reports end and start.
  void start(int track, const AnimationData* animation, bool loop);
  void advance(int track, double step);
  // Fires the pass's events up to `to` (all of them when the pass ends); false when a listener
  // replaced the entry meanwhile.
  bool fireEvents(int track, std::uint64_t id, double to, bool passEnds);
  bool still(int track, std::uint64_t id) const;
  void apply(const Entry& entry);
  void emit(SkeletonEventType type, int track, const Entry& entry,
            const FrameEventData* ev = nullptr);

  Skeleton skeleton_;
  std::vector<Track> tracks_;
  std::array<SkeletonListener, 4> listeners_;
  float timeScale_ = 1;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
