// The developer game server's rules of the starter pick, star-up and evolution (ServerRules.h).
#include <algorithm>
#include <string>
#include <utility>

#include "devserver/LevelRules.h"
#include "devserver/ServerRules.h"
#include "devserver/ServerTables.h"
#include "src/data/HeroStarUp.h"
#include "src/data/PropertyId.h"
#include "src/layer/herolayer/HeroInfoRecords.h"

namespace devserver::returning {

using Value = engine::json::Value;
namespace json = engine::json;
using devserver::ServerTables;
using namespace rules;

// --- The starter pick: the hero picked, once ---
PlayerState::Rules::Answer PlayerState::Rules::starterPick(PlayerState& p,
                                                           const RecordedRequest& request) {
  const auto hero = intParam(request, "petId");
  if (!hero || ServerTables::get().rowWhere("HeroFoundationList", "heroid", *hero).empty()) {
    return refusal(kNoSuchHero);
  }
  if (std::exchange(p.starterPicked_, true)) return refusal(kAlreadyClaimed);
  p.owned_.insert(static_cast<int>(*hero));
  p.heroes_[static_cast<int>(*hero)] = {.star = 1, .advance = 1, .power = 120};
  Value reply = ok();
  reply["addPet"] = {{"id", *hero},  {"starLevel", 1}, {"level", 1},
                     {"advance", 1}, {"power", 120},   {"skillLevels", "1#1#1#1#1#1"}};
  return reply;
}

// --- One-key equip: for each slot of the hero asked, the best piece of the bag for it as the hero
// screen ranks its candidates (wearable at the hero's level, then quality, then power) goes on
// when the slot is bare or the piece beats the one worn; a piece keeps its strength level on
// the hero and back in the bag, where each piece it replaces returns. The pieces the request
// names are the client's guess: the server decides what changes ---
PlayerState::Rules::Answer PlayerState::Rules::oneKeyEquip(PlayerState& p,
                                                           const RecordedRequest& request) {
  const auto id = intParam(request, "petId");
  if (!id || !p.owns(static_cast<int>(*id))) return refusal(kNoSuchHero);
  if (const std::string named = param(request, "dbIds"); !named.empty()) {
    const auto list = json::parse(named);
    if (!list || !list->is_array() || list->size() > kEquipSlots) return refusal(kNoSuchItem);
  }
  const int heroId = static_cast<int>(*id);
  Hero& hero = p.heroOf(heroId);
  const auto& tables = ServerTables::get();
  const int type = static_cast<int>(
      json::getInt(tables.rowWhere("HeroFoundationList", "heroid", heroId), "type"));
  // The bag's pieces as the hero screen's records hold them.
  Value bag = Value::object();
  for (const auto& [dbId, stack] : p.stacks_) {
    if (stack.now <= 0) continue;
    const Value equip = tables.rowWhere("ItemEquipList", "itemid", stack.itemId);
    if (equip.empty()) continue;
    const long long quality = json::getInt(equip, "rank");
    bag[std::to_string(dbId)] = {
        {"dbid", dbId},
        {"itemid", stack.itemId},
        {"quality", quality},
        {"power", kPowerPerQuality * quality},
        {"level",
         json::getInt(tables.rowWhere("ItemInfoList", "itemid", stack.itemId), "levelfloor")},
        {"equipment",
         {{"herotype", json::member(equip, "herotype")},
          {"equippos", json::getInt(equip, "equippos")}}}};
  }
  const auto propertyOf = [&p](long long dbId) -> Value& {
    Value& property = p.gearProperty_[dbId];
    if (!property.is_object()) {
      property = {
          {"baseProperty", ""}, {"strengLevel", 0}, {"phaseProperty", ""}, {"phaseLevel", 0}};
    }
    return property;
  };
  auto& worn = p.worn_[heroId];
  const long long wornBefore = p.wornPower(heroId);
  Value changed = Value::array();
  for (int slot = 1; slot <= kEquipSlots; ++slot) {
    const Value candidates = heroInfo::slotCandidates(bag, slot, type, hero.level);
    if (candidates.empty() || json::getInt(candidates[0], "equipState") != 1) continue;
    const auto on = std::find_if(worn.begin(), worn.end(), [slot](const Value& piece) {
      return json::getInt(piece, "position") == slot;
    });
    if (on != worn.end() && !heroInfo::isBetterItem(*on, candidates)) continue;
    if (on != worn.end()) {
      const long long off = json::getInt(*on, "dbId"), offItem = json::getInt(*on, "itemId");
      Value& property = propertyOf(off);
      property["strengLevel"] = json::getInt(*on, "strengLevel");
      p.stack(off, offItem).now = 1;
      changed.push_back({{"dbId", off}, {"itemId", offItem}, {"count", 1}, {"property", property}});
      worn.erase(on);
    }
    const Value& best = candidates[0];
    const long long dbId = json::getInt(best, "dbid"), itemId = json::getInt(best, "itemid");
    p.stack(dbId, itemId).now = 0;
    bag.erase(std::to_string(dbId));
    changed.push_back({{"dbId", dbId}, {"itemId", itemId}, {"count", 0}});
    worn.push_back({{"position", slot},
                    {"dbId", dbId},
                    {"itemId", itemId},
                    {"power", json::getInt(best, "power")},
                    {"quality", json::getInt(best, "quality")},
                    {"strengLevel", json::getInt(propertyOf(dbId), "strengLevel")}});
  }
  // The hero's power rises by the power of the pieces put on, less that of those they replace.
  hero.power += p.wornPower(heroId) - wornBefore;
  Value reply = ok();
  reply["petId"] = heroId;
  reply["petProperty"] =
      Value::array({std::to_string(PropertyId::POWER) + "," + std::to_string(hero.power)});
  reply["petItems"] = p.wornIntoLogin(heroId);
  reply["items"] = changed;
  return reply;
}

// --- Star-up and evolution: the hero's next star at the price HeroStarupList gives (the
// star-up panel's own reckoning): its shards and jade for stars 2 to 5, evolution stones and
// jade for star 6; each star adds kPowerPerStar to the hero's power ---
PlayerState::Rules::Answer PlayerState::Rules::raiseStar(PlayerState& p,
                                                         const RecordedRequest& request,
                                                         bool evolution) {
  const auto id = intParam(request, "petId");
  if (!id || !p.owns(static_cast<int>(*id))) return refusal(kNoSuchHero);
  Hero& hero = p.heroOf(static_cast<int>(*id));
  const Value row = ServerTables::get().rowWhere("HeroStarupList", "id", *id);
  const auto cost = HeroStarUp::nextCost(row, static_cast<int>(*id), hero.star, hero.advance);
  if (row.empty() || !cost || cost->evolution != evolution) return refusal(kNoStarUp);
  const long long count = static_cast<long long>(cost->itemCount);
  const long long jade = static_cast<long long>(cost->jade);
  if (p.itemCount(cost->itemId) < count) return refusal(kTooFew);
  if (p.balances_[PropertyId::FEICUI] < jade) return refusal(kNoJade);
  p.balances_[PropertyId::FEICUI] -= jade;
  const long long dbId = p.stackOf(cost->itemId, 0);
  Stack& stack = p.stack(dbId, cost->itemId);
  stack.now -= count;
  hero.star = cost->targetStar;
  hero.power += kPowerPerStar;
  Value reply = ok();
  reply["feicui"] = p.balances_[PropertyId::FEICUI];
  reply["petId"] = *id;
  Value values =
      Value::array({std::to_string(PropertyId::STAR) + "," + std::to_string(hero.star),
                    std::to_string(PropertyId::POWER) + "," + std::to_string(hero.power)});
  // The attributes at the new star, as a level's are sent.
  for (const auto& [code, value] :
       devserver::levels::heroAttributes(*id, hero.star, hero.level, hero.advance)) {
    values.push_back(std::to_string(code) + "," + std::to_string(value));
  }
  reply["petProperty"] = values;
  reply["items"] = Value::array({{{"dbId", dbId}, {"itemId", cost->itemId}, {"count", stack.now}}});
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::starUp(PlayerState& p, const RecordedRequest& r) {
  return raiseStar(p, r, false);
}

PlayerState::Rules::Answer PlayerState::Rules::evolve(PlayerState& p, const RecordedRequest& r) {
  return raiseStar(p, r, true);
}

}  // namespace devserver::returning
