// The seven-day carnival's records: the list reply decoded once (each task's state, progress and
// the day and category of its SevenDayTask row), the rows a day's category shows, the progress
// text of a row, and the red points of the day and category buttons. The server counts every
// task; these only read what it sent.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/data/RewardEntry.h"

namespace carnival {

inline constexpr int kDays = 7;
inline constexpr int kCategories = 4;
inline constexpr int kClaimable = 1;
inline constexpr int kClaimed = 2;

// One entry of the reply's `list`.
struct TaskEntry {
  std::int64_t configId = 0;
  int state = 0;                 // 1 claimable, 2 claimed, anything else not finished
  std::optional<double> curNum;  // absent: 0 in the progress text
  std::optional<double> maxNum;  // absent: 1
  int day = 0;                   // of its SevenDayTask row; 0 without a row
  int tagpart = 0;
};

struct ListReply {
  std::vector<TaskEntry> list;
  std::int64_t diffTime = 0;  // seconds until the end; 0 or less: ended
  int day = 1;                // the activity's current day; 1 when missing or no number
};

// Decodes a list reply and places every entry under the day and category of its row.
ListReply decodeList(const engine::json::Value& reply);

// A task shown in the list: its table row joined with its entry (none: not finished).
struct TaskRow {
  engine::json::Value row;
  std::int64_t id = 0;
  int state = 0;
  std::optional<double> curNum;
  std::optional<double> maxNum;
  int gotype = 0;  // JumpId of the go-to button; 0 none
  std::optional<int> goparam;
};

// The rows of a day's category: unfinished first, claimed last, each group by ascending id.
std::vector<TaskRow> displayedRows(const ListReply& reply, int day, int category);

// "cur/max", or for a target above 1000 the share of cur in max / 1000 as a whole percentage
// (at most 100): 3 of 6000 reads "50%".
std::string progressText(std::optional<double> curNum, std::optional<double> maxNum);

// The rewards of a row by reward column (1 to 4); an empty column gives no reward there.
std::array<std::optional<RewardEntry>, 4> rewardSlots(const engine::json::Value& row);

// The red points. A day up to today has something to claim when one of its entries is
// claimable; days after today never do. The selected day and category show none.
struct RedPoints {
  std::array<bool, kDays> days{};              // day i + 1
  std::array<bool, kCategories> categories{};  // category c + 1 of the selected day
  bool anyToClaim = false;                     // the player's seven-day state
};
RedPoints redPoints(const ListReply& reply, int selectedDay, int selectedCategory);

}  // namespace carnival
