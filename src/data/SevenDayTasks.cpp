/*
 * Prepares the seven-day task rows for display. Tab lookups can return one row, a list or an empty
 * record, so they are first brought to a list; states from the caller are then added and the rows
 * sorted. Rewards, buttons and the way back from a task id to its day and tab are read from single
 * rows.
 */
#include "src/data/SevenDayTasks.h"

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/RewardString.h"
#include "src/data/TableRows.h"

namespace json = engine::json;

namespace SevenDayTasks {

std::optional<std::string> tabLabel(const json::Value& tabLookup) {
  json::Value rows = table_rows::asList(tabLookup);
  if (rows.empty()) return std::nullopt;
  return json::getString(rows[0], "taskname");
}

json::Value sortedTab(const json::Value& tabLookup, const TaskStates& states) {
  json::Value rows = table_rows::asList(tabLookup);
  for (auto& row : rows) {
    auto it = states.find(json::getInt(row, "id"));
    // The state has to be set before the sort, which orders by it.
    row["state"] = it == states.end() ? 0 : it->second;
  }
  table_rows::sortClaimedLast(rows);
  return rows;
}

RewardList taskRewards(const json::Value& row) {
  // Bare amounts are enabled, so a type 2 cell holding 500 gives 500, while an item still needs
  // "id#count".
  return RewardString::readF2(row, {"reward%type", "reward%param", 4},
                              RewardString::Stop::SkipAbsentType, 0, /*bareAmounts=*/true);
}

TaskButton buttonFor(const json::Value& row, int state) {
  // The state outranks gotype, which matters only for a task not yet done.
  if (state == 1) return TaskButton::Claim;
  if (state == 2) return TaskButton::Claimed;
  return json::getInt(row, "gotype") != 0 ? TaskButton::Go : TaskButton::NotReached;
}

json::Value tabRows(int day, int tab) {
  return table_rows::asList(
      gameData().getDataFromCSV("SevenDayTask", {{"day", day}, {"tagpart", tab}}));
}

std::optional<std::pair<int, int>> placeOf(std::int64_t taskId) {
  json::Value row = table_rows::findOne("SevenDayTask", {{"id", taskId}});
  if (row.empty()) return std::nullopt;
  return std::make_pair(json::getInteger<int>(row, "day"), json::getInteger<int>(row, "tagpart"));
}

}  // namespace SevenDayTasks
