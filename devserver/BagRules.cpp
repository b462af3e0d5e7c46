// The developer game server's rules of a sale and an item used, and what a reward pays into the
// player's stacks and balances (ServerRules.h).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "devserver/ServerRules.h"
#include "devserver/ServerTables.h"
#include "engine/platform/Json.h"
#include "src/data/ItemInfo.h"
#include "src/data/PropertyId.h"
#include "src/resource/RewardType.h"

namespace devserver::returning {

using Value = engine::json::Value;
namespace json = engine::json;
using devserver::ServerTables;
using namespace rules;

namespace {

// The property a reward type pays into; 0 for a type the player keeps no balance of.
int propertyOf(int rewardType) {
  struct Pair {
    int type;
    int code;
  };
  // Pairs each reward type that lands in a balance with the property code grant() credits.
  // RewardType.item has no pair, because grant() settles items as stacks before it asks here; a
  // type missing from the list is reported and skipped there.
  static constexpr Pair kPairs[] = {
      {RewardType.exp, PropertyId::EXP},
      {RewardType.gold, PropertyId::GOLD},
      {RewardType.ingot, PropertyId::INGOT},
      {RewardType.tili, PropertyId::TILI},
      {RewardType.feicui, PropertyId::FEICUI},
      {RewardType.honor, PropertyId::HONOR},
      {RewardType.stone, PropertyId::SAINT_STONE},
      {RewardType.contribution, PropertyId::GUILD_POINT},
      {RewardType.energy, PropertyId::ENERGY},
      {RewardType.soul_green, PropertyId::SOUL_STONE_GREEN},
      {RewardType.soul_blue, PropertyId::SOUL_STONE_BLUE},
      {RewardType.soul_purple, PropertyId::SOUL_STONE_PURPLE},
      {RewardType.soul_red, PropertyId::SOUL_STONE_RED},
  };
  for (const auto& p : kPairs) {
    if (p.type == rewardType) return p.code;
  }
  // 0 doubles as the "no balance" answer, so no pair may use a property whose code is 0.
  return 0;
}

}  // namespace

// --- A sale: `count` of the stack `dbId`, at ItemInfoList's `price` each ---
PlayerState::Rules::Answer PlayerState::Rules::sale(PlayerState& p,
                                                    const RecordedRequest& request) {
  const auto dbId = intParam(request, "dbId");
  const auto count = intParam(request, "count");
  // A request without dbId takes the same path as an unknown one: both end at end() and get
  // kNoSuchItem.
  auto it = dbId ? p.stacks_.find(*dbId) : p.stacks_.end();
  // A stack sold or used down to zero stays in stacks_, so finding the record is not enough; its
  // count must be positive too.
  if (it == p.stacks_.end() || it->second.now <= 0) return refusal(kNoSuchItem);
  // The upper bound keeps `now` from going below zero in the subtraction further down.
  if (!count || *count < 1 || *count > it->second.now) return refusal(kTooFew);
  const Value item = ServerTables::get().rowWhere("ItemInfoList", "itemid", it->second.itemId);
  const long long price = json::getInt(item, "price");
  if (price <= 0) return refusal(kNotForSale);
  // Every refusal comes before this first write, so a refused sale leaves stack and gold
  // untouched. Selling 4 of 10 at price 50 leaves 6 and adds 200 gold.
  it->second.now -= *count;
  p.balances_[PropertyId::GOLD] += *count * price;
  Value reply = ok();
  // The reply carries the new gold total and the count left, not the amounts that changed.
  reply["silver"] = p.balances_[PropertyId::GOLD];
  reply["dbId"] = *dbId;
  reply["itemCount"] = it->second.now;
  return reply;
}

// Where a property list of `reply` names `code`; -1 when it does not.
int PlayerState::Rules::propertyListed(const Value& reply, int code) {
  const Value& list = json::member(reply, "property");
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The comma belongs to the prefix, so code 40 does not match "403,29388"; rfind with position
    // 0 tests the start of the text only.
    if (json::toText(list[i]).rfind(std::to_string(code) + ",", 0) == 0) return static_cast<int>(i);
  }
  return -1;
}

