/*
 * Turns server replies for the prize wheel and the hero offer into plain records, and works out
 * the wheel's spin. The parsers share small helpers that replace a missing or wrongly typed list
 * with an empty one and drop unusable rewards, so one bad entry does not reject the whole reply.
 * Turn is separate arithmetic: it gives the angle between two slots and the time spent on each
 * step.
 */
#include "src/layer/timehero_layer/TimeHeroRecords.h"

#include "engine/platform/Json.h"
#include "src/data/ValueBounds.h"
#include "src/network/http/HttpRequest.h"

namespace json = engine::json;
using Value = json::Value;

namespace TimeHero {

namespace {

// The fallback is static because the result is a reference that must outlive the call.
const Value& listOf(const Value& reply, std::string_view key) {
  static const Value kEmpty = Value::array();
  const Value& v = json::member(reply, key);
  return v.is_array() ? v : kEmpty;
}

// Keeps a field the server left out apart from one sent as zero: the former gives a default Value.
Value present(const Value& reply, std::string_view key) {
  return json::has(reply, key) ? json::member(reply, key) : Value();
}

}  // namespace

// The amount's key is a parameter because wheel rows name it "rewardCount" and the pop-up lists
// "rewardSum". An entry whose amount kCount does not yield is dropped.
std::optional<RewardEntry> serverReward(const Value& entry, std::string_view amountKey,
                                        bool isLightAct) {
  if (!entry.is_object()) return std::nullopt;
  auto num = ValueBounds::kCount.member(entry, amountKey);
  if (!num) return std::nullopt;
  return RewardEntry{.rewardtype = json::getInteger<int>(entry, "rewardType"),
                     .id = json::getInt(entry, "rewardId"),
                     .num = static_cast<double>(*num),
                     .isLightAct = isLightAct};
}

Value rewardPopList(const Value& list, std::string_view amountKey) {
  Value out = Value::array();
  if (!list.is_array()) return out;
  for (const auto& entry : list) {
    // Only accepted entries count towards the limit; skipped ones take no room.
    if (out.size() == kMaxRewards) break;
    auto r = serverReward(entry, amountKey, true);
    if (!r) continue;
    out.push_back({{"rewardtype", r->rewardtype},
                   {"id", r->id},
                   {"num", r->num},
                   {"isLightAct", r->isLightAct}});
  }
  return out;
}

WheelList WheelList::parse(const Value& reply) {
  WheelList w;
  w.diffTime = ValueBounds::kCountdown.member(reply, "diffTime").value_or(0);
  w.turnCount = json::getInt(reply, "turnCount");
  const Value& turnList = listOf(reply, "turnList");
  // Exactly kSlots slots are made, so a slot's index matches its place in the server's list. A
  // missing or malformed entry leaves a default slot instead of shifting the later ones, and
  // surplus entries are ignored.
  for (int k = 0; k < kSlots; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (i >= turnList.size() || !turnList[i].is_object()) {
      w.slots.emplace_back();
      continue;
    }
    const Value& s = turnList[i];
    w.slots.push_back(Slot{.itemType = json::getInteger<int>(s, "itemType"),
                           .itemId = json::getInt(s, "itemId"),
                           .itemCount = json::getInt(s, "itemCount"),
                           .isXiyou = json::getBool(s, "isXiyou")});
  }
  // The price is taken from the first entry alone, which stands for the whole wheel.
  if (!turnList.empty() && json::has(turnList[0], "costItemCount")) {
    w.price = ValueBounds::kPrice.member(turnList[0], "costItemCount");
  }
  for (const auto& r : listOf(reply, "rewardList")) {
    if (w.rows.size() == kMaxRows) break;
    if (!r.is_object()) continue;
    const Value& rewards = listOf(r, "reward");
    w.rows.push_back(RewardRow{
        .configId = json::getInt(r, "configId"),
        .times = json::getInt(r, "times"),
        .state = json::getInteger<int>(r, "state"),
        .first = rewards.empty() ? std::nullopt : serverReward(rewards[0], "rewardCount", false)});
  }
  return w;
}

// Only rows not yet earned move to claimable; a row in another state keeps it, so repeating the
// call with the same count changes nothing.
void WheelList::reach(std::int64_t count) {
  for (auto& row : rows) {
    if (row.state == RewardRow::kNotEarned && row.times <= count) row.state = RewardRow::kClaimable;
  }
}

SpinReply SpinReply::parse(const Value& reply) {
  SpinReply r;
  r.ok = isResultOk(reply);
  r.msg = json::getString(reply, "msg");
  r.ingot = present(reply, "ingot");
  r.silver = present(reply, "silver");
  r.feicui = present(reply, "feicui");
  if (json::has(reply, "turnCount")) {
    r.turnCount = json::toInteger<std::int64_t>(json::member(reply, "turnCount"));
  }
  // Only an index from 0 to kSlots - 1 is stored, so a reader need not check its range again.
  if (auto index = json::toInteger<int>(json::member(reply, "index"));
      index && *index >= 0 && *index < kSlots) {
    r.index = index;
  }
  r.configs = rewardPopList(json::member(reply, "configs"), "rewardSum");
  r.bagItems = listOf(reply, "bagItems");
  return r;
}

ClaimReply ClaimReply::parse(const Value& reply) {
  return {.ok = isResultOk(reply),
          .msg = json::getString(reply, "msg"),
          .configs = rewardPopList(json::member(reply, "configs"), "rewardSum"),
          .bagItems = listOf(reply, "bagItems")};
}

// Slots are 45 degrees apart and numbered from 1. The angle is three full turns, the rest of the
// circle back to slot 1, then on to the target: from 3 to 5 it is 1080 + 270 + 180 = 1530, which
// is four turns and two slots. A lastTar of 0 or less means no previous slot and adds one step
// instead. Adding 0.5 rounds the step count to the nearest.
Turn Turn::between(int lastTar, int target) {
  double r = lastTar <= 0 ? 3 * 360.0 + 45.0 * (target - 1) + kStepDegrees
                          : 3 * 360.0 + 45.0 * (9 - lastTar) + 45.0 * (target - 1);
  return {.rotation = r, .steps = static_cast<int>(r / kStepDegrees + 0.5)};
}

// Steps count from 1. The wheel runs at 0.03 s a step and slows over the last 16, which take 8 *
// 0.06 + 4 * 0.12 + 2 * 0.15 + 0.25 + 0.5 = 2.01 s together.
double Turn::stepSeconds(int j) const {
  const int n = steps;
  if (j <= n - 16) return 0.03;
  if (j <= n - 8) return 0.06;
  if (j <= n - 4) return 0.12;
  if (j <= n - 2) return 0.15;
  if (j == n - 1) return 0.25;
  return 0.5;
}

double Turn::seconds() const {
  double total = 0;
  for (int j = 1; j <= steps; ++j) total += stepSeconds(j);
  return total;
}

// Only the first list entry is used, while the dates come from the reply's top level. Without an
// entry the fields take their defaults, such as petId 1.
Offer Offer::parse(const Value& data) {
  Offer o;
  const Value& list = listOf(data, "list");
  const Value& entry = list.empty() ? Value::object() : list[0];
  o.configId = json::getInt(entry, "configId");
  o.petId = json::getInt(entry, "petId", 1);
  o.costType = json::getInteger<int>(entry, "costType");
  o.costItemId = json::getInt(entry, "costItemId", ItemId::kHeroExchangeStone);
  o.costItemSum = json::getInt(entry, "costItemSum");
  o.surplusCount = json::getInt(entry, "surplusCount");
  bool dated = true;
  for (const char* key : {"beginMonth", "beginDay", "endMonth", "endDay"}) {
    dated = dated && json::has(data, key);
  }
  // The period is written only when all four parts are present, for example "5.1-5.7"; otherwise
  // the text is left unset.
  if (dated) {
    auto t = [&](const char* key) { return json::toText(json::member(data, key)); };
    o.actTimeStr = t("beginMonth") + "." + t("beginDay") + "-" + t("endMonth") + "." + t("endDay");
  }
  return o;
}

}  // namespace TimeHero
