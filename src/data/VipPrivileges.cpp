/*
 * Answers VIP questions from table rows in which a row is a privilege and a column, named from the
 * number, is a level. Privilege lookups build that column name and read the number through cell.
 * The functions that take rows work on what they are given, and the overloads without rows fetch
 * the table and pass it on. Most fixed rows are found by position through rowAt, but the
 * concurrent upgrade row is found by its id, so reordering the table affects them differently.
 */
#include "src/data/VipPrivileges.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/RewardString.h"
#include "src/data/TableRows.h"

namespace json = engine::json;

namespace VipPrivileges {

std::string column(int vipLevel) {
  return "vip" + std::to_string(vipLevel);
}

std::optional<double> cell(const json::Value& row, int vipLevel) {
  return json::toNumber(json::member(row, column(vipLevel)));
}

const json::Value& rowAt(const json::Value& rows, std::size_t position) {
  // Static because a reference to it is returned and must outlive the call.
  static const json::Value kEmpty = json::Value::object();
  if (!rows.is_array() || position < 1 || position > rows.size()) return kEmpty;
  // The reference points into the caller's list and is good only while that list stands unchanged.
  return rows[position - 1];
}

DailyExchanges dailyExchanges(const json::Value& rows, int vipLevel) {
  DailyExchanges out;
  if (auto v = cell(rowAt(rows, kGoldExchangeRow), vipLevel))
    out.gold = json::toInteger<std::int64_t>(*v).value_or(0);
  if (auto v = cell(rowAt(rows, kJadeExchangeRow), vipLevel))
    out.jade = json::toInteger<std::int64_t>(*v).value_or(0);
  return out;
}

int lowestLevelWith(const json::Value& row) {
  // Goes upward, so the first hit is the lowest level: with vip0 to vip3 at 0 and vip4 at 1 the
  // result is 4. The bound itself, level 17, is not tried.
  for (int level = 0; level < kMaxVip; ++level) {
    auto v = cell(row, level);
    if (v && *v > 0) return level;
  }
  return kDefaultBuildVip;
}

std::pair<int, int> buildAboutVip(const json::Value& rows) {
  // The speed-up level comes first in the pair, though its row stands after the instant-finish
  // row.
  return {lowestLevelWith(rowAt(rows, kSpeedUpRow)),
          lowestLevelWith(rowAt(rows, kInstantFinishRow))};
}

std::int64_t concurrentUpgrades(const json::Value& row23, int vipLevel) {
  auto v = cell(row23, vipLevel);
  if (!v) {
    std::printf("VipInfoList id %lld has no cell %s; one upgrade at a time\n",
                static_cast<long long>(kConcurrentUpgradeId), column(vipLevel).c_str());
    return 1;
  }
  // A cell of 0 stays 0 and so allows no upgrade at all; the fallback of 1 is for a number that
  // does not convert.
  return json::toInteger<std::int64_t>(*v).value_or(1);
}

bool canBuildingLevelUp(const json::Value& row23, int vipLevel, int runningUpgrades) {
  // Strictly less, as the new upgrade takes a place too: with 2 allowed, 1 running leaves room and
  // 2 do not.
  return runningUpgrades < concurrentUpgrades(row23, vipLevel);
}

std::size_t salaryRowCount(int vipLevel, std::size_t tableRows) {
  std::size_t wanted = vipLevel > 11 ? static_cast<std::size_t>(vipLevel) + 1 : 17;
  return std::min(wanted, tableRows);
}

std::optional<std::size_t> ownSalaryRow(const json::Value& rows, int vipLevel) {
  if (!rows.is_array()) return std::nullopt;
  int level = std::max(vipLevel, 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The default -1 can't equal level, which is at least 1, so a row without a VIP cell is never
    // taken for the player's.
    if (json::getInt(rows[i], "VIP", -1) == level) return i;
  }
  return std::nullopt;
}

bool canClaimSalary(int vipLevel) {
  return vipLevel >= 1;
}

namespace {
constexpr RewardString::PairFamily kSalaryPairs{"rewardtype%", "canshu%", 4};
}

RewardList salaryRewards(const json::Value& salaryRow) {
  return RewardString::readF2(salaryRow, kSalaryPairs, RewardString::Stop::AtAbsentType);
}

std::vector<std::optional<RewardEntry>> salaryRewardSlots(const json::Value& salaryRow) {
  return RewardString::readF2Slots(salaryRow, kSalaryPairs, RewardString::Stop::AtAbsentType);
}

DailyExchanges dailyExchanges(int vipLevel) {
  return dailyExchanges(gameData().getDataFromCSV("VipInfoList"), vipLevel);
}

std::pair<int, int> buildAboutVip() {
  return buildAboutVip(gameData().getDataFromCSV("VipInfoList"));
}

json::Value concurrentUpgradeRow() {
  return table_rows::findOne("VipInfoList", {{"id", kConcurrentUpgradeId}});
}

json::Value salaryRows() {
  return gameData().getDataFromCSV("vipGongZi");
}

}  // namespace VipPrivileges
