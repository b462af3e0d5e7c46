/*
 * Moves each track's entry through its passes, poses the skeleton and calls listeners on the way.
 * update() runs advance(), which fires frame events and completes passes, then loops, starts the
 * next queued animation or clears the track; poses are then applied again in track order.
 * Listeners run inside these calls and may change the tracks, so each entry has its own id, and
 * still() tells whether it survived a callback.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Times this close count as equal, so that frames of 1/60 s summed up land on authored times.
constexpr double kEpsilon = 1e-6;
// Passes of one looping animation within a single update beyond which further whole passes are
// skipped without their events (only a descriptor with a near-zero duration gets there).
constexpr int kMaxPassesPerUpdate = 1000;

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : skeleton_(std::move(data)) {}

const AnimationData* AnimationState::find(int track, std::string_view name) const {
  if (track < 0 || track >= kMaxTracks) {
    std::printf("skeleton %s: no track %d\n", data().path().c_str(), track);
    return nullptr;
  }
  const AnimationData* a = data().findAnimation(name);
  if (!a) {
    std::printf("skeleton %s: no animation '%.*s'\n", data().path().c_str(), int(name.size()),
                name.data());
  }
  return a;
}

bool AnimationState::setAnimation(int track, std::string_view name, bool loop) {
  const AnimationData* a = find(track, name);
  if (!a) return false;
  if (tracks_.size() <= size_t(track)) tracks_.resize(track + 1);
  // Cleared before start(), so that what a listener queues during start() is kept.
  tracks_[track].queue.clear();
  start(track, a, loop);
  return true;
}

bool AnimationState::addAnimation(int track, std::string_view name, bool loop) {
  const AnimationData* a = find(track, name);
  if (!a) return false;
  if (tracks_.size() <= size_t(track)) tracks_.resize(track + 1);
  if (tracks_[track].current) {
    tracks_[track].queue.push_back({a, loop});
  } else {
    start(track, a, loop);
  }
  return true;
}

void AnimationState::start(int track, const AnimationData* animation, bool loop) {
  // The new entry is in place and posed before End is reported, so a listener sees the track's new
  // state. If it replaces the entry, the Start report is skipped.
  std::optional<Entry> old = std::move(tracks_[track].current);
  Entry entry{.animation = animation, .loop = loop, .id = nextId_++};
  tracks_[track].current = entry;
  apply(entry);
  if (old) emit(SkeletonEventType::End, track, *old);
  if (still(track, entry.id)) emit(SkeletonEventType::Start, track, entry);
}

void AnimationState::clearTrack(int track) {
  if (track < 0 || size_t(track) >= tracks_.size()) return;
  tracks_[track].queue.clear();
  // The track is emptied before the report, so an End listener can start something on it.
  std::optional<Entry> old = std::move(tracks_[track].current);
  tracks_[track].current.reset();
  if (old) emit(SkeletonEventType::End, track, *old);
}

void AnimationState::clearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(int(i));
}

void AnimationState::update(double dt) {
  double step = dt * timeScale_;
  // Written this way round so that NaN is refused along with zero and negative steps.
  if (!(step > 0)) return;
  // Animations started by listeners during this update begin moving at the next one.
  std::uint64_t startedBefore = nextId_;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    if (tracks_[i].current && tracks_[i].current->id < startedBefore) advance(int(i), step);
  }
  // advance() may have posed a lower track after a higher one was last applied; going upwards lets
  // the higher track have the last word.
  for (const Track& t : tracks_) {
    if (t.current) apply(*t.current);
  }
}

void AnimationState::advance(int track, double step) {
  double remaining = step;
  for (int passes = 0; tracks_[track].current; ++passes) {
    Entry& e = *tracks_[track].current;
    const std::uint64_t id = e.id;
    const double duration = e.animation->duration;
    const bool zeroLength = duration <= kEpsilon;
    if (passes >= kMaxPassesPerUpdate && e.loop && !zeroLength) {
      // Keeps only the part of a pass left over: 1.5005 s at a duration of 0.001 s leaves about
      // 0.0005 s. The skipped passes are not counted in `loops`.
      remaining = std::fmod(remaining, duration);
      passes = 0;
    }
    const double to = e.time + remaining;
    const bool passEnds = zeroLength || to >= duration - kEpsilon;
    if (!fireEvents(track, id, to, passEnds)) return;
    // Fetched again because a listener may have grown tracks_, which moves the entries.
    Entry& now = *tracks_[track].current;
    if (!passEnds) {
      now.time = to;
      return;
    }
    // Poses the exact end, not the overshoot, before Complete is reported.
    now.time = duration;
    now.loops++;
    apply(now);
    emit(SkeletonEventType::Complete, track, now);
    if (!still(track, id)) return;
    // Time past the end carries over: at 0.9 of a 1 s pass, a step of 0.25 leaves 0.15 for the
    // next pass or queued animation.
    remaining = std::max(0.0, to - duration);
    Track& t = tracks_[track];
    // The queue comes before looping, so a looping animation gives way at the end of its pass.
    if (!t.queue.empty()) {
      Queued next = t.queue.front();
      t.queue.pop_front();
      start(track, next.animation, next.loop);
      continue;
    }
    if (!t.current->loop) {
      clearTrack(track);
      return;
    }
    t.current->time = 0;
    t.current->nextEvent = 0;
    if (zeroLength) return;  // one pass per update
  }
}

bool AnimationState::fireEvents(int track, std::uint64_t id, double to, bool passEnds) {
  for (;;) {
    Entry& e = *tracks_[track].current;
    const auto& events = e.animation->events;
    if (e.nextEvent >= events.size()) return true;
    const FrameEventData& ev = events[e.nextEvent];
    if (!passEnds && ev.time > to + kEpsilon) return true;
    // Moved on before the call, so a listener that updates again does not get this event twice.
    e.nextEvent++;
    emit(SkeletonEventType::Event, track, e, &ev);
    if (!still(track, id)) return false;
  }
}

// Ids are not reused, so the same animation started again counts as a different entry.
bool AnimationState::still(int track, std::uint64_t id) const {
  return size_t(track) < tracks_.size() && tracks_[track].current &&
         tracks_[track].current->id == id;
}

void AnimationState::apply(const Entry& entry) {
  for (const SlotTimeline& line : entry.animation->slots) {
    skeleton_.setSlotPose(line.slot, line.sample(entry.time));
  }
}

void AnimationState::emit(SkeletonEventType type, int track, const Entry& entry,
                          const FrameEventData* ev) {
  // A copy: the listener may replace itself while it runs.
  SkeletonListener listener = listeners_[size_t(type)];
  if (!listener) return;
  SkeletonEvent event;
  event.type = type;
  event.trackIndex = track;
  event.animation = entry.animation->name;
  event.loopCount = entry.loops;
  if (ev) {
    event.name = ev->name;
    event.intValue = ev->intValue;
    event.floatValue = ev->floatValue;
    event.stringValue = ev->stringValue;
  }
  listener(event);
}

const std::string& AnimationState::currentAnimation(int track) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kNone;
  if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[track].current) return kNone;
  return tracks_[track].current->animation->name;
}

void AnimationState::setListener(SkeletonEventType type, SkeletonListener listener) {
  listeners_[size_t(type)] = std::move(listener);
}

void AnimationState::clearListeners() {
  for (auto& l : listeners_) l = nullptr;
}

}  // namespace engine
