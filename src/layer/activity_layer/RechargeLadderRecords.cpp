/*
 * Decodes the recharge replies, joins them with the table rows and formats the amounts shown. For
 * the ladder, decodeTotalPay gives states keyed by row id, and buildLadder looks each table row of
 * the activity up in them, so the table decides which rows exist and the reply only their state.
 * Reward columns are read by one shared reader into slots, where an empty slot keeps its place;
 * rewardsOf drops the empty ones when only the rewards matter. The single-recharge reply and the
 * first-recharge gift are separate paths that don't touch the ladder.
 */
#include "src/layer/activity_layer/RechargeLadderRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/Json.h"
#include "src/data/CellText.h"
#include "src/data/GameData.h"
#include "src/data/RechargeRewards.h"
#include "src/data/TableRows.h"
#include "src/framework/Functions.h"
#include "src/language/LangArg.h"
#include "src/language/LanguageFormat.h"

namespace json = engine::json;
using Value = json::Value;

namespace rechargeLadder {

RowStates stateMap(const Value& list) {
  RowStates out;
  if (!list.is_array()) return out;
  for (const auto& entry : list) {
    auto id = json::toInteger<std::int64_t>(json::member(entry, "configId"));
    if (!id) continue;
    // A state that can't be read counts as 0, and a repeated id takes the last entry's state.
    out[*id] = json::toInteger<int>(json::member(entry, "state")).value_or(0);
  }
  return out;
}

RewardList rewardsOf(const RewardSlots& slots) {
  RewardList out;
  for (const auto& slot : slots) {
    if (slot) out.push_back(*slot);
  }
  return out;
}

namespace {

// Columns 1 to 5 up to the first absent type; `read` turns a column's type and "A#B" parts into
// a reward or nothing.
template <typename Read>
RewardSlots readColumns(const Value& row, Read read) {
  RewardSlots out;
  for (int n = 1; n <= 5; ++n) {
    const Value& typeCell = json::member(row, "rewardtype" + std::to_string(n));
    // An absent type ends the row, while a typed column with a bad parameter only leaves an empty
    // slot. With types in columns 1, 2 and 4, column 4 is not read; with a bad pair in column 2 of
    // three, the result has three slots and the second is empty.
    if (json::isEmpty(typeCell)) break;
    auto type = json::toInteger<int>(typeCell);
    std::vector<std::string> parts =
        framework::split(json::toText(json::member(row, "canshu" + std::to_string(n))), "#");
    std::optional<double> a, b;
    // The cell "101#5" gives a = 101 and b = 5. A cell without "#" leaves both unset, and so the
    // slot empty.
    if (parts.size() >= 2) {
      a = cellText::wholeNumber<long long>(parts[0]);
      b = cellText::wholeNumber<long long>(parts[1]);
    }
    out.push_back(type && a && b ? read(*type, *a, *b) : std::nullopt);
  }
  return out;
}

}  // namespace

RewardSlots tierRewardSlots(const Value& row) {
  return readColumns(row, [](int type, double a, double b) -> std::optional<RewardEntry> {
    // Here a is the id and b the count; a count of zero or less is no reward.
    if (b <= 0) return std::nullopt;
    return RewardEntry{.rewardtype = type, .id = static_cast<std::int64_t>(a), .num = b, .isLightAct = true};
  });
}

RewardSlots bonusRewardSlots(const Value& row, double lordExperience) {
  return readColumns(row, [lordExperience](int type, double a, double b) -> std::optional<RewardEntry> {
    if (type == RewardEntry::kExp) {
      // For experience the pair means a fixed amount and a percentage of lordExperience: "500#20"
      // at 10000 gives 20 * 0.01 * 10000 + 500 = 2500. A percentage of zero is allowed, since the
      // fixed part still counts.
      return RewardEntry{.rewardtype = type, .num = b * 0.01 * lordExperience + a};
    }
    if (b <= 0) return std::nullopt;
    return RewardEntry{.rewardtype = type, .id = static_cast<std::int64_t>(a), .num = b};
  });
}

TotalPayReply decodeTotalPay(const HttpResponse& reply) {
  return {.activityId = json::toInteger<std::int64_t>(json::member(reply, "activityId")).value_or(0),
          .tierStates = stateMap(json::member(reply, "list")),
          .bonusStates = stateMap(json::member(reply, "totalList")),
          .totalPay = json::toNumber(json::member(reply, "totalPay")).value_or(0),
          .beginMonth = json::member(reply, "beginMonth"),
          .beginDay = json::member(reply, "beginDay"),
          .endMonth = json::member(reply, "endMonth"),
          .endDay = json::member(reply, "endDay")};
}

Ladder buildLadder(const TotalPayReply& reply, const Value& tableRows) {
  Ladder out;
  for (const auto& row : table_rows::asList(tableRows)) {
    // The fallback -1 keeps a row without an activity id from matching a reply without one, which
    // decodes to 0.
    if (json::getInt(row, "huodongID", -1) != reply.activityId) continue;
    // Every typeR other than 1 goes to the bonus rows. The two kinds have separate state maps, so
    // the row must be sorted into its kind before its state is looked up.
    const bool tier = json::getInt(row, "typeR") == 1;
    const std::int64_t id = json::getInt(row, "id");
    const RowStates& states = tier ? reply.tierStates : reply.bonusStates;
    auto it = states.find(id);
    LadderRow r{.id = id,
                .yuanbao = json::getInt(row, "yuanbao"),
                .tips = json::getString(row, "tips"),
                .state = it == states.end() ? 0 : it->second,
                .row = row};
    (tier ? out.tiers : out.bonus).push_back(std::move(r));
  }
  // Only the tiers are sorted; bonus rows stay in table order.
  sortRows(out.tiers);
  return out;
}

// Asks the table for this activity's rows; the overload it calls checks the activity id again on
// each row.
Ladder buildLadder(const TotalPayReply& reply) {
  return buildLadder(reply, gameData().getDataFromCSV("LeiJiChongZhi", Value{{"huodongID", reply.activityId}}));
}

void sortRows(LadderRows& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const LadderRow& a, const LadderRow& b) {
    const bool ca = a.state == kClaimed;
    const bool cb = b.state == kClaimed;
    // Claimed rows go behind the rest, and each group runs by ascending id: 1 claimed, 2 open, 3
    // claimed becomes 2, 1, 3.
    if (ca != cb) return cb;
    return a.id < b.id;
  });
}

