// The developer game server's rules of the activity hub's claims and lists: level and login
// rewards, the login task, the recharge rewards, the VIP salary, the daily check-in, the seven-day
// carnival and the daily rebate, and the claim flags they leave (ServerRules.h).
#include <string>

#include "devserver/ServerRules.h"
#include "devserver/ServerTables.h"
#include "engine/platform/Json.h"
#include "src/data/PropertyId.h"
#include "src/data/RechargeRewards.h"
#include "src/data/SevenDayTasks.h"
#include "src/data/SignInRewards.h"
#include "src/data/VipPrivileges.h"
#include "src/layer/activity_layer/DailyWelfareRecords.h"

namespace devserver::returning {

using Value = engine::json::Value;
namespace json = engine::json;
using devserver::ServerTables;
using namespace rules;

// --- Level reward: one claim per `levelreaword` row, from the row's level on ---
PlayerState::Rules::Answer PlayerState::Rules::levelRecord(PlayerState& p, const RecordedRequest&) {
  Value reply = ok();
  reply["levelReward"] = listOf(p.claimed_[kLevelClaim]);
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::levelClaim(PlayerState& p,
                                                          const RecordedRequest& request) {
  const auto level = intParam(request, "level");
  const Value row = ServerTables::get().rowWhere("levelreaword", "level", level.value_or(-1));
  if (!level || row.empty()) return refusal(kNoSuchReward);
  if (p.level_ < *level) return refusal(kLevelTooLow);
  if (!p.claimOnce(kLevelClaim, *level)) return refusal(kAlreadyClaimed);
  Value reply = ok();
  p.grant(dailyWelfare::levelClaimRewards(row), reply);
  return reply;
}

// --- Consecutive login: streak days (signinB class 1) and login-day thresholds (class 2) ---
Value PlayerState::Rules::loginState(PlayerState& p) {
  Value reply = ok();
  reply["totalDay"] = p.loginDays_;
  reply["continueDay"] = p.loginStreak_;
  reply["conLoginRewardDay"] = listOf(p.claimed_[kStreakClaim]);
  reply["totalLoginRewardDay"] = listOf(p.claimed_[kThresholdClaim]);
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::loginRecord(PlayerState& p, const RecordedRequest&) {
  return loginState(p);
}

Value PlayerState::Rules::loginRow(int rewardClass, long long day) {
  for (const auto& row : ServerTables::get().rows("signinB")) {
    if (json::getInt(row, "rewardclass") == rewardClass && json::getInt(row, "rewardday") == day) {
      return row;
    }
  }
  return Value::object();
}

PlayerState::Rules::Answer PlayerState::Rules::streakClaim(PlayerState& p,
                                                           const RecordedRequest& request) {
  const auto day = intParam(request, "day");
  const Value row = loginRow(1, day.value_or(-1));
  if (!day || row.empty()) return refusal(kNoSuchReward);
  // A day counts as claimed once a later one is.
  if (*day <= p.highestStreakClaim()) return refusal(kAlreadyClaimed);
  if (*day > p.loginStreak_) return refusal(kNotYet);
  p.claimOnce(kStreakClaim, *day);
  Value reply = loginState(p);
  p.grant({dailyWelfare::loginPopUpReward(row)}, reply);
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::thresholdClaim(PlayerState& p,
                                                              const RecordedRequest& request) {
  const auto day = intParam(request, "day");
  const Value row = loginRow(2, day.value_or(-1));
  if (!day || row.empty()) return refusal(kNoSuchReward);
  if (*day > p.loginDays_) return refusal(kNotYet);
  if (!p.claimOnce(kThresholdClaim, *day)) return refusal(kAlreadyClaimed);
  Value reply = loginState(p);
  p.grant({dailyWelfare::loginPopUpReward(row)}, reply);
  return reply;
}

// --- Login task (loginrewordB): day p's row once the login days reach it and the player's
// level its `level`, once ---
int PlayerState::Rules::loginTaskState(PlayerState& p, const Value& row) {
  const long long day = json::getInt(row, "days");
  if (p.claimed(kLoginTaskClaim, day)) return 0;
  return day <= p.loginDays_ && p.level_ >= json::getInt(row, "level") ? 1 : -1;
}

PlayerState::Rules::Answer PlayerState::Rules::loginTaskList(PlayerState& p,
                                                             const RecordedRequest&) {
  Value list = Value::array();
  for (const auto& row : ServerTables::get().rows("loginrewordB")) {
    list.push_back({{"day", json::getInt(row, "days")}, {"state", loginTaskState(p, row)}});
  }
  Value reply = ok();
  reply["totalDay"] = p.loginDays_;
  reply["list"] = list;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::loginTaskClaim(PlayerState& p,
                                                              const RecordedRequest& request) {
  const auto day = intParam(request, "day");
  const Value row = ServerTables::get().rowWhere("loginrewordB", "days", day.value_or(-1));
  if (!day || row.empty()) return refusal(kNoSuchReward);
  const int state = loginTaskState(p, row);
  if (state == 0) return refusal(kAlreadyClaimed);
  if (state != 1) return refusal(kNotYet);
  p.claimOnce(kLoginTaskClaim, *day);
  Value reply = ok();
  p.grant(SignInRewards::loginTaskRewards(row), reply, "property", "bagItems");
  return reply;
}

// --- First recharge: the first `FirstTime` row, once a recharge is made, once ---
PlayerState::Rules::Answer PlayerState::Rules::firstPayClaim(PlayerState& p,
                                                             const RecordedRequest&) {
  if (p.firstPayState_ == 0) return refusal(kNotYet);
  if (p.firstPayState_ != 1) return refusal(kAlreadyClaimed);
  const Value& rows = ServerTables::get().rows("FirstTime");
  if (rows.empty()) return refusal(kNoSuchReward);
  p.firstPayState_ = 2;
  Value reply = ok();
  p.grant(RechargeRewards::firstRechargeRewards(rows[0]), reply, "property", "bagItems");
  reply["property"].push_back(std::to_string(PropertyId::FIRST_PAY_STATE) + ",2");
  return reply;
}

// --- Single recharge: per tier one claim per payment of its size, at most `times` ---
Value PlayerState::Rules::singleEntry(PlayerState& p, int position, const Value& row) {
  return {{"configId", position},
          {"curCount", p.singleClaimed_[position]},
          {"maxCount", json::getInt(row, "times")}};
}

PlayerState::Rules::Answer PlayerState::Rules::singleList(PlayerState& p, const RecordedRequest&) {
  Value reply = ok();
  Value list = Value::array();
  int position = 0;
  for (const auto& row : ServerTables::get().rows("chargeForOne")) {
    list.push_back(singleEntry(p, ++position, row));
  }
  reply["list"] = list;
  reply["beginMonth"] = 12;
  reply["beginDay"] = 20;
  reply["endMonth"] = 12;
  reply["endDay"] = 31;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::singleClaim(PlayerState& p,
                                                           const RecordedRequest& request) {
  const Value& rows = ServerTables::get().rows("chargeForOne");
  const auto position = intParam(request, "configId");
  if (!position || *position < 1 || *position > static_cast<long long>(rows.size())) {
    return refusal(kNoSuchReward);
  }
  const int k = static_cast<int>(*position);
  const Value& row = rows[static_cast<std::size_t>(k - 1)];
  int& claimedCount = p.singleClaimed_[k];
  if (claimedCount >= json::getInt(row, "times")) return refusal(kAlreadyClaimed);
  if (claimedCount >= p.singlePaid_[k]) return refusal(kNotYet);
  ++claimedCount;
  Value reply = singleEntry(p, k, row);
  reply["result"] = 0;
  p.grant(RechargeRewards::singleRechargeRewards(row), reply, "property", "bagItems");
  return reply;
}

// --- Cumulative recharge (LeiJiChongZhi of the activity): a tier once the activity's
// recharges reach its `yuanbao`, a bonus row once as many tiers are claimed ---
Value PlayerState::Rules::tierRows(bool tiers) {
  Value out = Value::array();
  for (const auto& row : ServerTables::get().rows("LeiJiChongZhi")) {
    if (json::getInt(row, "huodongID") != kTotalPayActivity) continue;
    if ((json::getInt(row, "typeR") == 1) == tiers) out.push_back(row);
  }
  return out;
}

int PlayerState::Rules::tierState(PlayerState& p, const Value& row, bool tier) {
  const long long need = json::getInt(row, "yuanbao");
  if (p.claimed(tier ? kTierClaim : kBonusClaim, need)) return 2;
  const long long reached =
      tier ? p.totalPay_ : static_cast<long long>(p.claimed_[kTierClaim].size());
  return reached >= need ? 1 : 0;
}

PlayerState::Rules::Answer PlayerState::Rules::totalPayList(PlayerState& p,
                                                            const RecordedRequest&) {
  Value reply = ok();
  reply["activityId"] = kTotalPayActivity;
  reply["totalPay"] = p.totalPay_;
  reply["beginMonth"] = 12;
  reply["beginDay"] = 20;
  reply["endMonth"] = 1;
  reply["endDay"] = 5;
  for (bool tier : {true, false}) {
    Value list = Value::array();
    for (const auto& row : tierRows(tier)) {
      list.push_back({{"configId", json::getInt(row, "id")}, {"state", tierState(p, row, tier)}});
    }
    reply[tier ? "list" : "totalList"] = list;
  }
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::tierClaim(PlayerState& p,
                                                         const RecordedRequest& request,
                                                         bool tier) {
  const auto need = intParam(request, "gold");
  for (const auto& row : tierRows(tier)) {
    if (!need || json::getInt(row, "yuanbao") != *need) continue;
    const int state = tierState(p, row, tier);
    if (state == 2) return refusal(kAlreadyClaimed);
    if (state == 0) return refusal(kNotYet);
    p.claimOnce(tier ? kTierClaim : kBonusClaim, *need);
    Value reply = ok();
    p.grant(RechargeRewards::totalRechargeRewards(row), reply, "property", "bagItems");
    return reply;
  }
  return refusal(kNoSuchReward);
}

PlayerState::Rules::Answer PlayerState::Rules::totalPayClaim(PlayerState& p,
                                                             const RecordedRequest& r) {
  return tierClaim(p, r, true);
}

PlayerState::Rules::Answer PlayerState::Rules::totalPaySumClaim(PlayerState& p,
                                                                const RecordedRequest& r) {
  return tierClaim(p, r, false);
}

// --- Continuous recharge (LianXuChongZhi): today's row (the streak's next day) once today's
// recharges reach its goal; a milestone (needtype 2) once the streak is as long ---
Value PlayerState::Rules::todayRow(PlayerState& p) {
  Value last = Value::object();
  for (const auto& row : ServerTables::get().rows("LianXuChongZhi")) {
    if (json::getInt(row, "needtype") != 1) continue;
    last = row;
    if (json::getInt(row, "id") == p.payStreak_ + 1) break;
  }
  return last;
}

bool PlayerState::Rules::todayMet(PlayerState& p) {
  return p.dayTotalPay_ >= json::getInt(todayRow(p), "needcanshu", 1);
}

long long PlayerState::Rules::payDays(PlayerState& p) {
  return p.payStreak_ + (todayMet(p) ? 1 : 0);
}

int PlayerState::Rules::todayState(PlayerState& p) {
  if (p.claimed(kTodayPayClaim, 0)) return 2;
  return todayMet(p) ? 1 : 0;
}

int PlayerState::Rules::milestoneState(PlayerState& p, const Value& row) {
  if (p.claimed(kMilestoneClaim, json::getInt(row, "id"))) return 2;
  return payDays(p) >= json::getInt(row, "needcanshu") ? 1 : 0;
}

PlayerState::Rules::Answer PlayerState::Rules::continuousList(PlayerState& p,
                                                              const RecordedRequest&) {
  Value reply = ok();
  reply["configId"] = json::getInt(todayRow(p), "id");
  reply["state"] = todayState(p);
  reply["continuousPayDay"] = payDays(p);
  reply["dayTotalPay"] = p.dayTotalPay_;
  reply["curPayDay"] = payDays(p);
  Value list = Value::array();
  for (const auto& row : ServerTables::get().rows("LianXuChongZhi")) {
    if (json::getInt(row, "needtype") != 2) continue;
    list.push_back({{"configId", json::getInt(row, "id")}, {"state", milestoneState(p, row)}});
  }
  reply["list"] = list;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::todayPayClaim(PlayerState& p,
                                                             const RecordedRequest&) {
  const int state = todayState(p);
  if (state == 2) return refusal(kAlreadyClaimed);
  if (state == 0) return refusal(kNotYet);
  p.claimOnce(kTodayPayClaim, 0);
  Value reply = ok();
  p.grant(RechargeRewards::dailyRechargeRewards(todayRow(p)), reply, "property", "bagItems");
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::milestoneClaim(PlayerState& p,
                                                              const RecordedRequest& request) {
  const auto id = intParam(request, "configId");
  const Value row = ServerTables::get().rowWhere("LianXuChongZhi", "id", id.value_or(-1));
  if (!id || row.empty() || json::getInt(row, "needtype") != 2) return refusal(kNoSuchReward);
  const int state = milestoneState(p, row);
  if (state == 2) return refusal(kAlreadyClaimed);
  if (state == 0) return refusal(kNotYet);
  p.claimOnce(kMilestoneClaim, *id);
  Value reply = ok();
  p.grant(RechargeRewards::dailyRechargeRewards(row), reply, "property", "bagItems");
  return reply;
}

// --- VIP salary (vipGongZi): the row of the player's VIP level, once a day ---
PlayerState::Rules::Answer PlayerState::Rules::vipSalary(PlayerState& p, const RecordedRequest&) {
  const Value row = ServerTables::get().rowWhere("vipGongZi", "VIP", p.vip_);
  if (row.empty()) return refusal(kNoSuchReward);
  if (!p.claimOnce(kVipSalaryClaim, 0)) return refusal(kAlreadyClaimed);
  Value reply = ok();
  p.grant(VipPrivileges::salaryRewards(row), reply, "property", "items");
  return reply;
}

// --- Daily check-in: the month's calendar as the server keeps it; today (status 3) signed for
// its day's reward, a missed day (2) made up for `cost` diamonds and its day's reward, each
// make-up raising the next by kMakeUpStep; the full-attendance reward once every day up to
// today is signed ---
Value PlayerState::Rules::checkInMonth(PlayerState& p) {
  Value reply = ok();
  reply["month"] = 12;
  reply["cost"] = p.makeUpCost_;
  int signedDays = 0;
  Value days = p.checkInDays_;
  for (auto& day : days) {
    const int status = p.checkInStatus_[static_cast<int>(json::getInt(day, "day"))];
    day["status"] = status;
    signedDays += status == 1;
  }
  reply["checked_days"] = signedDays;
  reply["list_everyday"] = days;
  reply["list_allduty"] = p.allDuty_;
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::checkInList(PlayerState& p, const RecordedRequest&) {
  return checkInMonth(p);
}

RewardEntry PlayerState::Rules::entryReward(const Value& entry) {
  return {.rewardtype = static_cast<int>(json::getInt(entry, "type")),
          .id = json::getInt(entry, "id"),
          .num = static_cast<double>(json::getInt(entry, "count"))};
}

PlayerState::Rules::Answer PlayerState::Rules::checkIn(PlayerState& p,
                                                       const RecordedRequest& request) {
  const auto day = intParam(request, "day");
  const bool makeUp = intParam(request, "replenish").value_or(0) == 1;
  const Value* entry = nullptr;
  for (const auto& d : p.checkInDays_) {
    if (day && json::getInt(d, "day") == *day) entry = &d;
  }
  if (!entry) return refusal(kNoSuchReward);
  int& status = p.checkInStatus_[static_cast<int>(*day)];
  if (status == 1) return refusal(kAlreadyClaimed);
  if (status != (makeUp ? 2 : 3)) return refusal(kNotYet);
  long long& diamonds = p.balances_[PropertyId::INGOT];
  const long long cost = makeUp ? p.makeUpCost_ : 0;
  if (diamonds < cost) return refusal(kNoDiamonds);
  diamonds -= cost;
  if (makeUp) p.makeUpCost_ += kMakeUpStep;
  status = 1;
  RewardList rewards{entryReward(*entry)};
  bool full = !p.allDutyPaid_;
  for (const auto& [d, s] : p.checkInStatus_) full = full && (s == 1 || s == 0);
  if (full) {
    p.allDutyPaid_ = true;
    for (const auto& reward : p.allDuty_) rewards.push_back(entryReward(reward));
  }
  Value reply = checkInMonth(p);
  p.grant(rewards, reply);
  if (cost > 0 && propertyListed(reply, PropertyId::INGOT) < 0) {
    reply["property"].push_back(std::to_string(PropertyId::INGOT) + "," + std::to_string(diamonds));
  }
  reply["isallduty"] = full;
  return reply;
}

// --- Task lists the server keeps row by row (the seven-day carnival, the daily rebate): a
// row of `state` 1 is paid once and becomes 2; its rewards are the carnival's SevenDayTask row
// (as the page reads it) or the rebate row's own `rewardList`; a carnival task of a day after
// today is not yet claimable ---
Value* PlayerState::Rules::taskEntry(Value& list, long long id) {
  for (auto& entry : list) {
    if (json::getInt(entry, "configId") == id) return &entry;
  }
  return nullptr;
}

PlayerState::Rules::Answer PlayerState::Rules::carnivalList(PlayerState& p,
                                                            const RecordedRequest&) {
  return p.carnival_;
}

PlayerState::Rules::Answer PlayerState::Rules::carnivalClaim(PlayerState& p,
                                                             const RecordedRequest& request) {
  const auto id = intParam(request, "configId");
  Value* entry = id ? taskEntry(p.carnival_["list"], *id) : nullptr;
  const Value row = ServerTables::get().rowWhere("SevenDayTask", "id", id.value_or(-1));
  if (!entry || row.empty()) return refusal(kNoSuchReward);
  if (json::getInt(*entry, "state") == 2) return refusal(kAlreadyClaimed);
  const long long today = json::toInteger<long long>(json::member(p.carnival_, "day")).value_or(1);
  if (json::getInt(*entry, "state") != 1 || json::getInt(row, "day") > today) {
    return refusal(kNotYet);
  }
  (*entry)["state"] = 2;
  Value reply = ok();
  p.grant(SevenDayTasks::taskRewards(row), reply, "property", "bagItems");
  return reply;
}

PlayerState::Rules::Answer PlayerState::Rules::rebateList(PlayerState& p, const RecordedRequest&) {
  return p.rebate_;
}

PlayerState::Rules::Answer PlayerState::Rules::rebateClaim(PlayerState& p,
                                                           const RecordedRequest& request) {
  const auto id = intParam(request, "configId");
  Value* entry = id ? taskEntry(p.rebate_["list"], *id) : nullptr;
  if (!entry) return refusal(kNoSuchReward);
  if (json::getInt(*entry, "state") == 2) return refusal(kAlreadyClaimed);
  if (json::getInt(*entry, "state") != 1) return refusal(kNotYet);
  (*entry)["state"] = 2;
  RewardList rewards;
  for (const auto& r : json::member(*entry, "rewardList")) {
    rewards.push_back({.rewardtype = static_cast<int>(json::getInt(r, "rewardType")),
                       .id = json::getInt(r, "rewardId"),
                       .num = static_cast<double>(json::getInt(r, "rewardSum"))});
  }
  Value reply = ok();
  p.grant(rewards, reply, "property", "bagItems");
  return reply;
}

int PlayerState::highestStreakClaim() const {
  auto it = claimed_.find(Rules::kStreakClaim);
  return it == claimed_.end() || it->second.empty() ? 0 : static_cast<int>(*it->second.rbegin());
}

int PlayerState::claimableAt(int position) const {
  if (position == kLoginClaimFlag) {
    int n = 0;
    for (const auto& row : ServerTables::get().rows("signinB")) {
      const long long day = json::getInt(row, "rewardday");
      if (json::getInt(row, "rewardclass") == 1) {
        n += day > highestStreakClaim() && day <= loginStreak_;
      } else if (!claimed(Rules::kThresholdClaim, day)) {
        n += day <= loginDays_;
      }
    }
    return n;
  }
  if (position == kLevelClaimFlag) {
    int n = 0;
    for (const auto& row : ServerTables::get().rows("levelreaword")) {
      const long long level = json::getInt(row, "level");
      n += level <= level_ && !claimed(Rules::kLevelClaim, level);
    }
    return n;
  }
  if (position == kTotalPayClaimFlag || position == kContinuousPayClaimFlag) {
    PlayerState& p = const_cast<PlayerState&>(*this);  // the states are read, nothing is changed
    int n = 0;
    if (position == kTotalPayClaimFlag) {
      for (bool tier : {true, false}) {
        for (const auto& row : Rules::tierRows(tier)) n += Rules::tierState(p, row, tier) == 1;
      }
      return n;
    }
    n += Rules::todayState(p) == 1;
    for (const auto& row : ServerTables::get().rows("LianXuChongZhi")) {
      n += json::getInt(row, "needtype") == 2 && Rules::milestoneState(p, row) == 1;
    }
    return n;
  }
  if (position == kOnlineClaimFlag) {
    PlayerState& p = const_cast<PlayerState&>(*this);  // the states are read, nothing is changed
    int n = Rules::flipWait(p) == 0 ? 1 : 0;
    for (const auto& row : Rules::flipRows(false)) {
      const long long need = json::getInt(row, "needTimes");
      n += flipsTotal_ >= need && !claimed(Rules::kFlipClaim, need);
    }
    return n;
  }
  if (position == kCheckInClaimFlag) {
    int n = 0;
    for (const auto& [day, status] : checkInStatus_) n += status == 3;
    return n;
  }
  if (position == kVipSalaryClaimFlag) return claimed(Rules::kVipSalaryClaim, 0) ? 0 : 1;
  return position >= 1 && position <= 8 ? claimable_[position - 1] : 0;
}

bool PlayerState::claimOnce(const std::string& path, long long key) {
  return claimed_[path].insert(key).second;
}

bool PlayerState::claimed(const std::string& path, long long key) const {
  auto it = claimed_.find(path);
  return it != claimed_.end() && it->second.count(key) > 0;
}

}  // namespace devserver::returning
