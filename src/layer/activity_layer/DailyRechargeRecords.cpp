/*
 * Decodes the continuous-recharge reply into one State whose milestones can then be sorted and
 * marked claimed. Rows are found by id rather than by position, so a mark lands on the right row
 * before or after the sort.
 */
#include "src/layer/activity_layer/DailyRechargeRecords.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "src/data/RechargeRewards.h"

namespace dailyRecharge {

namespace json = engine::json;

namespace {
const Value& shown(const Value& reply, std::string_view key) {
  // Static because the function returns a reference, which must outlive the call.
  static const Value kZero = 0;
  const Value& v = json::member(reply, key);
  return v.is_null() ? kZero : v;
}
}  // namespace

State State::parse(const Value& reply) {
  State s;
  s.configId = json::getInt(reply, "configId");
  s.state = json::getInteger<int>(reply, "state");
  s.continuousPayDay = shown(reply, "continuousPayDay");
  s.dayTotalPay = shown(reply, "dayTotalPay");
  s.curPayDay = shown(reply, "curPayDay");
  const Value& list = json::member(reply, "list");
  if (list.is_array()) {
    for (const auto& entry : list) {
      // A malformed entry is dropped, so the list can be shorter than the reply's, and an absent
      // list leaves it empty.
      if (!entry.is_object()) continue;
      s.list.push_back({.configId = RechargeRewards::streakRowId(entry),
                        .state = json::getInteger<int>(entry, "state")});
    }
  }
  return s;
}

void State::sortMilestones() {
  std::stable_sort(list.begin(), list.end(),
                   [](const Milestone& a, const Milestone& b) { return a.configId < b.configId; });
}

void State::markClaimed(std::int64_t id) {
  for (auto& m : list) {
    if (m.configId == id) {
      m.state = kClaimed;
      return;
    }
  }
}

}  // namespace dailyRecharge
