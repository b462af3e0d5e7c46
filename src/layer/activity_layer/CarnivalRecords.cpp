/*
 * Turns the carnival's list reply into typed entries, then derives from them what the page shows.
 * decodeList comes first; displayedRows joins its entries with the table rows of one tab, and
 * redPoints reads the same entries for the buttons. The functions keep no state, so the caller
 * runs them again after changing an entry.
 */
#include "src/layer/activity_layer/CarnivalRecords.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Json.h"
#include "src/data/RewardString.h"
#include "src/data/SevenDayTasks.h"

namespace json = engine::json;

namespace carnival {

namespace {

// A missing or non-numeric member stays empty rather than 0, so that progressText can apply a
// different default to each number.
std::optional<double> numberAt(const json::Value& obj, std::string_view key) {
  return json::toNumber(json::member(obj, key));
}

}  // namespace

ListReply decodeList(const json::Value& reply) {
  ListReply out;
  out.diffTime = json::getInt(reply, "diffTime");
  out.day = json::toInteger<int>(json::member(reply, "day")).value_or(1);
  const json::Value& list = json::member(reply, "list");
  // Without a list the day and remaining time already read are still returned.
  if (!list.is_array()) return out;
  for (const auto& item : list) {
    if (!item.is_object()) continue;
    TaskEntry entry{.configId = json::getInt(item, "configId"),
                    .state = json::getInteger<int>(item, "state"),
                    .curNum = numberAt(item, "curNum"),
                    .maxNum = numberAt(item, "maxNum")};
    // An id without a table row keeps day 0, which redPoints skips.
    if (auto place = SevenDayTasks::placeOf(entry.configId)) {
      entry.day = place->first;
      entry.tagpart = place->second;
    }
    out.list.push_back(entry);
  }
  return out;
}

std::vector<TaskRow> displayedRows(const ListReply& reply, int day, int category) {
  std::vector<TaskRow> rows;
  for (const auto& row : SevenDayTasks::tabRows(day, category)) {
    TaskRow r{.row = row,
              .id = json::getInt(row, "id"),
              .gotype = json::getInteger<int>(row, "gotype")};
    if (json::toNumber(json::member(row, "goparam"))) r.goparam = json::getInteger<int>(row, "goparam");
    // The first entry with the row's id wins. A row without an entry keeps state 0 and no
    // progress, so it is still listed.
    for (const auto& entry : reply.list) {
      if (entry.configId != r.id) continue;
      r.state = entry.state;
      r.curNum = entry.curNum;
      r.maxNum = entry.maxNum;
      break;
    }
    rows.push_back(std::move(r));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const TaskRow& a, const TaskRow& b) {
    // Only claimed rows are set apart; claimable and unfinished ones mix by id. Ids 1 claimed, 2
    // unfinished and 3 claimable come out as 2, 3, 1.
    const bool aClaimed = a.state == kClaimed;
    const bool bClaimed = b.state == kClaimed;
    if (aClaimed != bClaimed) return bClaimed;
    return a.id < b.id;
  });
  return rows;
}

std::string progressText(std::optional<double> curNum, std::optional<double> maxNum) {
  const double cur = curNum.value_or(0);
  const double max = maxNum.value_or(1);
  // A target of exactly 1000 still reads as "cur/1000". The share is rounded down: 1 of 3000 gives
  // 1 / 3 * 100, shown as "33%".
  if (max > 1000) {
    const double share = std::floor(cur / (max / 1000) * 100);
    return json::numberText(std::clamp(share, 0.0, 100.0)) + "%";
  }
  return json::numberText(cur) + "/" + json::numberText(max);
}

std::array<std::optional<RewardEntry>, 4> rewardSlots(const json::Value& row) {
  std::array<std::optional<RewardEntry>, 4> slots;
  for (int n = 1; n <= 4; ++n) {
    const json::Value& type = json::member(row, RewardString::memberColumn("reward%type", n));
    if (json::isEmpty(type)) continue;
    slots[static_cast<std::size_t>(n - 1)] = RewardString::decodeF2(
        type, json::member(row, RewardString::memberColumn("reward%param", n)), 0,
        /*bareAmounts=*/true);
  }
  return slots;
}

RedPoints redPoints(const ListReply& reply, int selectedDay, int selectedCategory) {
  RedPoints out;
  std::array<bool, kDays> toClaim{};
  for (const auto& entry : reply.list) {
    if (entry.state != kClaimable || entry.day < 1 || entry.day > kDays) continue;
    if (entry.day > reply.day) continue;
    toClaim[static_cast<std::size_t>(entry.day - 1)] = true;
    if (entry.day == selectedDay && entry.tagpart >= 1 && entry.tagpart <= kCategories &&
        entry.tagpart != selectedCategory) {
      out.categories[static_cast<std::size_t>(entry.tagpart - 1)] = true;
    }
  }
  // anyToClaim is taken before the selected day is masked out: if just the selected day has a
  // claimable task, no day button lights but anyToClaim is true.
  for (int d = 1; d <= kDays; ++d) {
    const bool lit = toClaim[static_cast<std::size_t>(d - 1)];
    out.anyToClaim = out.anyToClaim || lit;
    out.days[static_cast<std::size_t>(d - 1)] = lit && d != selectedDay;
  }
  return out;
}

}  // namespace carnival
