/*
 * Selects sign-in and level rows and reads their rewards. Login days and claimed days or levels
 * come from the caller on each call, so nothing here remembers a claim. The consecutive table is
 * first split into day rows and cumulative rows; the cumulative part then feeds the counter's
 * target. Reward columns go through RewardString, with a different stop rule for each use.
 */
#include "src/data/SignInRewards.h"

#include <algorithm>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/RewardString.h"

namespace json = engine::json;
using RewardString::Stop;

namespace SignInRewards {

ConsecutiveLayout consecutiveLayout(const json::Value& keyedRows) {
  ConsecutiveLayout out;
  if (!keyedRows.is_object()) return out;
  std::size_t n = 0, m = 0;
  for (const auto& [key, row] : keyedRows.items()) {
    (json::getInt(row, "rewardclass") == 1 ? n : m) += 1;
  }
  // Rows are fetched by number because text order would put "10" before "2".
  auto rowFor = [&](std::size_t key) -> const json::Value& {
    return json::member(keyedRows, std::to_string(key));
  };
  for (std::size_t k = 1; k <= n; ++k) {
    if (!json::isEmpty(rowFor(k))) out.days.push_back(rowFor(k));
  }
  // The split rests on the counts, not on the class of the row at each key. With 14 rows of class
  // 1 and 3 others, keys 1 to 14 are days and 15 to 17 cumulative, so keys must run without gaps,
  // class 1 first.
  for (std::size_t k = n + 1; k <= n + m; ++k) {
    if (!json::isEmpty(rowFor(k))) out.cumulative.push_back(rowFor(k));
  }
  return out;
}

RewardEntry dayReward(const json::Value& row) {
  return RewardEntry{.rewardtype = json::getInteger<int>(row, "reward1type"),
                     .id = json::getInt(row, "reward1id"),
                     .num = json::getNumber(row, "reward1count")};
}

bool cumulativeClaimable(const json::Value& row, int loginDays, const std::set<int>& claimedDays) {
  int day = json::getInteger<int>(row, "rewardday");
  return loginDays >= day && !claimedDays.count(day);
}

std::optional<int> cumulativeTarget(const std::vector<json::Value>& cumulative, int loginDays,
                                    const std::set<int>& claimedDays) {
  if (cumulative.empty()) return std::nullopt;
  // The walk expects ascending days. For days 3, 7 and 15 with 8 login days, the target is 7 when
  // only 3 is claimed, and 15 once 7 is claimed too.
  for (const auto& row : cumulative) {
    int day = json::getInteger<int>(row, "rewardday");
    // Reached and claimed: passed over. Not reached (claimed or not) or claimable: the stop.
    if (loginDays < day || !claimedDays.count(day)) return day;
  }
  return json::getInteger<int>(cumulative.back(), "rewardday");
}

// The list is taken by value, so sorting leaves the caller's order alone. With 5 login days and
// days 2 and 4 claimable the result is 2; with none claimable it is 6, or 5 if there are only 5
// rows.
int loginTaskDay(std::vector<LoginDay> days, int loginDays, int rowCount) {
  std::sort(days.begin(), days.end(),
            [](const LoginDay& a, const LoginDay& b) { return a.day < b.day; });
  int chosen = loginDays + 1;
  for (const auto& d : days) {
    if (d.claimable && d.day <= loginDays) {
      chosen = d.day;
      break;
    }
  }
  // The inner maximum keeps the upper bound from falling below 1, which std::clamp does not allow.
  return std::clamp(chosen, 1, std::max(rowCount, 1));
}

RewardList loginTaskRewards(const json::Value& row) {
  return RewardString::readF8(row, {"reword%type", "reword%id", "reword%num", 4},
                              Stop::AtLowAmount);
}

json::Value openLevelRewards(const json::Value& rows, const std::set<int>& claimedLevels) {
  json::Value out = json::Value::array();
  if (!rows.is_array()) return out;
  for (const auto& row : rows) {
    if (!claimedLevels.count(json::getInteger<int>(row, "level"))) out.push_back(row);
  }
  return out;
}

bool levelRewardEnabled(const json::Value& row, int playerLevel) {
  return playerLevel >= json::getInt(row, "level");
}

RewardList levelRewardsShown(const json::Value& row) {
  return RewardString::readF8(row, {"type%", "id%", "num%", 4}, Stop::AtMissingAmount);
}

RewardList levelRewardsGranted(const json::Value& row) {
  // Unlike the shown list, this one reads past a missing amount: for typed members with amounts 5,
  // absent and 3 it gives members 1 and 3, the shown list only member 1.
  return RewardString::readF8(row, {"type%", "id%", "num%", 4}, Stop::SkipAbsentType);
}

ConsecutiveLayout consecutiveLayout() {
  return consecutiveLayout(gameData().getDataFromCSVWithPrimaryKey("signinB"));
}

}  // namespace SignInRewards