int claimedCount(const LadderRows& rows) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const LadderRow& r) { return r.state == kClaimed; }));
}

bool anyClaimable(const LadderRows& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const LadderRow& r) { return r.state == kClaimable; });
}

std::string yuanText(double diamonds) {
  return shortNumberText(diamonds / RechargeRewards::kDiamondsPerYuan);
}

// Dividing by a tenth of kDiamondsPerYuan gives ten times the yuan amount.
std::string tierTitle(std::int64_t threshold) {
  // The text function takes tenths of a yuan.
  return LANGUAGE_TOTALRECHARGE_MONEY(static_cast<double>(threshold) / (RechargeRewards::kDiamondsPerYuan / 10));
}

std::string tierProgress(double totalPay, std::int64_t threshold) {
  const auto limit = static_cast<double>(threshold);
  // A total above the threshold is shown as the threshold. A total equal to it takes the path
  // below and so keeps one decimal, as in 50.0 for 50 yuan.
  if (totalPay > limit) return yuanText(limit) + " / " + yuanText(limit);
  char total[64];
  std::snprintf(total, sizeof total, "%.1f", totalPay / RechargeRewards::kDiamondsPerYuan);
  return std::string(total) + " / " + yuanText(limit);
}

std::string bonusProgress(int claimedTiers, std::int64_t need) {
  // Caps the count at the need: 7 claimed of 5 reads "5/5", 3 claimed reads "3/5".
  const std::int64_t shown = claimedTiers > need ? need : claimedTiers;
  return std::to_string(shown) + "/" + std::to_string(need);
}

SinglePayReply decodeSinglePay(const HttpResponse& reply) {
  SinglePayReply out{.beginMonth = json::member(reply, "beginMonth"),
                     .beginDay = json::member(reply, "beginDay"),
                     .endMonth = json::member(reply, "endMonth"),
                     .endDay = json::member(reply, "endDay")};
  const Value& list = json::member(reply, "list");
  if (!list.is_array()) {
    // A missing list gives one blank entry, but an empty array gives none, so callers must handle
    // both.
    out.entries.push_back({});
    return out;
  }
  for (const auto& e : list) {
    out.entries.push_back({json::member(e, "configId"), json::member(e, "curCount"), json::member(e, "maxCount")});
  }
  // The ids stay raw JSON values and are compared as numbers; one that isn't a number sorts as 0,
  // and ties keep the reply's order.
  std::stable_sort(out.entries.begin(), out.entries.end(), [](const SinglePayEntry& a, const SinglePayEntry& b) {
    return json::toNumber(a.configId).value_or(0) < json::toNumber(b.configId).value_or(0);
  });
  return out;
}

std::string countText(const SinglePayEntry* entry) {
  // A null entry and an empty cell both read "0", so an unknown tier shows "0/0".
  auto shown = [](const Value* v) { return v && !json::isEmpty(*v) ? LangArg(*v).text() : std::string("0"); };
  return shown(entry ? &entry->curCount : nullptr) + "/" + shown(entry ? &entry->maxCount : nullptr);
}

RewardList singleTierRewards(const Value& chargeRow) {
  RewardList out = RechargeRewards::singleRechargeRewards(chargeRow);
  for (RewardEntry& r : out) {
    // Only an item reward keeps its id; the other types get 0.
    if (r.rewardtype != RewardEntry::kItem) r.id = 0;
    r.isLightAct = true;
  }
  return out;
}

RewardList firstRechargeGift() {
  const Value rows = gameData().getDataFromCSV("FirstTime");
  // Checked before the first row is read, so a missing or malformed table gives an empty gift and
  // a printed note.
  if (!rows.is_array() || rows.empty() || !rows[0].is_object()) {
    std::printf("first recharge: the FirstTime table has no row; the gift shows empty\n");
    return {};
  }
  return RechargeRewards::firstRechargeRewards(rows[0]);
}

}  // namespace rechargeLadder
