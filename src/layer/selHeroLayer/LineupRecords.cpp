/*
 * Turns loosely typed JSON into line-up heroes. fromJson makes the entry from a record; owned
 * fetches a stored record, sends it through fromJson and then completes it. The two number readers
 * decide which values are accepted.
 */
#include "src/layer/selHeroLayer/LineupRecords.h"

#include <cmath>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/db/DBTableHero.h"

namespace json = engine::json;
using Value = engine::json::Value;

std::optional<long long> lineupHeroId(const Value& v) {
  auto n = json::toNumber(v);
  // Up to 1e15 a double holds every whole number exactly and llround cannot overflow. A fraction
  // is rounded, not refused: 12.6 gives 13.
  if (!n || !std::isfinite(*n) || std::abs(*n) > 1e15) return std::nullopt;
  return static_cast<long long>(std::llround(*n));
}

std::optional<std::int64_t> lineupWholeNumber(const Value& v) {
  auto n = json::toNumber(v);
  auto whole = n ? json::toInteger<std::int64_t>(*n) : std::nullopt;
  // Comparing with the original number refuses a fraction: were 3.5 converted to 3, the two would
  // differ.
  if (!whole || static_cast<double>(*whole) != *n) return std::nullopt;
  return whole;
}

namespace {

int intOf(const Value& record, std::string_view key) {
  return json::getInteger<int>(record, key, 0);
}

}  // namespace

std::optional<LineupHero> LineupHero::fromJson(const Value& record) {
  auto id = lineupHeroId(json::member(record, "heroid"));
  // petId is also tried when heroid is there but cannot be read as an id.
  if (!id) id = lineupHeroId(json::member(record, "petId"));
  if (!id) return std::nullopt;
  LineupHero hero;
  hero.heroid = *id;
  hero.star = intOf(record, "star");
  hero.level = intOf(record, "level");
  hero.advance = json::has(record, "advance") ? intOf(record, "advance") : intOf(record, "rank");
  hero.power = json::getNumber(record, "power", 0);
  hero.attackrange = json::getNumber(record, "attackrange", 0);
  return hero;
}

std::optional<LineupHero> LineupHero::owned(long long heroId) {
  Value record = DBTableHero::getDataByID(heroId);
  if (!record.is_object() || record.empty()) return std::nullopt;
  auto hero = fromJson(record);
  if (!hero) return std::nullopt;
  // The id asked for replaces the one in the record, though a record without a readable id has
  // already been refused.
  hero->heroid = heroId;
  if (!json::has(record, "attackrange")) {
    Value row = gameData().getRowByPrimaryKey("HeroFoundationList", std::to_string(heroId));
    hero->attackrange = json::getNumber(row, "attackrange", 0);
  }
  return hero;
}

bool LineupTeam::holds(long long heroId) const {
  for (const auto& h : heroes) {
    if (h.heroid == heroId) return true;
  }
  return false;
}
