// The records a battle hands to the server for validation: every recorded random draw and every
// super start, each kept per side ("left", "right") and hero id in the order they happened.
// BattleRecord, the scene's recorder, owns the battle's one generator (seeded once), draws
// through it, records every draw and, in a replay, hands the recorded draws back in order before
// drawing fresh ones.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/battle/BattleRecorder.h"

// side -> hero id -> values in the order they were taken.
template <typename T>
struct SideHeroLists {
  std::map<std::string, std::map<std::int64_t, std::vector<T>>, std::less<>> sides;

  void append(std::string_view side, std::int64_t heroId, T value) {
    auto it = sides.find(side);
    if (it == sides.end()) it = sides.emplace(std::string(side), std::map<std::int64_t, std::vector<T>>{}).first;
    it->second[heroId].push_back(value);
  }
  const std::vector<T>* listOf(std::string_view side, std::int64_t heroId) const {
    auto it = sides.find(side);
    if (it == sides.end()) return nullptr;
    auto h = it->second.find(heroId);
    return h == it->second.end() ? nullptr : &h->second;
  }
  bool empty() const { return sides.empty(); }
  bool operator==(const SideHeroLists&) const = default;

  // {"left": {"1": [..], "7": [..]}, "right": {...}}: hero ids as decimal keys in ascending order.
  engine::json::Value toJson() const;
  // The same shape read back; a key that is no whole number and a value that is no number are
  // skipped. Anything else than an object gives an empty record. With `skipped`, the first part
  // skipped (null counts as an empty record) is said there, when it is still empty.
  static SideHeroLists fromJson(const engine::json::Value& v, std::string* skipped = nullptr);
};

using RandomList = SideHeroLists<int>;
using SuperList = SideHeroLists<double>;

// Where a recorded super started, kept beside the super record (which holds only clock times,
// and the clock starts again with every wave): the wave, the number of engine updates since the
// battle started (the update it started in, or the last one before it when it started between
// two), and whether the unit's own decision started it (inside its update) or a request from
// outside did (a tap, between two updates). Updates count from 0; read back from text, a wave or
// update that is no whole number is read as update -1, one that no battle can meet.
struct SuperStart {
  int wave = 0;
  long long update = 0;
  bool decided = false;
  bool operator==(const SuperStart&) const = default;
};
// {"wave": 2, "update": 4507, "decided": false}; anything else is no start.
void to_json(engine::json::Value& v, const SuperStart& s);
using SuperStartList = SideHeroLists<SuperStart>;

// A uniform whole number generator that gives the same sequence for a seed on every platform.
class BattleRandom {
 public:
  explicit BattleRandom(std::uint32_t seed = 5489u) : _gen(seed) {}
  void seed(std::uint32_t s) { _gen.seed(s); }
  // Uniform from lo to hi inclusive; lo when hi < lo.
  std::int64_t between(std::int64_t lo, std::int64_t hi);

 private:
  std::mt19937 _gen;
};

class BattleRecord : public BattleRecorder {
 public:
  explicit BattleRecord(std::uint32_t seed = 5489u) : _random(seed) {}

  // A unit's random query: draw(side, heroid, max or 100).
  int getRandom(const BattleEvent::RandomQuery& query) override;

  // A new battle: the records start from the given ones (no super starts); any replay queues
  // are dropped.
  void start(RandomList randomRecord, SuperList superRecord);
  // Replay mode: the recorded draws and super times are handed back in order; where the starts
  // of a side and hero id's supers are known, they start exactly there.
  void startReplay(const RandomList& draws, const SuperList& supers,
                   const SuperStartList& starts = {});
  bool isReplaying() const { return _replaying; }

  // A whole number from 0 to max inclusive (max below 0 counts as 0), appended to the random
  // record under side and hero id. In a replay the next recorded draw of that side and hero id
  // is taken while one is left (raised or lowered into 0..max); then fresh draws follow, with a
  // developer line.
  int draw(std::string_view side, std::int64_t heroId, int max = 100);

