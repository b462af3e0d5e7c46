// The developer game server's rules of the chance games: the lucky draw, stone cutting, the
// limited-hero wheel, the wish page, the Nian beast, the slot machines, the online card flip and
// the lucky wheel (ServerRules.h).
#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "devserver/LuckGamesReplies.h"
#include "devserver/ServerRules.h"
#include "devserver/ServerTables.h"
#include "engine/platform/Json.h"
#include "src/data/LuckGames.h"
#include "src/data/PropertyId.h"
#include "src/data/RewardString.h"
#include "src/resource/RewardType.h"

namespace devserver::returning {

using Value = engine::json::Value;
namespace json = engine::json;
using devserver::ServerTables;
using namespace rules;

// --- Lucky draw: the day's first pull free, each further one kLuckyPullPrice diamonds; the
// prize drawn by GongXiFaCai's `gailv` weights among the rows of the player's VIP level ---
long long PlayerState::Rules::pullPrice(const PlayerState& p) {
  // The price depends only on the pulls already made, so luckyPull() calls this before counting
  // the pull to get its cost and again afterwards to announce the next one's.
  return p.luckyPulls_ == 0 ? 0 : kLuckyPullPrice;
}

PlayerState::Rules::Answer PlayerState::Rules::luckyList(PlayerState& p, const RecordedRequest&) {
  Value reply = ok();
  reply["beginMonth"] = 2;
  reply["beginDay"] = 1;
  reply["endMonth"] = 2;
  reply["endDay"] = 15;
  reply["cost"] = pullPrice(p);
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::luckyPull(PlayerState& p, const RecordedRequest&) {
  const long long cost = pullPrice(p);
  // A reference into the player's balances, not a copy: a prize that pays diamonds changes it too,
  // and the lines after grant() read the final total.
  long long& diamonds = p.balances_[PropertyId::INGOT];
  if (diamonds < cost) return refusal(kNoDiamonds);
  Value prizes = Value::array();
  long long total = 0;
  for (const auto& row : ServerTables::get().rows("GongXiFaCai")) {
    // Rows above the player's VIP level and rows without weight stay out of both the total and the
    // draw, so the roll below covers exactly the rows collected here.
    if (json::getInt(row, "vip") > p.vip_ || json::getInt(row, "gailv") <= 0) continue;
    total += json::getInt(row, "gailv");
    prizes.push_back(row);
  }
  if (total <= 0) return refusal(kNoSuchReward);
  // The roll lies in 0 to total-1 and each row takes its weight off until it falls below zero.
  // With weights 50, 30 and 20, a roll of 65 becomes 15 and then -15, which picks the second row;
  // rolls 0 to 49 pick the first.
  long long roll = std::uniform_int_distribution<long long>(0, total - 1)(p.rng_);
  const Value* prize = &prizes[0];
  for (const auto& row : prizes) {
    prize = &row;
    if ((roll -= json::getInt(row, "gailv")) < 0) break;
  }
  // Charged after the last refusal and before grant(), so a diamond total that grant() lists
  // already has the price taken off.
  diamonds -= cost;
  ++p.luckyPulls_;
  Value reply = ok();
  p.grant(LuckGames::luckyDrawReward(*prize), reply, "property", "bagItems");
  // If the prize itself paid diamonds, grant() has listed the balance already and a second line
  // would repeat it. A free pull that pays no diamonds leaves the balance as it was and needs no
  // line.
  if (cost > 0 && propertyListed(reply, PropertyId::INGOT) < 0) {
    reply["property"].push_back(std::to_string(PropertyId::INGOT) + "," + std::to_string(diamonds));
  }
  reply["configId"] = json::getInt(*prize, "id");
  reply["cost"] = pullPrice(p);
  return reply;
}

// --- Stone cutting (CutFeicui): a held stone of the type is cut for nothing, else a free cut,
// else `need` diamonds times the multiplier; every cut uses one of the day's cuts; the yield
// is drawn by the row's `suc` weights among its `sold` amounts, times the multiplier ---
Value PlayerState::Rules::cutCounts(PlayerState& p) {
  // Reads the counters as they stand, so cut() must lower them before it calls this.
  Value reply = ok();
  reply["surplusFreeBuyCount"] = p.freeCuts_;
  reply["surplusGoldBuyCount"] = p.cutsLeft_;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::cutOpen(PlayerState& p, const RecordedRequest&) {
  Value reply = cutCounts(p);
  Value held = Value::array();
  for (const auto& [type, count] : p.heldStones_)
    held.push_back({{"_type", type}, {"count", count}});
  reply["data"] = held;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::cut(PlayerState& p, const RecordedRequest& request) {
  // Indexed by `rate` minus 1; the range check on `rate` below keeps the index inside these three
  // entries.
  static constexpr long long kMultipliers[] = {1, 10, 100};
  const auto type = intParam(request, "_type");
  const auto rate = intParam(request, "rate").value_or(1);
  const Value row = ServerTables::get().rowWhere("CutFeicui", "typeA", type.value_or(-1));
  if (!type || row.empty() || rate < 1 || rate > 3) return refusal(kNoSuchItem);
  if (p.cutsLeft_ <= 0) return refusal(kNoCutsLeft);
  const long long multiplier = kMultipliers[rate - 1];
  // Looked up only after the table row is known to exist, so an unknown type leaves no entry
  // behind. For a type the player does not hold, the entry starts at 0.
  int& held = p.heldStones_[*type];
  // Diamonds are needed only when neither a stone of this type nor a free cut is left. With `need`
  // 20 and rate 2, such a cut costs 200.
  const bool paid = held <= 0 && p.freeCuts_ <= 0;
  const long long cost = paid ? json::getInt(row, "need") * multiplier : 0;
  long long& diamonds = p.balances_[PropertyId::INGOT];
  if (diamonds < cost) return refusal(kNoDiamonds);
  // A held stone goes before a free cut, and only one of the two is used. Both wait until the
  // diamond check has passed, so a refusal consumes nothing.
  if (held > 0) {
    --held;
  } else if (p.freeCuts_ > 0) {
    --p.freeCuts_;
  }
  // No condition is needed here, since the cost is 0 for a cut made with a stone or a free cut.
  diamonds -= cost;
  --p.cutsLeft_;
  long long total = 0;
  // A negative weight counts as 0. The draw below must clamp in the same way, or the weights it
  // subtracts would no longer add up to `total`.
  for (int i = 1; i <= 5; ++i)
    total += std::max<long long>(0, json::getInt(row, "suc" + std::to_string(i)));
  long long roll = total > 0 ? std::uniform_int_distribution<long long>(0, total - 1)(p.rng_) : 0;
  // The plain `sold` amount is the fallback for a row with no weights: `total` is then 0 and the
  // loop below does not run.
  long long sold = json::getInt(row, "sold");
  for (int i = 1; i <= 5 && total > 0; ++i) {
    sold = json::getInt(row, "sold" + std::to_string(i));
    // With weights 50, 30 and 20, a roll of 85 goes to 35, 5 and -15, so the third amount is paid.
    if ((roll -= std::max<long long>(0, json::getInt(row, "suc" + std::to_string(i)))) < 0) break;
  }
  Value reply = cutCounts(p);
  const RewardEntry yield{.rewardtype = static_cast<int>(json::getInt(row, "soldtype")),
                          .num = static_cast<double>(sold * multiplier)};
  p.grant({yield}, reply);
  if (cost > 0) {
    // The price came off before grant(), but grant() lists only what it pays into, so the diamond
    // total is added by hand.
    reply["property"].push_back(std::to_string(PropertyId::INGOT) + "," + std::to_string(diamonds));
  }
  // grant() writes a stack list in any case; the answer to a cut goes out without it.
  reply.erase("items");
  reply["_type"] = *type;
  reply["count"] = held;
  reply["soldPrice"] = sold * multiplier;
  return reply;
}

// --- The limited-hero wheel: its slots and odds TimeHeroTurnLayerItem's (`probability`
// cumulative over 10000), a spin kWheelSpinPrice diamonds (ten for nine), the spins counted;
// a TimeHeroTurnLayerReward row once the spins reach its `times`, once ---
Value PlayerState::Rules::serverRewards(const RewardList& rewards, const char* amountKey) {
  // The amount's key is a parameter because the replies differ: wheelList() sends "rewardCount",
  // while the spin, the claim and the Nian challenge send "rewardSum".
  Value list = Value::array();
  for (const auto& r : rewards) {
    list.push_back({{"rewardType", r.rewardtype}, {"rewardId", r.id}, {amountKey, r.num}});
  }
  return list;
}

// Gives 2 for claimed, 1 for claimable and 0 for not reached. The claim is tested first, because
// the spin count stays above the row's `times` after claiming and would otherwise show the row as
// claimable again.
int PlayerState::Rules::wheelRowState(PlayerState& p, const Value& row) {
  if (p.claimed(kWheelClaim, json::getInt(row, "id"))) return 2;
  return p.wheelSpins_ >= json::getInt(row, "times") ? 1 : 0;
}

PlayerState::Rules::Answer PlayerState::Rules::wheelList(PlayerState& p, const RecordedRequest&) {
  Value reply = ok();
  reply["diffTime"] = p.secondsUntil(p.wheelEndsAt_);
  reply["turnCount"] = p.wheelSpins_;
  Value slots = Value::array();
  for (const auto& row : ServerTables::get().rows("TimeHeroTurnLayerItem")) {
    Value slot = {{"itemType", json::getInt(row, "type")},
                  {"itemId", json::getInt(row, "itemid")},
                  {"itemCount", json::getInt(row, "sellnum")},
                  {"isXiyou", json::getInt(row, "xiyou") == 1}};
    // Only the first slot carries the price; `slots` is still empty at that moment because the
    // slot is pushed afterwards.
    if (slots.empty()) slot["costItemCount"] = kWheelSpinPrice;
    slots.push_back(slot);
  }
  reply["turnList"] = slots;
  Value rows = Value::array();
  for (const auto& row : ServerTables::get().rows("TimeHeroTurnLayerReward")) {
    rows.push_back(
        {{"configId", json::getInt(row, "id")},
         {"times", json::getInt(row, "times")},
         {"state", wheelRowState(p, row)},
         {"reward",
          serverRewards(RewardString::decodeF1(json::member(row, "reward1type")), "rewardCount")}});
  }
  reply["rewardList"] = rows;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::wheelSpin(PlayerState& p,
                                                         const RecordedRequest& request) {
  const long long times = intParam(request, "sum").value_or(1);
  if (times != 1 && times != 10) return refusal(kNoSuchReward);
  const long long cost = kWheelSpinPrice * (times == 1 ? 1 : 9);
  long long& diamonds = p.balances_[PropertyId::INGOT];
  if (diamonds < cost) return refusal(kNoDiamonds);
  const Value& slots = ServerTables::get().rows("TimeHeroTurnLayerItem");
  // Tested before the charge, so an empty table costs nothing. It also protects the size() - 1
  // below, which would wrap around to a huge index for zero slots.
  if (slots.empty()) return refusal(kNoSuchReward);
  diamonds -= cost;
  RewardList won;
  std::size_t index = 0;
  for (long long spin = 0; spin < times; ++spin) {
    const long long roll = std::uniform_int_distribution<long long>(1, kWheelOdds)(p.rng_);
    // The last slot is the default for a roll above every listed probability.
    index = slots.size() - 1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // The first slot whose cumulative value reaches the roll wins, so the rows must be in rising
      // order. With 5000, 8000 and 10000, a roll of 6200 stops at index 1, which gives that slot a
      // chance of 3000 in 10000.
      if (roll <= json::getInt(slots[i], "probability")) {
        index = i;
        break;
      }
    }
    const Value& slot = slots[index];
    won.push_back({.rewardtype = static_cast<int>(json::getInt(slot, "type")),
                   .id = json::getInt(slot, "itemid"),
                   .num = static_cast<double>(json::getInt(slot, "sellnum"))});
  }
  p.wheelSpins_ += times;
  Value reply = ok();
  p.grant(won, reply, "property", "bagItems");
  // This reply names its balances one by one instead of listing them. They are read after grant(),
  // so diamonds, gold or jade won in the spins are included.
  reply.erase("property");
  reply["ingot"] = diamonds;
  reply["silver"] = p.balances_[PropertyId::GOLD];
  reply["feicui"] = p.balances_[PropertyId::FEICUI];
  reply["turnCount"] = p.wheelSpins_;
  // After ten spins this is the slot of the last one; "configs" holds the winnings of all the
  // spins in order.
  reply["index"] = index;
  reply["configs"] = serverRewards(won, "rewardSum");
  // The added spins can bring a reward row to its `times`, so the claim flags are marked as due.
  p.claimFlagsDue_ = true;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::wheelClaim(PlayerState& p,
                                                          const RecordedRequest& request) {
  const auto id = intParam(request, "configId");
  const Value row = ServerTables::get().rowWhere("TimeHeroTurnLayerReward", "id", id.value_or(-1));
  if (!id || row.empty()) return refusal(kNoSuchReward);
  // The state is worked out by the function that wheelList() uses, so a row shown as claimable
  // there is accepted here, and the two refusals tell a claimed row from an unreached one.
  const int state = wheelRowState(p, row);
  if (state == 2) return refusal(kAlreadyClaimed);
  if (state == 0) return refusal(kNotYet);
  // Recorded before paying; a repeated request then finds state 2 and is refused.
  p.claimOnce(kWheelClaim, *id);
  const RewardList rewards = RewardString::decodeF1(json::member(row, "reward1type"));
  Value reply = ok();
  p.grant(rewards, reply, "property", "bagItems");
  reply["configs"] = serverRewards(rewards, "rewardSum");
  return reply;
}

// --- Wish page (Mywish): a wish of the day's slot costs a wish point and one of the day's
// wishes; the claim pays every wished row (with the page's own reader) once and empties the
// board; claimable while a wish is on it ---
Value PlayerState::Rules::wishRecord(PlayerState& p) {
  Value reply = ok();
  reply["curWishPoint"] = p.wishPoints_;
  reply["canWishCount"] = p.wishesLeft_;
  reply["state"] = p.wished_.empty() ? 0 : 1;
  Value list = Value::array();
  // The numbers are positions in Mywish counted from 1 across the days, not slots within a day.
  for (int position : p.wished_) list.push_back(position);
  reply["list"] = list;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::wishState(PlayerState& p, const RecordedRequest&) {
  Value reply = wishRecord(p);
  // update() adds the page's dates to the record and leaves the counts, state and list from
  // wishRecord() in place.
  reply.update({{"diffTime", 125},
                {"dayRevert", 4},
                {"beginMonth", 12},
                {"beginDay", 20},
                {"endMonth", 12},
                {"endDay", 27},
                {"openDay", p.wishDay_}});
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::makeWish(PlayerState& p,
                                                        const RecordedRequest& request) {
  const auto slot = intParam(request, "index");
  const int day =
      LuckGames::wishDay(static_cast<int>(intParam(request, "day").value_or(p.wishDay_)));
  const Value& rows = ServerTables::get().rows("Mywish");
  // The slot must stay within 1 to 10, since slot 11 of one day would be slot 1 of the next. A
  // wish for a day other than the player's current one is refused.
  if (!slot || *slot < 1 || *slot > 10 || day != p.wishDay_) return refusal(kNoSuchReward);
  // Ten rows belong to each day: day 3, slot 4 is position (3 - 1) * 10 + 4 = 24. Counting from 1
  // makes a position equal to the number of rows the last valid one.
  const int position = (day - 1) * 10 + static_cast<int>(*slot);
  if (position > static_cast<int>(rows.size())) return refusal(kNoSuchReward);
  // Both counters are checked before either is lowered, so a refused wish uses up neither.
  if (p.wishesLeft_ <= 0) return refusal(kNoWishesLeft);
  if (p.wishPoints_ <= 0) return refusal(kNoWishPoints);
  --p.wishesLeft_;
  --p.wishPoints_;
  p.wished_.push_back(position);
  return wishRecord(p);
}

PlayerState::Rules::Answer PlayerState::Rules::wishClaim(PlayerState& p, const RecordedRequest&) {
  if (p.wished_.empty()) return refusal(kNotYet);
  // The rewards must be worked out before the board is cleared, because they are read from the
  // wished positions.
  const RewardList rewards = LuckGames::wishClaim(ServerTables::get().rows("Mywish"), p.wished_);
  p.wished_.clear();
  Value reply = ok();
  // A claim empties the board but gives no wishes back, so the count is sent unchanged.
  reply["canWishCount"] = p.wishesLeft_;
  p.grant(rewards, reply, "property", "bagItems");
  return reply;
}

// --- Nian beast: the free challenges first, else fixedCostIngot (one) or costIngot (ten)
// diamonds; each challenge adds a kill and pays kNianGold gold and kNianStones of item 2009
// (the server's draw, which no table gives); the rank counts the ranked players ahead ---
PlayerState::Rules::Answer PlayerState::Rules::nianInfo(PlayerState& p, const RecordedRequest&) {
  // The fixture supplies the rank list and the other fixed fields; the player's own numbers are
  // written over it below. If the text does not parse, a plain success reply takes its place and
  // nobody is counted as ahead.
  Value reply = json::parse(luckreplies::kYearBeastInfoReply).value_or(ok());
  int ahead = 0;
  for (const auto& ranked : json::member(reply, "rankList")) {
    // The comparison adds 1 or 0. It is strict, so a tie does not push the player down: against
    // kills of 100, 80 and 80, a player with 80 has one ahead and ranks second.
    ahead += json::getInt(ranked, "killSum") > p.nianKills_;
  }
  // A player without kills gets rank 0 rather than a place behind the list.
  reply["myRank"] = p.nianKills_ > 0 ? ahead + 1 : 0;
  reply["mykillSum"] = p.nianKills_;
  reply["surplusCount"] = p.nianFree_;
  reply["fixedCostIngot"] = kNianPriceOne;
  reply["costIngot"] = kNianPriceTen;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::nianChallenge(PlayerState& p,
                                                             const RecordedRequest& request) {
  const long long count = intParam(request, "count").value_or(1);
  if (count != 1 && count != 10) return refusal(kNoSuchReward);
  // Only a single challenge can be free. A challenge of ten pays its full price even while free
  // ones are left, and does not use them up.
  const bool free = count == 1 && p.nianFree_ > 0;
  const long long cost = free ? 0 : (count == 1 ? kNianPriceOne : kNianPriceTen);
  long long& diamonds = p.balances_[PropertyId::INGOT];
  if (diamonds < cost) return refusal(kNoDiamonds);
  diamonds -= cost;
  if (free) --p.nianFree_;
  p.nianKills_ += count;
  const RewardList rewards{
      {.rewardtype = RewardType.gold, .num = static_cast<double>(kNianGold * count)},
      {.rewardtype = RewardType.item,
       .id = kNianStoneItem,
       .num = static_cast<double>(kNianStones * count)}};
  Value reply = ok();
  p.grant(rewards, reply, "playerProperty", "bagItems");
  if (cost > 0) {
    // No check for an earlier diamond line is needed here, as the rewards are only gold and an
    // item, so grant() cannot have listed the diamonds.
    reply["playerProperty"].push_back(std::to_string(PropertyId::INGOT) + "," +
                                      std::to_string(diamonds));
  }
  reply["rewardList"] = serverRewards(rewards, "rewardSum");
  return reply;
}

// --- The slot machines: one digit a day, drawn by the server's generator at the last
// position still -1; all drawn, the prize is claimable at once (so a person trying it sees the
// claim) and pays the digits read as one number: that much gold and a tenth of it in jade on
// the gold slot, that many diamonds on the diamond slot, once ---
Value PlayerState::Rules::slotWindow(PlayerState& p, int machine) {
  // A digit of -1 is one not drawn yet, so `open` means that at least one spin is still to come.
  const auto& slot = p.slots_[machine];
  const bool open = std::find(slot.digits.begin(), slot.digits.end(), -1) != slot.digits.end();
  Value reply = ok();
  Value list = Value::array();
  for (int d : slot.digits) list.push_back(d);
  reply["list"] = list;
  // Spinning is offered only while a digit is missing and today's spin is unused.
  reply["yaoState"] = open && !slot.spunToday ? 1 : 0;
  // 2 is claimed, 0 is digits still missing, 1 is ready to claim.
  reply["rewardState"] = slot.claimed ? 2 : (open ? 0 : 1);
  reply["finishState"] = open ? 1 : 0;
  reply.update(
      {{"beginMonth", 12}, {"beginDay", machine == 0 ? 20 : 24}, {"endMonth", 12}, {"endDay", 31}});
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::slotSpin(PlayerState& p, int machine) {
  auto& slot = p.slots_[machine];
  // The search runs from the back, so the number fills from its units upwards: after -1, -1, 7 the
  // next spin sets the middle digit. The iterator points into the player's own digits, and the
  // draw is written through it.
  auto at = std::find(slot.digits.rbegin(), slot.digits.rend(), -1);
  if (at == slot.digits.rend()) return refusal(kNotYet);
  if (slot.spunToday) return refusal(kSpunToday);
  *at = std::uniform_int_distribution<int>(0, 9)(p.rng_);
  // Set before slotWindow() is called, so the reply already shows that no further spin is possible
  // today.
  slot.spunToday = true;
  Value reply = slotWindow(p, machine);
  reply.erase("rewardState");
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::slotClaim(PlayerState& p, int machine) {
  auto& slot = p.slots_[machine];
  if (slot.claimed) return refusal(kAlreadyClaimed);
  // A digit still at -1 would spoil the number built below, so the claim waits for the last one.
  if (std::find(slot.digits.begin(), slot.digits.end(), -1) != slot.digits.end())
    return refusal(kNotYet);
  long long number = 0;
  // Reads the digits from left to right: 0, 4, 2, 7 gives 427. On machine 0 that pays 427 gold
  // and, by whole-number division, 42 jade.
  for (int d : slot.digits) number = number * 10 + d;
  slot.claimed = true;
  Value reply = ok();
  if (machine == 0) {
    // Each assignment pays into the balance and puts the new total, not the gain, into the reply.
    reply["gold"] = p.balances_[PropertyId::GOLD] += number;
    reply["feicui"] = p.balances_[PropertyId::FEICUI] += number / 10;
  } else {
    reply["ingot"] = p.balances_[PropertyId::INGOT] += number;
  }
  return reply;
}

// The window, spin and claim requests of both machines share one implementation each. The number
// passed is the index into slots_, and must be the same in the three handlers of a machine: 0 for
// gold, 1 for diamonds.
PlayerState::Rules::Answer PlayerState::Rules::goldSlotWindow(PlayerState& p,
                                                              const RecordedRequest&) {
  return slotWindow(p, 0);
}

PlayerState::Rules::Answer PlayerState::Rules::goldSlotSpin(PlayerState& p,
                                                            const RecordedRequest&) {
  return slotSpin(p, 0);
}

PlayerState::Rules::Answer PlayerState::Rules::goldSlotClaim(PlayerState& p,
                                                             const RecordedRequest&) {
  return slotClaim(p, 0);
}

PlayerState::Rules::Answer PlayerState::Rules::diamondSlotWindow(PlayerState& p,
                                                                 const RecordedRequest&) {
  return slotWindow(p, 1);
}

PlayerState::Rules::Answer PlayerState::Rules::diamondSlotSpin(PlayerState& p,
                                                               const RecordedRequest&) {
  return slotSpin(p, 1);
}

PlayerState::Rules::Answer PlayerState::Rules::diamondSlotClaim(PlayerState& p,
                                                                const RecordedRequest&) {
  return slotClaim(p, 1);
}

// --- Online card flip (TimeReward): rows 1 to n-4 are the free flips, each due `needTime`
// minutes after the last; a free flip deals three of its row's rewards and gives the touched
// card; until the next free flip the other cards can be bought at 100 x (paid flips + 1)
// diamonds; rows n-3 to n-1 pay once the flips reach their `needTimes` ---
std::vector<Value> PlayerState::Rules::flipRows(bool schedule) {
  const Value& rows = ServerTables::get().rows("TimeReward");
  std::vector<Value> out;
  const std::size_t n = rows.size();
  // The bounds add to `i` instead of subtracting from `n`, which is unsigned and would wrap in a
  // short table. With 8 rows, indexes 0 to 3 are the free flips, 4 to 6 the count rewards, and
  // index 7 is in neither list.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if ((i + 4 < n) == schedule) out.push_back(rows[i]);
  }
  return out;
}

// Gives -1 when the free flips are used up, otherwise the seconds until the next one. flip() takes
// exactly 0 as due, so -1 and a running wait both lead to the buying branch.
long long PlayerState::Rules::flipWait(PlayerState& p) {
  const long long freeMade = p.flipsTotal_ - p.flipsPaid_;
  if (freeMade >= static_cast<long long>(flipRows(true).size())) return -1;
  return p.secondsUntil(p.nextFreeFlipAt_);
}

Value PlayerState::Rules::flipRecord(PlayerState& p) {
  Value reply = ok();
  reply["surplusTime"] = flipWait(p);
  reply["totalChouPai"] = p.flipsTotal_;
  reply["ingotChouPai"] = p.flipsPaid_;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::flipState(PlayerState& p, const RecordedRequest&) {
  Value reply = flipRecord(p);
  reply["list"] = listOf(p.claimed_[kFlipClaim]);
  reply["times"] = p.onlineMinutes_;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::flip(PlayerState& p,
                                                    const RecordedRequest& request) {
  const long long index = intParam(request, "index").value_or(0);
  if (index < 1 || index > 3) return refusal(kNoSuchReward);
  long long cost = 0;
  if (flipWait(p) == 0) {
    // A free flip: three of the row's rewards dealt, in the server's order.
    const Value row = flipRows(true)[static_cast<std::size_t>(p.flipsTotal_ - p.flipsPaid_)];
    RewardList pool;
    for (int i = 1; i <= 5; ++i) {
      const std::string n = std::to_string(i);
      const RewardEntry r{.rewardtype = static_cast<int>(json::getInt(row, "reward" + n)),
                          .id = json::getInt(row, "reward" + n + "id"),
                          .num = static_cast<double>(json::getInt(row, "reward" + n + "num"))};
      // Unused reward columns are skipped, so the pool can hold fewer than three entries.
      if (r.rewardtype > 0 && r.num > 0) pool.push_back(r);
    }
    std::shuffle(pool.begin(), pool.end(), p.rng_);
    // Cutting the list after the shuffle leaves a random choice of up to three, already in the
    // order of the cards.
    pool.resize(std::min<std::size_t>(pool.size(), 3));
    if (pool.empty()) return refusal(kNoSuchReward);
    p.flipCards_ = pool;
    // A new deal replaces the old one, so cards not bought by then are gone.
    p.flipTaken_.assign(pool.size(), false);
    const auto next = flipRows(true);
    // flipsTotal_ has not been raised for this flip yet, hence the + 1. The result indexes the row
    // after the current one, whose `needTime` sets the wait. After the last free flip the 0
    // minutes have no effect, since flipWait() answers -1 before it looks at the time.
    const std::size_t made = static_cast<std::size_t>(p.flipsTotal_ - p.flipsPaid_) + 1;
    const long long minutes = made < next.size() ? json::getInt(next[made], "needTime") : 0;
    p.nextFreeFlipAt_ = p.clock_() + std::chrono::minutes(minutes);
  } else {
    // A card of the open deal bought.
    if (p.flipCards_.empty() || static_cast<std::size_t>(index) > p.flipCards_.size() ||
        p.flipTaken_[static_cast<std::size_t>(index - 1)]) {
      return refusal(kNotYet);
    }
    // With two flips paid before, the third costs 100 x 3 = 300. A new deal does not set
    // flipsPaid_ back, so the price carries on from one deal to the next.
    cost = kFlipPrice * (p.flipsPaid_ + 1);
    if (p.balances_[PropertyId::INGOT] < cost) return refusal(kNoDiamonds);
    p.balances_[PropertyId::INGOT] -= cost;
    // A bought card raises this and, below, flipsTotal_, so their difference, the number of free
    // flips made, stays the same.
    ++p.flipsPaid_;
  }
  // After a free deal of fewer than three cards, a touch beyond the last card gives the last one.
  // In the buying branch the index has been checked already.
  const auto at = static_cast<std::size_t>(std::min<long long>(index, p.flipCards_.size()) - 1);
  p.flipTaken_[at] = true;
  ++p.flipsTotal_;
  const RewardEntry& got = p.flipCards_[at];
  // Taken after the counters and the next flip time have changed, so the page gets the state after
  // this flip.
  Value reply = flipRecord(p);
  Value cards = Value::array();
  for (std::size_t i = 0; i < p.flipCards_.size(); ++i) {
    const RewardEntry& c = p.flipCards_[i];
    cards.push_back({{"index", i + 1},
                     {"rewardType", c.rewardtype},
                     {"rewardId", c.id},
                     {"rewardSum", c.num},
                     {"state", p.flipTaken_[i] ? 1 : 0}});
  }
  reply["rewardList"] = cards;
  reply["curReward"] = std::to_string(got.rewardtype) + "," + std::to_string(got.id) + "," +
                       std::to_string(static_cast<long long>(got.num));
  p.grant({got}, reply);
  if (cost > 0 && propertyListed(reply, PropertyId::INGOT) < 0) {
    reply["property"].push_back(std::to_string(PropertyId::INGOT) + "," +
                                std::to_string(p.balances_[PropertyId::INGOT]));
  }
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::flipCountClaim(PlayerState& p,
                                                              const RecordedRequest& request) {
  const auto count = intParam(request, "count");
  for (const auto& row : flipRows(false)) {
    // A request without `count` matches no row and ends in kNoSuchReward.
    if (!count || json::getInt(row, "needTimes") != *count) continue;
    if (p.flipsTotal_ < *count) return refusal(kNotYet);
    // claimOnce() tests and records in one step, so it must come after the flip count check; the
    // other way round, an early request would use up the claim without paying.
    if (!p.claimOnce(kFlipClaim, *count)) return refusal(kAlreadyClaimed);
    Value reply = ok();
    reply["number"] = *count;
    p.grant({{.rewardtype = static_cast<int>(json::getInt(row, "reward1")),
              .id = json::getInt(row, "reward1id"),
              .num = static_cast<double>(json::getInt(row, "reward1num"))}},
            reply);
    return reply;
  }
  return refusal(kNoSuchReward);
}

// --- Lucky wheel (LuckTurnTable): the eight prize rows are one row of each `itemgroup`,
// drawn by the `rate` of the player's VIP band; a spin costs kTurnCost lucky coins and the
// server's generator picks its slot, whose star it collects; the multiplier is the spin's
// while no star is collected; a refresh (free ones first, then kRefreshCost) draws the rows
// anew while no star is collected; the claim pays rows 1 to the stars collected times the
// multiplier and puts every star back ---
void PlayerState::Rules::drawWheelRows(PlayerState& p) {
  // The band picks the weight column by name: band 2 reads "rate2". A row with no weight in that
  // column cannot be drawn for this player.
  const int band = LuckGames::luckyWheelBand(p.vip_);
  const std::string rate = "rate" + std::to_string(band);
  p.wheelRows_ = Value::array();
  for (int group = 1; group <= 8; ++group) {
    std::vector<const Value*> rows;
    long long total = 0;
    for (const auto& row : ServerTables::get().rows("LuckTurnTable")) {
      if (json::getInt(row, "itemgroup") != group || json::getInt(row, rate) <= 0) continue;
      // Keeps pointers instead of copies, which relies on rows() handing out the table's own
      // storage.
      rows.push_back(&row);
      total += json::getInt(row, rate);
    }
    // A group without an eligible row is left out, so wheelRows_ can end up shorter than eight;
    // luckyClaim() checks its size for that reason.
    if (rows.empty()) continue;
    long long roll = std::uniform_int_distribution<long long>(0, total - 1)(p.rng_);
    const Value* picked = rows.back();
    for (const Value* row : rows) {
      if ((roll -= json::getInt(*row, rate)) < 0) {
        picked = row;
        break;
      }
    }
    // One cell holds the id and the amount: "2251#20" becomes rewardId 2251 and rewardCount 20.
    // Without a '#' the whole cell is the id and the count is 0; a part that is not a number
    // becomes 0 as well.
    const std::string cell = json::toText(json::member(*picked, "itemid"));
    const auto hash = cell.find('#');
    p.wheelRows_.push_back(
        {{"groupId", group},
         {"rewardType", json::getInt(*picked, "itemtype")},
         {"rewardId", json::toInteger<long long>(Value(cell.substr(0, hash))).value_or(0)},
         {"rewardCount",
          hash == std::string::npos
              ? 0
              : json::toInteger<long long>(Value(cell.substr(hash + 1))).value_or(0)},
         {"rare", json::getInt(*picked, "rare")}});
  }
}

int PlayerState::Rules::starsCollected(const PlayerState& p) {
  // A star is 1 while it is on the wheel and 0 once collected, so the zeros are counted.
  return static_cast<int>(std::count(std::begin(p.wheelStars_), std::end(p.wheelStars_), 0));
}

Value PlayerState::Rules::wheelTotals(PlayerState& p) {
  Value reply = ok();
  reply["rewardList"] = p.wheelRows_;
  reply["turnCost"] = kTurnCost;
  reply["surplusCount"] = p.freeRefreshes_;
  reply["refreshCost"] = kRefreshCost;
  reply["luckMoney"] = p.balances_[PropertyId::LUCKY_MONEY];
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::luckyWheel(PlayerState& p, const RecordedRequest&) {
  // The rows are drawn on first need and then kept, so opening the page again shows the same
  // prizes.
  if (p.wheelRows_.empty()) drawWheelRows(p);
  Value reply = wheelTotals(p);
  Value stars = Value::array();
  for (int star : p.wheelStars_) stars.push_back(star);
  reply["starList"] = stars;
  reply["rate"] = p.wheelRate_;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::luckySpin(PlayerState& p,
                                                         const RecordedRequest& request) {
  // The request's "rate" is a position in this list, not the multiplier: 3 means 100.
  static constexpr long long kRates[] = {1, 10, 100, 1000};
  const long long position = intParam(request, "rate").value_or(1);
  if (position < 1 || position > 4) return refusal(kNoSuchReward);
  long long& coins = p.balances_[PropertyId::LUCKY_MONEY];
  if (coins < kTurnCost) return refusal(kNoLuckyCoins);
  if (p.wheelRows_.empty()) drawWheelRows(p);
  coins -= kTurnCost;
  // Must run before the star is taken below: only the first spin of a round finds no star
  // collected, and its multiplier then holds until the claim.
  if (starsCollected(p) == 0) p.wheelRate_ = kRates[position - 1];
  const int slot = std::uniform_int_distribution<int>(0, 7)(p.rng_);
  // Landing on a slot whose star is already gone changes nothing, yet the spin has been paid for,
  // so the number of stars can stay the same.
  p.wheelStars_[slot] = 0;
  Value reply = wheelTotals(p);
  reply["curIndex"] = slot;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::luckyRefresh(PlayerState& p,
                                                            const RecordedRequest&) {
  // Once a star is collected the prizes are fixed until the claim; otherwise they could be
  // exchanged in the middle of a round.
  if (starsCollected(p) > 0) return refusal(kStarsCollected);
  long long& coins = p.balances_[PropertyId::LUCKY_MONEY];
  // Coins matter only when no free refresh is left, and the check precedes both the charge and the
  // new draw.
  if (p.freeRefreshes_ <= 0 && coins < kRefreshCost) return refusal(kNoLuckyCoins);
  if (p.freeRefreshes_ > 0) {
    --p.freeRefreshes_;
  } else {
    coins -= kRefreshCost;
  }
  drawWheelRows(p);
  return wheelTotals(p);
}

PlayerState::Rules::Answer PlayerState::Rules::luckyClaim(PlayerState& p, const RecordedRequest&) {
  const int stars = starsCollected(p);
  RewardList rewards;
  // The number of stars decides, not their slots: stars taken at slots 2, 5 and 7 pay the first
  // three rows.
  for (int i = 0; i < stars && i < static_cast<int>(p.wheelRows_.size()); ++i) {
    const Value& row = p.wheelRows_[static_cast<std::size_t>(i)];
    rewards.push_back(
        {.rewardtype = static_cast<int>(json::getInt(row, "rewardType")),
         .id = json::getInt(row, "rewardId"),
         .num = static_cast<double>(json::getInt(row, "rewardCount") * p.wheelRate_)});
  }
  // Stars and multiplier are reset only after the rewards have been worked out from them. The rows
  // stay, so the next round has the same prizes unless they are refreshed.
  std::fill(std::begin(p.wheelStars_), std::end(p.wheelStars_), 1);
  p.wheelRate_ = 1;
  // The coin balance is read before the payment, which is right as long as grant() has no reward
  // type that pays LUCKY_MONEY. With no star collected, the reply is still a success, with empty
  // lists.
  Value reply = wheelTotals(p);
  p.grant(rewards, reply, "property", "bagItems");
  return reply;
}

}  // namespace devserver::returning
