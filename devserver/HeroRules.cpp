// The developer game server's rules of the starter pick, star-up and evolution (ServerRules.h).
#include <string>
#include <utility>

#include "devserver/LevelRules.h"
#include "devserver/ServerRules.h"
#include "devserver/ServerTables.h"
#include "src/data/HeroStarUp.h"
#include "src/data/PropertyId.h"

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
  p.withExperienceCap(reply["addPet"]);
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
  hero.grown = true;
  Value reply = ok();
  reply["feicui"] = p.balances_[PropertyId::FEICUI];
  reply["petId"] = *id;
  Value values =
      Value::array({std::to_string(PropertyId::STAR) + "," + std::to_string(hero.star),
                    std::to_string(PropertyId::POWER) + "," + std::to_string(hero.power)});
  // The attributes at the new star, as a level's are sent.
  for (const auto& [code, value] : devserver::levels::heroAttributes(*id, hero.star, hero.level)) {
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
