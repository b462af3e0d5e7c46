#include "src/db/DBTableHero.h"

#include <cstdio>
#include <optional>

#include "engine/platform/Json.h"
#include "src/data/AttributeColumns.h"
#include "src/data/GameData.h"
#include "src/data/ValueBounds.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/db/LocalStore.h"
#include "src/db/StoredFields.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// The stored field a hero value code changes; empty for codes that are no hero values.
std::string_view heroFieldOf(int code) {
  if (auto column = AttributeColumns::columnOf(code); !column.empty()) return column;
  switch (code) {
    case 400: return "level";
    case 407: return "power";
    case 413: return "curexp";
    case 414: return "maxexp";
    case 415: return "star";
    case 416: return "advance";
    default: return {};
  }
}

// A hero's experience (in its level, and of a full level), base attribute (hp, attacks,
// defences) or power: whole numbers.
constexpr ValueRange kHeroValue{0, 2'000'000'000};

// The range of a hero value: whole numbers within `whole`, or (the secondary attributes, which
// bonus tables raise by fractions) any number from 0 to `greatest`.
struct HeroRange {
  std::optional<ValueRange> whole;
  double greatest = 0;

  bool holds(const Value& value) const {
    if (whole) return whole->read(value).has_value();
    if (value.is_boolean()) return false;  // a boolean is no amount of anything
    auto n = json::toNumber(value);
    return n && *n >= 0 && *n <= greatest;
  }
};

// A rate in per cent (hit, dodge, crit, the crit multiplier ...): the tables give 0 to 150, a
// hundred times that is more than any bonus reaches. Recovery points as the base attributes.
constexpr double kGreatestRate = 10'000;
constexpr double kGreatestPoints = 2'000'000'000;

// The range of a hero value the store keeps; nothing for a field that is no hero value.
std::optional<HeroRange> heroRangeOf(std::string_view field) {
  if (field == "level") return HeroRange{ValueBounds::kLevel};
  if (field == "star") return HeroRange{ValueBounds::kStar};
  if (field == "advance") return HeroRange{ValueBounds::kAdvance};
  if (field == "curexp" || field == "maxexp" || field == "power") return HeroRange{kHeroValue};
  for (const auto& a : AttributeColumns::kAll) {
    if (field != a.column) continue;
    if (a.code <= 204) return HeroRange{kHeroValue};
    return HeroRange{std::nullopt,
                     AttributeColumns::isPercentage(a.code) ? kGreatestRate : kGreatestPoints};
  }
  return std::nullopt;
}

bool inHeroRange(std::string_view field, const Value& value) {
  const auto range = heroRangeOf(field);
  return !range || json::isEmpty(value) || range->holds(value);
}

// False (and a printed line) for a value of `field` no hero can have.
bool heroValueFits(std::string_view field, const Value& value) {
  if (inHeroRange(field, value)) return true;
  std::printf("local store: a hero %.*s of %.40s is out of range; left out\n",
              static_cast<int>(field.size()), field.data(), value.dump().c_str());
  return false;
}

// A hero's stars, when its record gives any (null included), must be a whole number in range.
bool starsFit(const Value& stored) {
  auto star = stored.find("star");
  if (star == stored.end() || ValueBounds::kStar.read(*star)) return true;
  std::printf("local store: a hero star of %.40s is out of range; left out\n", star->dump().c_str());
  return false;
}

// A stored hero record the store may keep: a hero of the hero table (when it is loaded) with its
// level, stars and every other value in range; anything else is printed and left out.
bool heroFits(const Value& stored) {
  const Value& id = stored["heroid"];
  if (id == 0) return false;
  if (gameData().hasTable("HeroFoundationList") &&
      gameData().getRowByPrimaryKey("HeroFoundationList", json::toText(id)).empty()) {
    std::printf("local store: hero %s is no hero of the tables; left out\n", id.dump().c_str());
    return false;
  }
  if (!starsFit(stored)) return false;
  for (const auto& [field, value] : stored.items()) {
    if (field != "star" && !heroValueFits(field, value)) return false;
  }
  return true;
}

}  // namespace

Value DBTableHero::storedForm(const Value& entry) {
  Value out = entry.is_object() ? entry : Value::object();
  out["heroid"] = LocalStore::numberValue(either(entry, "heroid", "id"));
  if (!json::has(out, "star") && entry.is_object() && entry.contains("starLevel")) {
    // A star no hero can have (a text, null, out of range) is kept as given, for the store to
    // refuse the record.
    const Value& given = entry["starLevel"];
    auto star = ValueBounds::kStar.read(given);
    out["star"] = star ? Value(*star) : given;
  }
  return out;
}

Value DBTableHero::getData(const Value& userId) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return Value::array();
  return LocalStore::asList(store.queryRecords("SELECT data FROM hero ORDER BY rowid"));
}

Value DBTableHero::getData(const Value& userId, const Value& condition) {
  auto& store = LocalStore::getInstance();
  auto hero = heroCondition(condition);
  if (!hero || !store.use(userId)) return Value::object();
  return LocalStore::shapeMatches(store.queryRecords("SELECT data FROM hero WHERE heroid = ?", {*hero}));
}

Value DBTableHero::getDataByID(const Value& heroId) {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty()) return Value::object();
  auto found = store.queryRecords("SELECT data FROM hero WHERE heroid = ?", {LocalStore::bindOf(heroId)});
  return found.empty() ? Value::object() : found.front();
}

bool DBTableHero::saveHeroes(const Value& userId, const Value& entries) {
  auto& store = LocalStore::getInstance();
  if (!entries.is_array() || !store.use(userId)) return false;
  return store.transaction([&] {
    for (const auto& entry : entries) {
      Value stored = storedForm(entry);
      if (!heroFits(stored)) continue;
      if (!store.exec("INSERT OR REPLACE INTO hero (heroid, data) VALUES (?, ?)",
                      {LocalStore::bindOf(stored["heroid"]), stored.dump()})) {
        return false;
      }
      DBTableHeroSkill::saveFromReply(userId, stored["heroid"], entry);
    }
    return true;
  });
}

bool DBTableHero::updateDataByPropId(const Value& userId, int propertyId, const Value& value,
                                     const Value& heroId) {
  std::string_view field = heroFieldOf(propertyId);
  auto& store = LocalStore::getInstance();
  if (field.empty() || !heroValueFits(field, value) || !store.use(userId)) return false;
  auto found = store.queryRecords("SELECT data FROM hero WHERE heroid = ?", {LocalStore::bindOf(heroId)});
  if (found.empty()) return false;
  Value hero = found.front();
  hero[std::string(field)] = LocalStore::numberValue(value);
  return store.exec("UPDATE hero SET data = ? WHERE heroid = ?", {hero.dump(), LocalStore::bindOf(heroId)});
}

bool DBTableHero::valueFits(int propertyId, const Value& value) {
  return inHeroRange(heroFieldOf(propertyId), value);
}
