// The developer game server's rules of payments (the desktop's payment report and its "payFinish?")
// and the privilege packs (ServerRules.h).
#include <string>
#include <utility>

#include "devserver/ServerRules.h"
#include "devserver/ServerTables.h"
#include "engine/platform/Json.h"
#include "src/data/PrivilegeGift.h"
#include "src/data/PropertyId.h"
#include "src/data/RechargeRewards.h"

namespace devserver::returning {

using Value = engine::json::Value;
namespace json = engine::json;
using devserver::ServerTables;
using namespace rules;

// --- A desktop payment: `amount` yuan recharged for the product `orderJson` names (a
// `recharge` row), counted by every recharge activity. A privilege pack's product buys the
// pack; a diamond product's diamonds (with `yuanbao2` more on the first recharge) and the
// first-recharge state come with the payment's "payFinish?" ---
PlayerState::Rules::Answer PlayerState::Rules::desktopPayment(PlayerState& p,
                                                              const RecordedRequest& request) {
  // Both refusals come before any counter moves, so an amount that is no number, zero or negative
  // leaves the player as they were.
  const auto yuan = json::toNumber(Value(param(request, "amount")));
  if (!yuan || *yuan <= 0) return refusal(kBadPayment);
  const auto order = json::parse(param(request, "orderJson"));
  // An order that does not parse counts as product 0 and is not refused: the amount still goes
  // into the recharge totals below.
  const long long product = order ? json::getInt(*order, "configId") : 0;
  // The cast drops any fraction after the multiplication, so the totals hold whole diamonds even
  // for an amount such as 0.99.
  const auto diamonds = static_cast<long long>(*yuan * RechargeRewards::kDiamondsPerYuan);
  p.totalPay_ += diamonds;
  p.dayTotalPay_ += diamonds;
  p.rechargedDiamonds_ += diamonds;
  // The key into `singlePaid_` is the row's place in the table, counted from 1 and raised for rows
  // that do not match too: a payment equal to the third row's charge raises `singlePaid_[3]`. The
  // amounts must be exactly equal, and a charge that is no number matches nothing.
  int position = 0;
  for (const auto& row : ServerTables::get().rows("chargeForOne")) {
    ++position;
    if (json::toNumber(json::member(row, "charge")) == *yuan) ++p.singlePaid_[position];
  }
  bool pack = false;
  // The loop does not stop at the first match, so a product shared by several money packs opens
  // each of them.
  for (const auto& gift : ServerTables::get().rows("TeGift")) {
    if (json::getInt(gift, "costType") != 2 || json::getInt(gift, "costID") != product) continue;
    // The state is replaced, not added to: paying again for a pack with 5 claims left and `times`
    // 30 leaves 30, not 35.
    p.packs_[json::getInt(gift, "id")] = {
        .buyState = 0, .rewardState = 1, .surplusCount = json::getInt(gift, "times")};
    pack = true;
  }
  const Value row = ServerTables::get().rowWhere("recharge", "id", product);
  // A pack's product may have a `recharge` row as well; `pack` keeps that row's diamonds from
  // being credited on top of the pack.
  if (!pack && !row.empty()) {
    p.pendingDiamonds_ += json::getInt(row, "yuanbao1");
    // This must run before the state below turns to 1, or no payment would get the extra. With
    // `yuanbao1` 60 and `yuanbao2` 30, a first payment leaves 90 pending and a second adds 60. A
    // pack payment moves the state on as well.
    if (p.firstPayState_ == 0) p.pendingDiamonds_ += json::getInt(row, "yuanbao2");
  }
  if (p.firstPayState_ == 0) p.firstPayState_ = 1;
  p.paymentDue_ = true;
  p.claimFlagsDue_ = true;
  return ok();
}

// Credits what desktopPayment left pending. The exchange empties the pending sum as it reads it,
// so a repeated request adds 0 and reports the same balance.
PlayerState::Rules::Answer PlayerState::Rules::payFinish(PlayerState& p, const RecordedRequest&) {
  long long& diamonds = p.balances_[PropertyId::INGOT];
  diamonds += std::exchange(p.pendingDiamonds_, 0);
  Value reply = ok();
  // Each entry is "code,value" text, and the value is the balance after the credit, not the amount
  // added.
  reply["property"] = Value::array(
      {std::to_string(PropertyId::FIRST_PAY_STATE) + "," + std::to_string(p.firstPayState_),
       std::to_string(PropertyId::INGOT) + "," + std::to_string(diamonds)});
  reply["totalIngot"] = p.rechargedDiamonds_;
  return reply;
}

// --- Privilege packs (TeGift): a diamond pack bought for its `cost`, a money pack by its
// payment; a bought pack's claim once a day, `times` claims in all, every (fbei + 1)-th
// doubled (the page's own rule) ---
PrivilegeGift::PackState PlayerState::Rules::packOf(PlayerState& p, long long id) {
  // Looks up with `find`, so asking about a pack that was not bought adds no entry to the kept
  // packs; such a pack reads as a default state.
  auto it = p.packs_.find(id);
  return it == p.packs_.end() ? PrivilegeGift::PackState{} : it->second;
}

PlayerState::Rules::Answer PlayerState::Rules::packList(PlayerState& p, const RecordedRequest&) {
  Value list = Value::array();
  // The table drives the list, so packs not yet bought appear as well, with the default state
  // packOf gives.
  for (const auto& gift : ServerTables::get().rows("TeGift")) {
    const auto pack = packOf(p, json::getInt(gift, "id"));
    list.push_back({{"configId", json::getInt(gift, "id")},
                    {"buyState", pack.buyState},
                    {"rewardState", pack.rewardState},
                    {"surplusCount", pack.surplusCount}});
  }
  Value reply = ok();
  reply["list"] = list;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::packBuy(PlayerState& p,
                                                       const RecordedRequest& request) {
  const auto id = intParam(request, "configId");
  const Value gift = ServerTables::get().rowWhere("TeGift", "id", id.value_or(-1));
  if (!id || gift.empty()) return refusal(kNoSuchReward);
  // A `buyState` of 0 means bought. This comes before the cost type, so a money pack already paid
  // for answers kBought and not kPaidByRecharge.
  if (packOf(p, *id).buyState == 0) return refusal(kBought);
  if (json::getInt(gift, "costType") != 1) return refusal(kPaidByRecharge);
  // A reference into the balances: the subtraction below is the payment itself, and the reply's
  // "ingot" shows what is left. A balance equal to the cost passes and ends at 0.
  long long& diamonds = p.balances_[PropertyId::INGOT];
  const long long cost = json::getInt(gift, "cost");
  if (diamonds < cost) return refusal(kNoDiamonds);
  diamonds -= cost;
  const PrivilegeGift::PackState pack{
      .buyState = 0, .rewardState = 1, .surplusCount = json::getInt(gift, "times")};
  p.packs_[*id] = pack;
  Value reply = ok();
  reply.update({{"configId", *id},
                {"buyState", pack.buyState},
                {"rewardState", pack.rewardState},
                {"surplusCount", pack.surplusCount},
                {"ingot", diamonds}});
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::packClaim(PlayerState& p,
                                                         const RecordedRequest& request) {
  const auto id = intParam(request, "configId");
  const Value gift = ServerTables::get().rowWhere("TeGift", "id", id.value_or(-1));
  if (!id || gift.empty()) return refusal(kNoSuchReward);
  PrivilegeGift::PackState pack = packOf(p, *id);
  if (pack.buyState != 0) return refusal(kNotYet);
  // A purchase sets `rewardState` to 1 and a claim sets it to 0, so a second claim stops here
  // until the state is 1 again; the count bounds the claims in all.
  if (pack.rewardState != 1 || pack.surplusCount <= 0) return refusal(kAlreadyClaimed);
  // Worked out before the count goes down, since the multiplier is reckoned from the pack's state:
  // one step later it would see one claim fewer left.
  const int multiplier = PrivilegeGift::claimMultiplier(gift, pack);
  const auto rankOf = [](std::int64_t item) {
    return static_cast<int>(
        json::getInt(ServerTables::get().rowWhere("ItemInfoList", "itemid", item), "rank"));
  };
  pack.rewardState = 0;
  --pack.surplusCount;
  // `pack` is a copy, so the claim is kept by this store alone. A pack bought with `times` 30 is
  // stored after its first claim with 29 left and `rewardState` 0.
  p.packs_[*id] = pack;
  Value reply = ok();
  reply.update(
      {{"configId", *id}, {"rewardState", pack.rewardState}, {"surplusCount", pack.surplusCount}});
  p.grant(PrivilegeGift::claimRewards(gift, multiplier, rankOf), reply, "property", "bagItems");
  return reply;
}

}  // namespace devserver::returning
