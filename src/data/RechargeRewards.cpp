/*
 * Turns recharge table rows into reward lists and into row lists marked with claim states. The
 * functions that take rows do the work; the two at the end only fetch from the table store first.
 * Claim states belong to the caller, who passes them in by row id, and they are written onto
 * copies of the rows. Reward columns go to RewardString with a stop rule that decides whether a
 * gap ends the list.
 */
#include "src/data/RechargeRewards.h"

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/RewardString.h"
#include "src/data/TableRows.h"

namespace json = engine::json;
using RewardString::Stop;

namespace RechargeRewards {

RewardList singleRechargeRewards(const json::Value& chargeRow) {
  return RewardString::readF8(chargeRow, {"item%type", "item%ID", "item%num", 5},
                              Stop::SkipAbsentType);
}

RewardList firstRechargeRewards(const json::Value& firstTimeRow) {
  return RewardString::readF8(firstTimeRow, {"rewardtype%", "rewardID%", "rewardnum%", 5},
                              Stop::AtAbsentType);
}

namespace {

int stateOf(const json::Value& row, const RowStates& states) {
  auto it = states.find(json::getInt(row, "id"));
  return it == states.end() ? 0 : it->second;
}

}  // namespace

TotalRechargeLists totalRechargeLists(const json::Value& rows, std::int64_t activityId,
                                      const RowStates& states) {
  TotalRechargeLists out;
  if (!rows.is_array()) return out;
  for (const auto& row : rows) {
    // The -1 default keeps a row without huodongID from passing as a row of activity 0.
    if (json::getInt(row, "huodongID", -1) != activityId) continue;
    json::Value copy = row;
    copy["state"] = stateOf(row, states);
    (json::getInt(row, "typeR") == 1 ? out.tiers : out.countRows).push_back(std::move(copy));
  }
  // The sort must follow the loop above, which puts into each copy the state that tells claimed
  // rows from open ones.
  table_rows::sortClaimedLast(out.tiers);
  table_rows::sortClaimedLast(out.countRows);
  return out;
}

double tierYuan(const json::Value& tierRow) {
  // The divisor is a real, so fractions survive: 30000 gives 30 and 1500 gives 1.5.
  return json::getNumber(tierRow, "yuanbao") / kDiamondsPerYuan;
}

double totalPayYuan(double totalPay) {
  return totalPay / kDiamondsPerYuan;
}

std::int64_t claimGold(const json::Value& row) {
  return json::getInt(row, "yuanbao");
}

int claimedTierCount(const json::Value& tiers, const RowStates& states) {
  int n = 0;
  if (!tiers.is_array()) return 0;
  for (const auto& row : tiers) {
    // A tier that is claimable but not yet claimed (state 1) does not count.
    if (json::getInt(row, "typeR") == 1 && stateOf(row, states) == 2) ++n;
  }
  return n;
}

RewardList totalRechargeRewards(const json::Value& row, double lordExperience) {
  return RewardString::readF2(row, {"rewardtype%", "canshu%", 5}, Stop::AtAbsentType,
                              lordExperience);
}

std::int64_t streakRowId(const json::Value& listEntry) {
  return json::getInt(listEntry, "configId", kDefaultStreakRow);
}

RewardList dailyRechargeRewards(const json::Value& row) {
  // A gap does not end this list: with member 2 lacking its type, members 3 and 4 are still read.
  return RewardString::readF2(row, {"rewardtype%", "canshu%", 4}, Stop::SkipAbsentType);
}

TotalRechargeLists totalRechargeLists(std::int64_t activityId, const RowStates& states) {
  return totalRechargeLists(gameData().getDataFromCSV("LeiJiChongZhi"), activityId, states);
}

json::Value dailyRechargeRow(std::int64_t configId) {
  return table_rows::findOne("LianXuChongZhi", {{"id", configId}});
}

}  // namespace RechargeRewards
