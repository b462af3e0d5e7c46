// The login task page's records: the page data decoded once (the server's login-task days in
// day order and the days logged in), the choice of the day shown, its day word and which of the
// four descriptions it reads. The rewards of a day come from `loginrewordB`
// (SignInRewards::loginTaskRewards).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"

namespace loginTask {

inline constexpr int kClaimable = 1;
inline constexpr int kClaimed = 0;

struct DayEntry {
  int day = 0;
  int state = -1;  // 1 reached and claimable, 0 claimed, other values neither
};

struct PageData {
  std::vector<DayEntry> list;  // ascending day; entry p (from 1) is taken as day p's
  int totalDay = 0;            // the days logged in
};
PageData decodePage(const engine::json::Value& httpData);

// The position (from 1) of the day shown, at most `rowCount`.
int currentDay(const PageData& data, int rowCount);
// The state of the list entry at a position (from 1); nothing past the list.
std::optional<int> stateAt(const PageData& data, int position);

// "今日" for the day logged in last, "明日" for the next one, else the day's name.
std::string dayWord(int days, int totalDay);
// The entry (1 to 4) of the description: 3 not reached yet, 1 the level is short, 4 every day
// claimed, 2 claimable.
int descriptionEntry(int days, int level, const PageData& data, std::optional<int> state,
                     int playerLevel, int rowCount);

}  // namespace loginTask
