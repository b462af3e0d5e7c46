// The login record of the developer game server's player (StandIn.h): the record the player
// logged in with the first time, with everything the server keeps written over it, so that a
// second login finds what the first session paid and gained.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "devserver/LevelRules.h"
#include "devserver/StandIn.h"
#include "engine/platform/Json.h"
#include "src/data/AttributeColumns.h"
#include "src/data/PropertyId.h"

namespace devserver::returning {

namespace {

using Value = engine::json::Value;
namespace json = engine::json;
namespace levels = devserver::levels;

// The balances a login record names by key.
constexpr std::pair<const char*, int> kLoginBalances[] = {
    {"gold", PropertyId::GOLD},       {"ingot", PropertyId::INGOT},
    {"feicui", PropertyId::FEICUI},   {"currTili", PropertyId::TILI},
    {"energy", PropertyId::ENERGY},   {"luckMoney", PropertyId::LUCKY_MONEY},
    {"honor", PropertyId::HONOR},     {"curExp", PropertyId::EXP}};

// The skill levels a hero the player gains comes with (the starter pick's, a draw's).
constexpr const char* kNewHeroSkills = "1#1#1#1#1#1";

// The entries of the record's list `key` by their `idKey`, in the list's order.
std::vector<std::pair<long long, Value>> entriesOf(const Value& record, const char* key,
                                                   const char* idKey) {
  // A list of pairs instead of a map, because the callers rebuild the record's lists in the order
  // the client first got them.
  std::vector<std::pair<long long, Value>> out;
  for (const auto& entry : json::member(record, key)) {
    out.emplace_back(json::getInt(entry, idKey), entry);
  }
  return out;
}

}  // namespace

void PlayerState::intoLogin(Value& record) const {
  record["level"] = level_;
  for (const auto& [key, code] : kLoginBalances) {
    // Presence decides, not the amount: a balance kept at 0 overwrites the record's figure, while
    // one the player has no entry for leaves it alone.
    if (balances_.count(code)) record[key] = balance(code);
  }
  record["maxExp"] = levels::playerNeed(level_);
  record["maxTili"] = staminaCap();
  record["tiliTime"] = staminaCountdown();
  record["levelZhuanPanPoint"] = wheelPoints_;
  bagIntoLogin(record);
  heroesIntoLogin(record);
  progressIntoLogin(record);
}

// The kept stacks decide what is in the bag; the record's own items merely lend their other
// fields. An item listed in the record without a stack therefore drops out.
void PlayerState::bagIntoLogin(Value& record) const {
  const auto listed = entriesOf(record, "items", "dbId");
  Value bag = Value::array();
  for (const auto& [dbId, s] : stacks_) {
    if (s.now <= 0) continue;
    const auto it = std::find_if(listed.begin(), listed.end(),
                                 [dbId = dbId](const auto& e) { return e.first == dbId; });
    // Starting from the record's entry keeps the fields not written below; a stack gained since
    // login starts with its `dbId` alone.
    Value entry = it != listed.end() ? it->second : Value{{"dbId", dbId}};
    entry["itemId"] = s.itemId;
    entry["count"] = s.now;
    if (const auto gear = gearProperty_.find(dbId); gear != gearProperty_.end()) {
      entry["property"] = gear->second;
    }
    bag.push_back(entry);
  }
  // An emptied bag must still replace a list the record has, or spent items would come back at the
  // next login. A record that had no list and needs none stays without the key.
  if (!bag.empty() || json::has(record, "items")) record["items"] = bag;
}

// Joins two stores: the worn piece gives its place, power and quality, and `gearProperty_`, by the
// same `dbId`, gives its property. A hero without worn pieces gets an empty list.
Value PlayerState::wornIntoLogin(int heroId) const {
  Value pieces = Value::array();
  const auto worn = worn_.find(heroId);
  if (worn == worn_.end()) return pieces;
  for (const auto& piece : worn->second) {
    const long long dbId = json::getInt(piece, "dbId");
    const auto gear = gearProperty_.find(dbId);
    Value property = gear != gearProperty_.end()
                         ? gear->second
                         : Value{{"baseProperty", ""}, {"phaseProperty", ""}, {"phaseLevel", 0}};
    // Written after the copy so that the worn piece's level wins over one the kept property may
    // carry.
    property["strengLevel"] = json::getInt(piece, "strengLevel");
    pieces.push_back({{"itemId", json::getInt(piece, "itemId")},
                      {"dbId", dbId},
                      {"position", json::getInt(piece, "position")},
                      {"power", json::getInt(piece, "power")},
                      {"quality", json::getInt(piece, "quality")},
                      {"property", property}});
  }
  // Sorted by position, so the list does not depend on the order in which the pieces were put on.
  std::sort(pieces.begin(), pieces.end(), [](const Value& a, const Value& b) {
    return json::getInt(a, "position") < json::getInt(b, "position");
  });
  return pieces;
}

void PlayerState::heroesIntoLogin(Value& record) const {
  // The record's heroes in its order, then those gained since.
  auto listed = entriesOf(record, "pets", "id");
  // Adds owned heroes the record lacks; the check by id keeps a hero already listed from appearing
  // twice.
  for (int id : owned_) {
    if (std::none_of(listed.begin(), listed.end(), [id](const auto& e) { return e.first == id; }))
      listed.emplace_back(id, Value{{"id", id}, {"skillLevels", kNewHeroSkills}});
  }
  Value pets = Value::array();
  for (auto& [id, pet] : listed) {
    // The reverse case: a hero the record lists but the player does not own is left out.
    if (!owned_.count(static_cast<int>(id))) continue;
    const auto at = heroes_.find(static_cast<int>(id));
    // Copied with `find`, since this method is const and cannot create the missing hero as heroOf
    // does; an owned hero without a kept entry reports the default values.
    const Hero hero = at != heroes_.end() ? at->second : Hero{};
    pet["starLevel"] = hero.star;
    pet["advance"] = hero.advance;
    pet["power"] = hero.power;
    pet["level"] = hero.level;
    pet["curexp"] = hero.exp;
    // Derived from the level and not kept, so it cannot disagree with the level written above.
    pet["maxexp"] = levels::heroNeed(hero.level);
    // The attributes its level, star and advance give, as a raised hero's are reckoned.
    for (const auto& [code, value] :
         levels::heroAttributes(id, hero.star, hero.level, hero.advance)) {
      // Here an attribute is a named key of the hero, whereas payExperience sends the same codes
      // as "code,value" texts.
      pet[std::string(AttributeColumns::columnOf(code))] = value;
    }
    pet["petItems"] = wornIntoLogin(static_cast<int>(id));
    pets.push_back(pet);
  }
  if (!pets.empty() || json::has(record, "pets")) record["pets"] = pets;
}

// `kind` 0 is the normal stages and 1 the elite ones. It indexes the three key arrays and the
// player's own arrays alike, so their orders must stay the same.
void PlayerState::progressIntoLogin(Value& record) const {
  static constexpr const char* kCleared[] = {"instancingid", "eliteinstancingid"};
  static constexpr const char* kRecords[] = {"stageRecords", "eliteStageRecords"};
  static constexpr const char* kBoxes[] = {"copiesReward", "eliteCopiesReward"};
  for (int kind : {0, 1}) {
    record[kCleared[kind]] = highestCleared(kind);
    Value stages = Value::array();
    for (long long id : cleared_[kind]) {
      const auto star = stars_[kind].find(id);
      const auto attempts = stageAttempts_.find(id);
      // A cleared stage without kept stars reports 0. Kept attempts apply to normal stages: one
      // with 2 left reports 2, while a normal stage without an entry, and each elite stage,
      // reports the full daily number.
      stages.push_back({{"instancingid", id},
                        {"star", star == stars_[kind].end() ? 0 : star->second},
                        {"surplusCount", kind == 0 && attempts != stageAttempts_.end()
                                             ? attempts->second
                                             : kStageAttemptsPerDay}});
    }
    record[kRecords[kind]] = stages;
    Value taken = Value::object();
    for (const auto& [chapter, mark] : boxesTaken_[kind]) {
      // Chapters become text keys, each holding one mark: elite chapter 3 with mark 2 gives "3"
      // with `elite_times` 2.
      taken[std::to_string(chapter)] = {{kind ? "elite_times" : "normal_times", mark}};
    }
    record[kBoxes[kind]] = taken;
  }
  // With no guide kept, the one in the first login's record stays.
  if (!guide_.is_null()) record["guide"] = guide_;
}

}  // namespace devserver::returning