  void recordSuper(std::string_view side, std::int64_t heroId, double tick, SuperStart start = {});
  // In a replay, for a side and hero id whose super starts are known: whether its next recorded
  // super started at `start`; nothing when they are not known (the times decide, below).
  std::optional<bool> superStartsAt(std::string_view side, std::int64_t heroId,
                                    const SuperStart& start) const;
  // In a replay, before it starts: the first part of the super record that no battle of `waves`
  // waves can play as recorded, said in a sentence: a side other than "left" and "right", a
  // super time below 0 or not finite; where any starts are known, a side and hero id whose
  // starts do not pair one for one with its super times (an extra start or time, starts without
  // times); of the starts, one at an update below 0 or a wave below 0, one beyond the last wave,
  // or one before the start ahead of it in its list. Nothing when all can be met.
  std::optional<std::string> unplayableSupers(int waves) const;
  // In a replay: the first known start not yet met that the battle has passed, now at the start
  // of the update after `update` in wave `wave` (the taps that update ended with came due here,
  // its decisions in it): one of an earlier wave, or of an update not after `update`. Updates
  // only grow, so it can no longer be met. Nothing when none is behind.
  std::optional<std::string> passedStart(int wave, long long update) const;
  // In a replay: the first recorded super not yet started (by its start where the starts are
  // known, else by its time), said in a sentence; at its end, none is left for a replay that
  // played its record.
  std::optional<std::string> unmetSuper() const;

  // In a replay, for supers whose starts are not known: the first recorded super time of that
  // side and hero id not yet started, when it is `tick` of wave `wave`. The record holds no waves
  // and times restart with every wave; a super starts at the very time it was recorded at, so a
  // time that passed in a wave without its super starting belongs to a later wave, and so does a
  // time below the one started last.
  std::optional<double> dueSuper(std::string_view side, std::int64_t heroId, double tick,
                                 int wave) const;
  // In a replay, a super of that side and hero id started in that wave at clock `tick`: the next
  // recorded one is used. A super the record does not hold, or one recorded at another time than
  // `tick`, is the replay's fault (below).
  void consumeSuper(std::string_view side, std::int64_t heroId, int wave, double tick);
  // In a replay: the first super it started otherwise than recorded, said in a sentence; nothing
  // while it plays as recorded.
  const std::optional<std::string>& fault() const { return _fault; }
  // How far a recorded time may lie from the clock and still be its time (a record read back
  // from text keeps the times it was written with).
  static constexpr double kSuperTimeSlack = 1e-6;

  const RandomList& randomRecord() const { return _randomRecord; }
  const SuperList& superRecord() const { return _superRecord; }
  const SuperStartList& superStarts() const { return _superStarts; }

  // Draws outside the record (cosmetic: bubble places, background picks) come from here, so
  // they never shift the recorded ones.
  BattleRandom& cosmetic() { return _cosmetic; }
  void seed(std::uint32_t s) {
    _random.seed(s);
    _cosmetic.seed(s ^ 0x9e3779b9u);
  }

 private:
  BattleRandom _random;
  BattleRandom _cosmetic{0x9e3779b9u};
  RandomList _randomRecord;
  SuperList _superRecord;
  SuperStartList _superStarts;
  bool _replaying = false;
  RandomList _drawQueue;
  SuperList _superQueue;
  SuperStartList _startQueue;
  struct Started {
    std::size_t next = 0;
    int wave = 0;
    double time = 0;
  };
  std::map<std::string, std::map<std::int64_t, std::size_t>, std::less<>> _drawPos;
  std::map<std::string, std::map<std::int64_t, Started>, std::less<>> _superPos;
  std::optional<std::string> _fault;
  // The starts of a side and hero id when they pair with its super times one for one (only
  // those are this record's); null otherwise.
  const std::vector<SuperStart>* pairedStarts(std::string_view side, std::int64_t heroId) const;
  // How many of a side and hero id's recorded supers the replay has started.
  std::size_t startedSupers(std::string_view side, std::int64_t heroId) const;
  // The first start not yet met, of every side and hero id, for which `behind` holds.
  template <class Behind>
  std::optional<std::string> firstUnmet(Behind behind, std::string_view why) const;
};
