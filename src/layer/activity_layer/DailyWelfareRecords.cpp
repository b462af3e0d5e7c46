/*
 * Decodes the check-in, login and level replies into records and derives from them what the tabs
 * draw and claim. Check-in entries go through dayOf, which bounds count and status, and become
 * rewards later through CheckInDay::reward. LoginRecord::parse gathers the day figures and claimed
 * sets; dayState, loginBox and thresholdState then judge a day or threshold against that record
 * without changing it.
 */
#include "src/layer/activity_layer/DailyWelfareRecords.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Json.h"
#include "src/data/SignInRewards.h"
#include "src/data/ValueBounds.h"
#include "src/manager/ReplySync.h"

namespace dailyWelfare {

namespace json = engine::json;

namespace {

// Falls back to a static empty array, so callers can loop over the returned reference without
// testing for an absent or mistyped list.
const Value& listOf(const Value& record, std::string_view key) {
  static const Value kEmpty = Value::array();
  const Value& list = json::member(record, key);
  return list.is_array() ? list : kEmpty;
}

// A tile's count: 0 when absent; null for one no reward can have (out of ValueBounds::kCount).
Value countOf(const Value& entry) {
  if (!json::has(entry, "count")) return 0;
  auto count = ValueBounds::kCount.member(entry, "count");
  if (!count) {
    std::printf("check-in: a reward count of %.40s is out of range; left out\n",
                json::member(entry, "count").dump().c_str());
    return nullptr;
  }
  return *count;
}

CheckInDay dayOf(const Value& entry) {
  int status = json::getInteger<int>(entry, "status");
  // Folding unknown values to 0 keeps a stray status from matching the today test in
  // todayPosition.
  if (status < 0 || status > 3) status = 0;
  return {.type = json::getInteger<int>(entry, "type"),
          .id = json::member(entry, "id").is_null() ? Value(0) : json::member(entry, "id"),
          .count = countOf(entry),
          .day = json::member(entry, "day"),
          .status = status};
}

// Entries that do not convert to int are skipped and duplicates collapse. The set's ascending
// order is what lets takeClaimedDays read the highest day from its end.
std::set<int> integersOf(const Value& list) {
  std::set<int> out;
  if (!list.is_array()) return out;
  for (const auto& v : list) {
    if (auto n = json::toInteger<int>(v)) out.insert(*n);
  }
  return out;
}

}  // namespace

std::optional<RewardEntry> CheckInDay::reward() const {
  auto num = json::toNumber(count);
  if (!num) return std::nullopt;
  return RewardEntry{.rewardtype = type, .id = json::toInteger<std::int64_t>(id).value_or(0), .num = *num};
}

RewardList CheckInDay::rewards() const {
  auto r = reward();
  return r ? RewardList{*r} : RewardList{};
}

CheckInMonth CheckInMonth::parse(const Value& reply) {
  CheckInMonth m;
  const int month = json::getInteger<int>(reply, "month");
  m.month = month >= 1 && month <= 12 ? month : 0;
  if (!json::member(reply, "cost").is_null()) m.cost = json::member(reply, "cost");
  if (!json::member(reply, "checked_days").is_null()) m.checkedDays = json::member(reply, "checked_days");
  for (const auto& e : listOf(reply, "list_everyday")) {
    // Tested before the push, so exactly 31 days are kept and the message appears once, at the
    // 32nd entry.
    if (m.days.size() == kCheckInMaxDays) {
      std::printf("check-in: the month has more than %zu days; the rest are left out\n",
                  kCheckInMaxDays);
      break;
    }
    m.days.push_back(dayOf(e));
  }
  for (const auto& e : listOf(reply, "list_allduty")) {
    if (m.allDuty.size() == vx::kMaxItemEntries) {
      std::printf("check-in: the full-attendance list has more than %zu rewards; the rest are left out\n",
                  vx::kMaxItemEntries);
      break;
    }
    m.allDuty.push_back(dayOf(e));
  }
  return m;
}

int CheckInMonth::todayPosition() const {
  // Counts down with i one above the index, so the unsigned counter stops at 0 without wrapping.
  // Statuses 1, 3, 0 give position 2.
  for (std::size_t i = days.size(); i > 0; --i) {
    if (days[i - 1].status == 3) return static_cast<int>(i);
  }
  return 0;
}

int CheckInMonth::gridRows() const {
  // Rounds up: 31 days give (31 + 4) / 5 = 7 rows, 30 give 6, and an empty month gives 0.
  return static_cast<int>((days.size() + kCheckInTilesPerRow - 1) / kCheckInTilesPerRow);
}

RewardList CheckInMonth::allDutyRewards() const {
  RewardList out;
  for (const auto& d : allDuty) {
    if (auto r = d.reward()) out.push_back(*r);
  }
  return out;
}

LoginRecord LoginRecord::parse(const Value& reply) {
  LoginRecord r;
  r.totalDay = json::toInteger<int>(json::member(reply, "totalDay"));
  // The default of 1 makes the first day claimable when nothing is claimed yet, whereas totalDay
  // stays absent so that no threshold passes by accident.
  r.continueDay = json::toInteger<int>(json::member(reply, "continueDay")).value_or(1);
  r.takeClaimedDays(json::member(reply, "conLoginRewardDay"));
  r.claimedThresholds = integersOf(json::member(reply, "totalLoginRewardDay"));
  return r;
}

LoginDayState LoginRecord::dayState(int day) const {
  // The claimed test comes first because the ranges overlap. With highestClaimedDay 3 and
  // continueDay 5, days 1 to 3 are claimed, 4 and 5 claimable, and 6 locked.
  if (day <= highestClaimedDay) return LoginDayState::Claimed;
  if (day <= continueDay) return LoginDayState::Claimable;
  return LoginDayState::Locked;
}

void LoginRecord::takeClaimedDays(const Value& list) {
  auto days = integersOf(list);
  // Just the highest day is kept, so a list of 1, 2 and 4 makes day 3 read as claimed too.
  if (!days.empty()) highestClaimedDay = *days.rbegin();
}

LoginBox loginBox(const std::vector<Value>& thresholds, const LoginRecord& record) {
  // An absent total is passed on as -1, below any threshold of 0 or more; the claimable test below
  // checks for its presence as well.
  const int total = record.totalDay.value_or(-1);
  auto shown = SignInRewards::cumulativeTarget(thresholds, total, record.claimedThresholds);
  LoginBox box{.shownThreshold = shown.value_or(0)};
  for (const auto& row : thresholds) {
    if (json::getInteger<int>(row, "rewardday") == box.shownThreshold) {
      box.claimable = record.totalDay &&
                      SignInRewards::cumulativeClaimable(row, total, record.claimedThresholds);
      break;
    }
  }
  return box;
}

std::string thresholdState(const Value& threshold, const LoginRecord& record) {
  const int day = json::getInteger<int>(threshold, "rewardday");
  // Reaching the day is tested before the claimed set. With a total of 7, an unclaimed threshold
  // of 7 gives "canReward" and one of 10 gives "cannotReward".
  if (!record.totalDay || *record.totalDay < day) return "cannotReward";
  return record.claimedThresholds.count(day) ? "Rewarded" : "canReward";
}

RewardEntry loginPopUpReward(const Value& row) {
  return {.rewardtype = json::getInteger<int>(row, "reward1type", 1),
          .id = json::getInteger<std::int64_t>(row, "reward1id", 1),
          .num = json::getNumber(row, "reward1count")};
}

std::set<int> claimedLevels(const Value& reply) {
  return integersOf(json::member(reply, "levelReward"));
}

RewardList levelClaimRewards(const Value& row) {
  RewardList out;
  for (const RewardEntry& r : SignInRewards::levelRewardsGranted(row)) {
    if (r.num > 0) out.push_back(r);
  }
  return out;
}

}  // namespace dailyWelfare
