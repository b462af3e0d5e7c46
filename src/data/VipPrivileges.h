// VipPrivileges: the VIP lookups of the player state, the main city and the VIP salary page:
// a privilege's cell for a level ("vip" + level), the daily exchange counts of the day change,
// the building privileges, concurrent upgrades and the salary rows a level sees.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

namespace VipPrivileges {

inline constexpr int kMaxVip = 17;
// Positions (from 1) and the id of the fixed rows of `VipInfoList`.
inline constexpr std::size_t kGoldExchangeRow = 15;
inline constexpr std::size_t kJadeExchangeRow = 16;
inline constexpr std::size_t kInstantFinishRow = 19;
inline constexpr std::size_t kSpeedUpRow = 20;
inline constexpr std::int64_t kConcurrentUpgradeId = 23;
// The building privilege level when the table gives none.
inline constexpr int kDefaultBuildVip = 3;

std::string column(int vipLevel);
// The cell of a privilege row at a level; nothing when the cell is absent or not a number.
std::optional<double> cell(const engine::json::Value& row, int vipLevel);
// The row at a position (from 1) of the whole list; an empty object when there is none.
const engine::json::Value& rowAt(const engine::json::Value& rows, std::size_t position);

// The day change: the gold and jade exchanges of a level (rows 15 and 16); nothing for a
// missing row or cell, which leaves that count as it was.
struct DailyExchanges {
  std::optional<std::int64_t> gold;
  std::optional<std::int64_t> jade;
};
DailyExchanges dailyExchanges(const engine::json::Value& rows, int vipLevel);

// The lowest level among vip0..vip16 whose cell is above 0, else 3.
int lowestLevelWith(const engine::json::Value& row);
// (speed-up level, instant-finish level) from rows 20 and 19.
std::pair<int, int> buildAboutVip(const engine::json::Value& rows);

// Buildings that may upgrade at once at a level (row id 23); a missing cell counts 1.
std::int64_t concurrentUpgrades(const engine::json::Value& row23, int vipLevel);
bool canBuildingLevelUp(const engine::json::Value& row23, int vipLevel, int runningUpgrades);

// The VIP salary page: how many rows it lists, and the position (from 0) of the player's own
// salary (VIP 0 sees VIP 1's, without a claim); nothing when no row has the level.
std::size_t salaryRowCount(int vipLevel, std::size_t tableRows);
std::optional<std::size_t> ownSalaryRow(const engine::json::Value& rows, int vipLevel);
bool canClaimSalary(int vipLevel);
RewardList salaryRewards(const engine::json::Value& salaryRow);
// The same by pair position (an empty slot where a pair gives no reward).
std::vector<std::optional<RewardEntry>> salaryRewardSlots(const engine::json::Value& salaryRow);

// From the table store (`VipInfoList` and `vipGongZi`).
DailyExchanges dailyExchanges(int vipLevel);
std::pair<int, int> buildAboutVip();
// The row with id 23, kept by the main city while it lives; an empty object when absent.
engine::json::Value concurrentUpgradeRow();
engine::json::Value salaryRows();

}  // namespace VipPrivileges