// --- An item used on the player ("useItem?", `param` of them): one that pays a balance
// (ItemInfoList `effecttype` gold, diamonds, stamina, experience, jade or energy) pays its
// `effectvalue` a unit, as the page's toast counts it; boxes and VIP cards keep their fixture
// reply ---
PlayerState::Rules::Answer PlayerState::Rules::useItem(PlayerState& p,
                                                       const RecordedRequest& request) {
  struct Pays {
    ItemEffectType effect;
    int code;
  };
  static constexpr Pays kPays[] = {
      {ItemEffectType::kGold, PropertyId::GOLD},
      {ItemEffectType::kDiamonds, PropertyId::INGOT},
      {ItemEffectType::kStamina, PropertyId::TILI},
      {ItemEffectType::kPlayerExperience, PropertyId::EXP},
      {ItemEffectType::kJade, PropertyId::FEICUI},
      {ItemEffectType::kEnergy, PropertyId::ENERGY},
  };
  const auto itemId = intParam(request, "itemId");
  const Value row = ServerTables::get().rowWhere("ItemInfoList", "itemid", itemId.value_or(-1));
  const auto effect = static_cast<ItemEffectType>(json::getInt(row, "effecttype"));
  const Pays* pays = nullptr;
  for (const auto& entry : kPays) {
    if (entry.effect == effect) pays = &entry;
  }
  // An empty answer differs from a refusal: this rule declines to answer, and it does so before
  // any count or balance is touched.
  if (!pays) return std::nullopt;
  // A missing `param` counts as 0, which the range check below turns into kTooFew for an item the
  // player holds.
  const long long count = intParam(request, "param").value_or(0);
  const long long dbId = p.stackOf(*itemId, 0);
  if (p.itemCount(*itemId) <= 0) return refusal(kNoSuchItem);
  if (count < 1 || count > p.itemCount(*itemId)) return refusal(kTooFew);
  Stack& stack = p.stack(dbId, *itemId);
  // `stack` is a reference to the player's own record, so the reply below reads the count left
  // after this use.
  stack.now -= count;
  // One statement credits the balance and keeps the new total for the reply. Three units with
  // effectvalue 100 on a balance of 500 make `value` 800, sent as the property code, a comma and
  // 800.
  const long long value = p.balances_[pays->code] += count * json::getInt(row, "effectvalue");
  Value reply = ok();
  reply["charType"] = 0;
  reply["items"] = Value::array({{{"dbId", dbId}, {"itemId", *itemId}, {"count", stack.now}}});
  reply["property"] = Value::array({std::to_string(pays->code) + "," + std::to_string(value)});
  return reply;
}

// Gives an id that no current stack has: the counter first steps over ids already in stacks_, then
// moves past the one returned, so two calls in a row differ even if no stack was made in between.
// The record itself is made by the caller.
long long PlayerState::newStackId() {
  while (stacks_.count(nextStackId_)) ++nextStackId_;
  return nextStackId_++;
}

// Pays first and reports afterwards. The loop credits each reward and notes the property codes and
// stack ids it touched; the two lists are then built from the final state. A caller that charges a
// price must do so before the call if the listed balance is to include it.
void PlayerState::grant(const RewardList& rewards, Value& reply, const char* propertyKey,
                        const char* itemsKey) {
  std::vector<int> codes;
  std::vector<long long> stacks;
  for (const auto& reward : rewards) {
    // The cast drops a fraction, so an amount of 0.5 becomes 0 and pays nothing.
    const auto amount = static_cast<long long>(reward.num);
    if (amount <= 0) continue;
    if (reward.rewardtype == RewardType.item &&
        !devserver::ServerTables::get().rowWhere("ItemEquipList", "itemid", reward.id).empty()) {
      // Equipment: a record of its own for each piece, at strength level 0.
      for (long long n = 0; n < amount; ++n) {
        const long long dbId = newStackId();
        stack(dbId, reward.id).now = 1;
        // This record is also what marks the stack as equipment: the reply loop below adds a
        // "property" object only for ids found in gearProperty_.
        gearProperty_[dbId] = {
            {"baseProperty", ""}, {"strengLevel", 0}, {"phaseProperty", ""}, {"phaseLevel", 0}};
        stacks.push_back(dbId);
      }
      continue;
    }
    if (reward.rewardtype == RewardType.item) {
      long long dbId = stackOf(reward.id, 0);
      // The id from stackOf() is used only if it names an existing stack of this very item;
      // otherwise a new one is taken. Testing count() first keeps stacks_[dbId] from creating an
      // empty record.
      if (!stacks_.count(dbId) || stacks_[dbId].itemId != reward.id) dbId = newStackId();
      Stack& s = stack(dbId, reward.id);
      s.now += amount;
      // The same item twice in one reward list, say 20 and then 5, grows one stack by 25 and is
      // listed once.
      if (std::find(stacks.begin(), stacks.end(), dbId) == stacks.end()) stacks.push_back(dbId);
      continue;
    }
    const int code = propertyOf(reward.rewardtype);
    if (code == 0) {
      std::printf("devserver: reward type %d is paid into nothing\n", reward.rewardtype);
      // A type with no balance does not stop the payment; the rewards after it are still paid.
      continue;
    }
    balances_[code] += amount;
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  // Written only after the last payment, so each line holds the end total: 100 and 50 gold on a
  // balance of 1000 give one line ending in 1150.
  Value properties = Value::array();
  for (int code : codes) {
    properties.push_back(std::to_string(code) + "," + std::to_string(balances_[code]));
  }
  Value items = Value::array();
  for (long long dbId : stacks) {
    const Stack& s = stacks_[dbId];
    Value entry = {{"dbId", dbId}, {"itemId", s.itemId}, {"count", s.now}};
    if (const auto gear = gearProperty_.find(dbId); gear != gearProperty_.end()) {
      entry["property"] = gear->second;
    }
    items.push_back(entry);
  }
  // Both keys are set even when nothing was paid, and replace what `reply` held under them.
  // Callers that add a property line of their own must therefore do it after grant().
  reply[propertyKey] = properties;
  reply[itemsKey] = items;
}

}  // namespace devserver::returning
