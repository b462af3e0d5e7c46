// The player's and the heroes' levels as the developer game server keeps them (StandIn.h,
// LevelRules.h): what a won stage pays and how a login record reports it.
#include <algorithm>
#include <string>

#include "devserver/LevelRules.h"
#include "devserver/ServerTables.h"
#include "devserver/StandIn.h"
#include "engine/platform/Json.h"
#include "src/data/PropertyId.h"

namespace devserver::returning {

namespace {

using Value = engine::json::Value;
namespace json = engine::json;
namespace levels = devserver::levels;

std::string entry(int code, long long value) {
  return std::to_string(code) + "," + std::to_string(value);
}

}  // namespace

PlayerState::Hero& PlayerState::heroOf(int id) {
  auto [at, drawn] = heroes_.try_emplace(id);
  Hero& hero = at->second;
  if (drawn) {
    const Value base = devserver::ServerTables::get().rowWhere("HeroFoundationList", "heroid", id);
    hero.star = static_cast<int>(std::max<long long>(1, json::getInt(base, "star")));
    hero.power = 100 * hero.star;
  }
  return hero;
}

void PlayerState::payExperience(const Value& stage, bool first, const std::vector<int>& fought,
                                Value& reply) {
  const int before = level_;
  long long& exp = balances_[PropertyId::EXP];
  const auto player = levels::gain({level_, exp},
                                   json::getInt(stage, first ? "firstexperience" : "experience"),
                                   levels::topLevel(), levels::playerNeed);
  level_ = player.level;
  exp = player.exp;
  // The level-up wheel: one spin once the level passes the next multiple of 5 below 40, as the
  // client counts it (set to one, not added to).
  if (before > 0 && before < 40 && level_ - before + before % 5 >= 5) wheelPoints_ = 1;
  Value& properties = reply["property"];
  if (!properties.is_array()) properties = Value::array();
  if (level_ != before) {
    properties.push_back(entry(PropertyId::LEVEL, level_));
    properties.push_back(entry(PropertyId::TILI_MAX, staminaCap()));  // the cap of the level
  }
  properties.push_back(entry(PropertyId::EXP_MAX, levels::playerNeed(level_)));
  properties.push_back(entry(PropertyId::EXP, exp));

  const int cap = levels::heroCap(level_);
  const long long gained = json::getInt(stage, "heroexperience");
  Value heroes = Value::array();
  for (int id : fought) {
    Hero& hero = heroOf(id);
    const int was = hero.level;
    const auto next = levels::gain({hero.level, hero.exp}, gained, cap, levels::heroNeed);
    hero.level = next.level;
    hero.exp = next.exp;
    Value values = Value::array();
    if (hero.level != was) {
      hero.power += levels::kPowerPerLevel * (hero.level - was);
      values.push_back(entry(PropertyId::LEVEL, hero.level));
      for (const auto& [code, value] :
           levels::heroAttributes(id, hero.star, hero.level, hero.advance)) {
        values.push_back(entry(code, value));
      }
      values.push_back(entry(PropertyId::POWER, hero.power));
    }
    values.push_back(entry(PropertyId::EXP_MAX, levels::heroNeed(hero.level)));
    values.push_back(entry(PropertyId::EXP, hero.exp));
    heroes.push_back({{"petId", id}, {"petProperty", values}});
  }
  reply["petProperties"] = heroes;
}

}  // namespace devserver::returning
