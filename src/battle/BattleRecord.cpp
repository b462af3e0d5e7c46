/*
 * Keeps a battle's random draws and super starts per side and hero id, converts them to and from
 * JSON, and plays them back in a replay. Recorded values wait in queues that are not shortened; a
 * position per side and hero id counts how many were used. Draws are appended to the new record
 * even while replaying. start leaves replay mode, so startReplay has to come after it. For supers,
 * consumeSuper alone moves the position forward, and superStartsAt, dueSuper, passedStart and
 * unmetSuper read it, so a super that begins without that call still looks outstanding.
 */
#include "src/battle/BattleRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <type_traits>

#include "engine/platform/Json.h"
#include "src/battle/BattleResult.h"

namespace {

template <typename T>
T valueOf(const engine::json::Value& v, bool& ok);

template <>
int valueOf<int>(const engine::json::Value& v, bool& ok) {
  auto n = engine::json::toNumber(v);
  ok = n.has_value();
  // Casting a double outside the int range is undefined, so the value is clamped first; the cast
  // then drops a fraction, reading 7.9 as 7.
  return ok ? static_cast<int>(std::clamp(*n, -2147483648.0, 2147483647.0)) : 0;
}

template <>
double valueOf<double>(const engine::json::Value& v, bool& ok) {
  auto n = engine::json::toNumber(v);
  ok = n.has_value();
  return ok ? *n : 0;
}

template <>
SuperStart valueOf<SuperStart>(const engine::json::Value& v, bool& ok) {
  SuperStart s;
  const auto wave = engine::json::toNumber(engine::json::member(v, "wave"));
  const auto update = engine::json::toNumber(engine::json::member(v, "update"));
  ok = v.is_object() && wave && update;
  if (!ok) return s;
  // Whole numbers are kept (within bounds no battle reaches), so that a start no replay can meet
  // is refused rather than moved to one it can.
  auto whole = [](double n) { return std::isfinite(n) && n == std::floor(n); };
  if (whole(*wave) && whole(*update)) {
    // The clamp keeps a negative wave negative: -5 becomes -1, which unplayableSupers still
    // refuses.
    s.wave = static_cast<int>(std::clamp(*wave, -1.0, 1e6));
    s.update = static_cast<long long>(std::clamp(*update, -1e15, 1e15));
  } else {
    s.update = -1;
  }
  const auto& decided = engine::json::member(v, "decided");
  s.decided = decided.is_boolean() && decided.get<bool>();
  return s;
}

// What an item of a list is, for the line that says one was skipped.
template <typename T>
const char* kindOf() {
  if constexpr (std::is_same_v<T, SuperStart>)
    return "start (an object with a wave and an update)";
  else
    return "number";
}

// The key text goes through the JSON number conversion and must equal its own integer form, so a
// key such as "7.5" yields nothing.
std::optional<std::int64_t> heroKey(const std::string& key) {
  auto n = engine::json::toNumber(engine::json::Value(key));
  auto whole = n ? engine::json::toInteger<std::int64_t>(*n) : std::nullopt;
  if (!whole || static_cast<double>(*whole) != *n) return std::nullopt;
  return whole;
}

}  // namespace

template <typename T>
engine::json::Value SideHeroLists<T>::toJson() const {
  engine::json::Value out = engine::json::Value::object();
  for (const auto& [side, heroes] : sides) {
    engine::json::Value byHero = engine::json::Value::object();
    for (const auto& [heroId, list] : heroes) byHero[std::to_string(heroId)] = list;
    out[side] = std::move(byHero);
  }
  return out;
}

