/*
 * Works out the state of the online card flip from row positions in its table, and picks the
 * reward rows of a ranking race. The last four rows are set apart from the free flips, so the
 * table's length decides both the allowance and where the total-flip rewards begin. The wait for
 * the next flip relies on the free-flip count, and the counter's target relies on the claim test.
 * Flip totals and claimed thresholds come from the caller; nothing is stored here.
 */
#include "src/data/OnlineReward.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/RewardString.h"
#include "src/data/TableRows.h"

namespace json = engine::json;

namespace OnlineReward {

int freeFlipsLeft(std::size_t rowCount, int totalFlips, int paidFlips) {
  // The cast to a signed type lets a table of fewer than four rows go negative and end at 0. With
  // 12 rows, 5 flips and 1 of them paid, 8 - 5 + 1 leaves 4.
  int flips = static_cast<int>(rowCount) - 4;
  return std::max(0, flips - totalFlips + paidFlips);
}

std::optional<int> nextFlipWaitSeconds(const json::Value& rows, int totalFlips, int paidFlips) {
  if (!rows.is_array() || freeFlipsLeft(rows.size(), totalFlips, paidFlips) == 0) {
    return std::nullopt;
  }
  long position = static_cast<long>(totalFlips) - paidFlips + 1;
  // More paid than total flips would put the position below 1 and index before the first row.
  if (position < 1 || position > static_cast<long>(rows.size()) - 4) return std::nullopt;
  double minutes = static_cast<double>(json::getInt(rows[position - 1], "needTime"));
  return json::toInteger<int>(minutes * 60).value_or(0);
}

json::Value totalFlipRows(const json::Value& rows) {
  json::Value out = json::Value::array();
  if (!rows.is_array() || rows.size() < 4) return out;
  // With 12 rows this copies indexes 8, 9 and 10 and leaves out 11. The size check above keeps the
  // unsigned subtraction from wrapping around.
  for (std::size_t i = rows.size() - 4; i < rows.size() - 1; ++i) out.push_back(rows[i]);
  return out;
}

bool totalFlipClaimable(const json::Value& row, int totalFlips,
                        const std::set<int>& claimedNeedTimes) {
  int need = json::getInteger<int>(row, "needTimes");
  // Claims are remembered by threshold, not by row, so rows sharing a threshold count as claimed
  // together.
  return totalFlips >= need && !claimedNeedTimes.count(need);
}

std::optional<int> totalFlipTarget(const json::Value& rows, int totalFlips,
                                   const std::set<int>& claimedNeedTimes) {
  if (!rows.is_array() || rows.empty()) return std::nullopt;
  for (const auto& row : rows) {
    int need = json::getInteger<int>(row, "needTimes");
    // Rows passed over are reached and already claimed. With thresholds 5, 10 and 20, 12 flips and
    // 5 claimed, the target is 10; once 10 is claimed too, it is 20.
    if (totalFlipClaimable(row, totalFlips, claimedNeedTimes) || totalFlips < need) return need;
  }
  return json::getInteger<int>(rows.back(), "needTimes");
}

RewardEntry totalFlipReward(const json::Value& row) {
  return RewardEntry{.rewardtype = json::getInteger<int>(row, "reward1"),
                     .id = json::getInt(row, "reward1id"),
                     .num = json::getNumber(row, "reward1num")};
}

json::Value raceRows(const json::Value& rows, int sign) {
  return table_rows::rowsWhere(rows, "signtype", sign);
}

RewardList raceRewards(const json::Value& row, double lordExperience) {
  return RewardString::readF2(row, {"rewardtype%", "canshu%", 5}, RewardString::Stop::AtAbsentType,
                              lordExperience);
}

// Use this instead of raceRewards() when an entry's index must match its column number, since
// empty members keep their place.
std::vector<std::optional<RewardEntry>> raceRewardSlots(const json::Value& row) {
  return RewardString::readF2Slots(row, {"rewardtype%", "canshu%", 5},
                                   RewardString::Stop::AtAbsentType);
}

json::Value raceRows(int sign) {
  return raceRows(gameData().getDataFromCSV("LVpaihang"), sign);
}

}  // namespace OnlineReward
