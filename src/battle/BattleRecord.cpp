#include "src/battle/BattleRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "engine/platform/Json.h"

namespace {

template <typename T>
T valueOf(const engine::json::Value& v, bool& ok);

template <>
int valueOf<int>(const engine::json::Value& v, bool& ok) {
  auto n = engine::json::toNumber(v);
  ok = n.has_value();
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
    s.wave = static_cast<int>(std::clamp(*wave, -1.0, 1e6));
    s.update = static_cast<long long>(std::clamp(*update, -1e15, 1e15));
  } else {
    s.update = -1;
  }
  const auto& decided = engine::json::member(v, "decided");
  s.decided = decided.is_boolean() && decided.get<bool>();
  return s;
}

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

template <typename T>
SideHeroLists<T> SideHeroLists<T>::fromJson(const engine::json::Value& v) {
  SideHeroLists out;
  if (!v.is_object()) return out;
  for (const auto& [side, heroes] : v.items()) {
    if (!heroes.is_object()) continue;
    for (const auto& [key, list] : heroes.items()) {
      auto heroId = heroKey(key);
      if (!heroId || !list.is_array()) continue;
      auto& dest = out.sides[side][*heroId];
      for (const auto& item : list) {
        bool ok = false;
        T value = valueOf<T>(item, ok);
        if (ok) dest.push_back(value);
      }
    }
  }
  return out;
}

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
}

void BattleRecord::startReplay(const RandomList& draws, const SuperList& supers,
                               const SuperStartList& starts) {
  _replaying = true;
  _drawQueue = draws;
  _superQueue = supers;
  _startQueue = starts;
  _drawPos.clear();
  _superPos.clear();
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
      r = std::clamp((*queued)[pos++], 0, max);
    } else {
      std::printf("replay: no recorded draw left for %.*s hero %lld, drawing fresh\n",
                  static_cast<int>(side.size()), side.data(), static_cast<long long>(heroId));
    }
  }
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

// Decided in update u comes before tapped after it, which comes before decided in u + 1.
bool startsBefore(const SuperStart& a, const SuperStart& b) {
  auto key = [](const SuperStart& s) { return std::tuple(s.wave, s.update, s.decided ? 0 : 1); };
  return key(a) < key(b);
}

}  // namespace

std::optional<std::string> BattleRecord::unmeetableStart(int waves) const {
  if (!_replaying) return std::nullopt;
  for (const auto& [side, heroes] : _startQueue.sides) {
    for (const auto& [heroId, starts] : heroes) {
      if (!pairedStarts(side, heroId)) continue;
      for (std::size_t i = 0; i < starts.size(); ++i) {
        const SuperStart& s = starts[i];
        const std::string name = describeStart(side, heroId, i, s);
        if (s.update < 0 || s.wave < 0) return name + ": no battle has that update or wave";
        if (s.wave > waves)
          return name + ": the battle has " + std::to_string(waves) + " waves";
        if (i > 0 && startsBefore(s, starts[i - 1]))
          return name + ": it lies before the start ahead of it";
      }
    }
  }
  return std::nullopt;
}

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

std::optional<std::string> BattleRecord::passedStart(int wave, long long update) const {
  return firstUnmet(
      [&](const SuperStart& s) { return s.wave < wave || s.update <= update; },
      ": the replay passed it without the super starting there");
}

std::optional<std::string> BattleRecord::unmetStart() const {
  return firstUnmet([](const SuperStart&) { return true; },
                    ": the replay ended before the super started there");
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
  if (started.next > 0 && wave == started.wave && t < started.time) return std::nullopt;
  if (std::fabs(t - tick) > kSuperTimeSlack) return std::nullopt;
  return t;
}

void BattleRecord::consumeSuper(std::string_view side, std::int64_t heroId, int wave) {
  auto& started = _superPos[std::string(side)][heroId];
  const auto* queued = _superQueue.listOf(side, heroId);
  if (queued && started.next < queued->size()) started.time = (*queued)[started.next];
  started.wave = wave;
  ++started.next;
}
