// SevenDayTasks: the seven-day carnival's use of `SevenDayTask`: which tabs a day shows and
// their labels, a tab's rows sorted with claimed tasks last, a task's rewards and the button
// its line shows.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

namespace SevenDayTasks {

inline constexpr int kTabs = 4;

// The label of a tab from its rows (a lookup result: one row, a list or an empty record):
// the first row's `taskname`; nothing when the tab has no rows and is hidden.
std::optional<std::string> tabLabel(const engine::json::Value& tabLookup);

// Task states by id as the server reports them: 1 claimable, 2 claimed, else not done.
using TaskStates = std::map<std::int64_t, int>;
// The rows of a tab (lookup result) with `state` added, ascending id, claimed ones last.
engine::json::Value sortedTab(const engine::json::Value& tabLookup, const TaskStates& states);

// Each reward pair whose type is present; type 4 "id#count", other types the bare amount.
RewardList taskRewards(const engine::json::Value& row);

enum class TaskButton { Claim, Claimed, Go, NotReached };
TaskButton buttonFor(const engine::json::Value& row, int state);

// From the table store: the rows of a day's tab as a list (a lookup of one row included).
engine::json::Value tabRows(int day, int tab);
// The day and tab of a task id; nothing for an unknown id.
std::optional<std::pair<int, int>> placeOf(std::int64_t taskId);

}  // namespace SevenDayTasks