// Bad parts are dropped one by one and the rest is kept, so an unusable item moves the later ones
// forward: [4, {}, 9] is read as 4, 9, and the message, counting from 1, names item 2.
template <typename T>
SideHeroLists<T> SideHeroLists<T>::fromJson(const engine::json::Value& v, std::string* skipped) {
  SideHeroLists out;
  auto skip = [skipped](std::string what) {
    if (skipped && skipped->empty()) *skipped = std::move(what);
  };
  if (!v.is_object()) {
    if (!v.is_null()) skip("it is no object");
    return out;
  }
  for (const auto& [side, heroes] : v.items()) {
    if (!heroes.is_object()) {
      skip("side " + side + " is no object");
      continue;
    }
    for (const auto& [key, list] : heroes.items()) {
      auto heroId = heroKey(key);
      if (!heroId || !list.is_array()) {
        skip(!heroId ? "the hero key \"" + key + "\" of side " + side + " is no whole number"
                     : "the entry of " + side + " hero " + key + " is no list");
        continue;
      }
      // The entry is created before any item is read, so an empty list still leaves its hero id
      // behind with no values. Two keys that read as the same number add to one list.
      auto& dest = out.sides[side][*heroId];
      for (std::size_t i = 0; i < list.size(); ++i) {
        bool ok = false;
        T value = valueOf<T>(list[i], ok);
        if (ok)
          dest.push_back(value);
        else
          skip("item " + std::to_string(i + 1) + " of " + side + " hero " + key + " is no " +
               kindOf<T>());
      }
    }
  }
  return out;
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here. A further element type needs its own line here and a valueOf specialization.
template struct SideHeroLists<int>;
template struct SideHeroLists<double>;
template struct SideHeroLists<SuperStart>;

void to_json(engine::json::Value& v, const SuperStart& s) {
  v = engine::json::Value{{"wave", s.wave}, {"update", s.update}, {"decided", s.decided}};
}

std::int64_t BattleRandom::between(std::int64_t lo, std::int64_t hi) {
  if (hi <= lo) return lo;
  const std::uint64_t range = static_cast<std::uint64_t>(hi - lo) + 1;
  if (range > 0xffffffffull) return lo + static_cast<std::int64_t>(_gen() % range);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (0x100000000ull / range) * range;
  // For a range of 101 the limit is 4294967228, the largest multiple of 101 within 2^32. The 68
  // outputs from there up are drawn again, since keeping them would favour the low remainders; one
  // draw can therefore use up several generator outputs.
  std::uint64_t x;
  do {
    x = _gen();
  } while (x >= limit);
  return lo + static_cast<std::int64_t>(x % range);
}

void BattleRecord::start(RandomList randomRecord, SuperList superRecord) {
  _randomRecord = std::move(randomRecord);
  _superRecord = std::move(superRecord);
  _superStarts = {};
  _replaying = false;
  _drawQueue = {};
  _superQueue = {};
  _startQueue = {};
  _drawPos.clear();
  _superPos.clear();
  _fault.reset();
}

// Replaces only the queues, the positions and the fault. The records stay as start left them and
// go on growing during the replay.
void BattleRecord::startReplay(const RandomList& draws, const SuperList& supers,
                               const SuperStartList& starts) {
  _replaying = true;
  _drawQueue = draws;
  _superQueue = supers;
  _startQueue = starts;
  _drawPos.clear();
  _superPos.clear();
  _fault.reset();
}

int BattleRecord::getRandom(const BattleEvent::RandomQuery& query) {
  return draw(toText(query.side), query.heroid, query.max.value_or(100));
}

int BattleRecord::draw(std::string_view side, std::int64_t heroId, int max) {
  max = std::max(max, 0);
  int r = -1;
  if (_replaying) {
    const auto* queued = _drawQueue.listOf(side, heroId);
    auto& pos = _drawPos[std::string(side)][heroId];
    if (queued && pos < queued->size()) {
      // A recorded 120 asked for with max 100 comes back as 100. The result is at least 0, so it
      // cannot be mistaken for the -1 that calls for a fresh draw below.
      r = std::clamp((*queued)[pos++], 0, max);
    } else {
      std::printf("replay: no recorded draw left for %.*s hero %lld, drawing fresh\n",
                  static_cast<int>(side.size()), side.data(), static_cast<long long>(heroId));
    }
  }
  // Recorded draws leave the generator untouched, so the first fresh one continues from wherever
  // the generator stood before the replay's recorded draws.
  if (r < 0) r = static_cast<int>(_random.between(0, max));
  _randomRecord.append(side, heroId, r);
  return r;
}

void BattleRecord::recordSuper(std::string_view side, std::int64_t heroId, double tick,
                               SuperStart start) {
  _superRecord.append(side, heroId, tick);
  _superStarts.append(side, heroId, start);
}

const std::vector<SuperStart>* BattleRecord::pairedStarts(std::string_view side,
                                                          std::int64_t heroId) const {
  const auto* starts = _startQueue.listOf(side, heroId);
  const auto* queued = _superQueue.listOf(side, heroId);
  // Starts and times are matched by index, which lists of different lengths do not allow; the
  // starts then count as unknown.
  return starts && queued && starts->size() == queued->size() ? starts : nullptr;
}

std::size_t BattleRecord::startedSupers(std::string_view side, std::int64_t heroId) const {
  if (auto s = _superPos.find(side); s != _superPos.end()) {
    if (auto h = s->second.find(heroId); h != s->second.end()) return h->second.next;
  }
  return 0;
}

std::optional<bool> BattleRecord::superStartsAt(std::string_view side, std::int64_t heroId,
                                                const SuperStart& start) const {
  if (!_replaying) return std::nullopt;
  const auto* starts = pairedStarts(side, heroId);
  if (!starts) return std::nullopt;
  const std::size_t next = startedSupers(side, heroId);
  // Wave, update and the decided flag must all match. Once each recorded start is used the answer
  // is false rather than nothing, because the starts are known and none is left.
  return next < starts->size() && (*starts)[next] == start;
}

namespace {

std::string describeStart(std::string_view side, std::int64_t heroId, std::size_t index,
                          const SuperStart& s) {
  char text[160];
  std::snprintf(text, sizeof text, "super start %zu of %.*s hero %lld (wave %d, update %lld, %s)",
                index + 1, static_cast<int>(side.size()), side.data(),
                static_cast<long long>(heroId), s.wave, s.update,
                s.decided ? "decided" : "tapped");
  return text;
}

std::string describeTime(std::string_view side, std::int64_t heroId, std::size_t index, double t) {
  return "super time " + std::to_string(index + 1) + " of " + std::string(side) + " hero " +
         std::to_string(heroId) + " (" + jsonNumber(t).dump() + ")";
}

// Decided in update u comes before tapped after it, which comes before decided in u + 1.
bool startsBefore(const SuperStart& a, const SuperStart& b) {
  // Tuples compare from left to right: a decision in wave 1, update 40 gives (1, 40, 0), which
  // sorts before a tap after it, (1, 40, 1), and before the next update's decision, (1, 41, 0).
  auto key = [](const SuperStart& s) { return std::tuple(s.wave, s.update, s.decided ? 0 : 1); };
  return key(a) < key(b);
}

}  // namespace

// The checks build on one another and the first failure is returned: side names, then the times,
// then the pairing of starts with times, and last the bounds and order of the starts.
std::optional<std::string> BattleRecord::unplayableSupers(int waves) const {
  if (!_replaying) return std::nullopt;
  auto aSide = [](const std::string& side) { return side == "left" || side == "right"; };
  bool startsKnown = false;
  for (const auto& [side, heroes] : _startQueue.sides) {
    if (!aSide(side))
      return "super starts of side " + side + ": a battle has a left and a right side";
    startsKnown = startsKnown || !heroes.empty();
  }
  for (const auto& [side, heroes] : _superQueue.sides) {
    if (!aSide(side))
      return "super times of side " + side + ": a battle has a left and a right side";
    for (const auto& [heroId, times] : heroes) {
      for (std::size_t i = 0; i < times.size(); ++i) {
        if (!std::isfinite(times[i]) || times[i] < 0)
          return describeTime(side, heroId, i, times[i]) + ": no clock of a wave reads it";
      }
    }
  }
  if (startsKnown) {
    // Every side and hero id of either list has as many starts as super times.
    auto unpaired = [&](const std::string& side,
                        std::int64_t heroId) -> std::optional<std::string> {
      const auto* times = _superQueue.listOf(side, heroId);
      const auto* starts = _startQueue.listOf(side, heroId);
      const std::size_t t = times ? times->size() : 0, s = starts ? starts->size() : 0;
      if (t == s) return std::nullopt;
      auto count = [](std::size_t n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
      };
      return side + " hero " + std::to_string(heroId) + " has " + count(t, "super time") + " and " +
             count(s, "super start") + ": each super time is played at its own start";
    };
    // Both queues are walked, because a hero id that has only starts would be missed by walking
    // the times alone.
    for (const auto& [side, heroes] : _superQueue.sides)
      for (const auto& entry : heroes)
        if (auto bad = unpaired(side, entry.first)) return bad;
    for (const auto& [side, heroes] : _startQueue.sides)
      for (const auto& entry : heroes)
        if (auto bad = unpaired(side, entry.first)) return bad;
  }
  for (const auto& [side, heroes] : _startQueue.sides) {
    for (const auto& [heroId, starts] : heroes) {
      if (!pairedStarts(side, heroId)) continue;
      for (std::size_t i = 0; i < starts.size(); ++i) {
        const SuperStart& s = starts[i];
        const std::string name = describeStart(side, heroId, i, s);
        if (s.update < 0 || s.wave < 0) return name + ": no battle has that update or wave";
        if (s.wave > waves)
          return name + ": the battle has " + std::to_string(waves) + " waves";
        // Two equal starts pass, as neither lies before the other. The order matters to
        // passedStart, which looks only at the next start of each list and would overlook an
        // earlier one behind it.
        if (i > 0 && startsBefore(s, starts[i - 1]))
          return name + ": it lies before the start ahead of it";
      }
    }
  }
  return std::nullopt;
}

// Only the next unused start of each hero id is tested. The maps' order decides which one is
// named: "left" before "right", then the lower hero id, not the earliest start.
template <class Behind>
std::optional<std::string> BattleRecord::firstUnmet(Behind behind, std::string_view why) const {
  if (!_replaying) return std::nullopt;
  for (const auto& [side, heroes] : _startQueue.sides) {
    for (const auto& [heroId, starts] : heroes) {
      const std::size_t next = startedSupers(side, heroId);
      if (pairedStarts(side, heroId) && next < starts.size() && behind(starts[next]))
        return describeStart(side, heroId, next, starts[next]) + std::string(why);
    }
  }
  return std::nullopt;
}

// With wave 2 and update 300, a next start in wave 1 or at update 300 is behind, while one in wave
// 2 at update 301 can still be met.
std::optional<std::string> BattleRecord::passedStart(int wave, long long update) const {
  return firstUnmet(
      [&](const SuperStart& s) { return s.wave < wave || s.update <= update; },
      ": the replay passed it without the super starting there");
}

std::optional<std::string> BattleRecord::unmetSuper() const {
  if (auto start = firstUnmet([](const SuperStart&) { return true; },
                              ": the replay ended before the super started there"))
    return start;
  if (!_replaying) return std::nullopt;
  // Leftover supers with paired starts were already reported above, so this pass finds those known
  // by their time alone.
  for (const auto& [side, heroes] : _superQueue.sides) {
    for (const auto& [heroId, times] : heroes) {
      const std::size_t next = startedSupers(side, heroId);
      if (next < times.size())
        return describeTime(side, heroId, next, times[next]) +
               ": the replay ended before the super started at it";
    }
  }
  return std::nullopt;
}

std::optional<double> BattleRecord::dueSuper(std::string_view side, std::int64_t heroId,
                                               double tick, int wave) const {
  if (!_replaying) return std::nullopt;
  const auto* queued = _superQueue.listOf(side, heroId);
  if (!queued) return std::nullopt;
  Started started;
  if (auto s = _superPos.find(side); s != _superPos.end()) {
    if (auto h = s->second.find(heroId); h != s->second.end()) started = h->second;
  }
  if (started.next >= queued->size()) return std::nullopt;
  const double t = (*queued)[started.next];
  // With recorded times 12.5 and 3.0, once 12.5 has started in wave 1 the 3.0 is held back for the
  // rest of that wave, even if asked for at clock 3.0. In wave 2 the comparison no longer applies
  // and it is due when the clock reads 3.0.
  if (started.next > 0 && wave == started.wave && t < started.time) return std::nullopt;
  if (std::fabs(t - tick) > kSuperTimeSlack) return std::nullopt;
  return t;
}

void BattleRecord::consumeSuper(std::string_view side, std::int64_t heroId, int wave, double tick) {
  if (!_replaying) return;
  auto& started = _superPos[std::string(side)][heroId];
  const auto* queued = _superQueue.listOf(side, heroId);
  auto fail = [this](std::string why) {
    if (!_fault) _fault = std::move(why);
  };
  if (!queued || started.next >= queued->size()) {
    fail(std::string(side) + " hero " + std::to_string(heroId) + " started super " +
         std::to_string(started.next + 1) + ", which the record does not hold");
  } else {
    started.time = (*queued)[started.next];
    if (std::fabs(started.time - tick) > kSuperTimeSlack)
      fail(describeTime(side, heroId, started.next, started.time) + ": the replay started it at " +
           jsonNumber(tick).dump());
  }
  started.wave = wave;
  // The position advances after a fault too, even past the end of the queue, so the message keeps
  // the right number: a third super against two recorded ones is named super 3.
  ++started.next;
}
