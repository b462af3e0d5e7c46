/*
 * Turns the login task page's data into day-sorted entries and answers the page's questions about
 * them with functions that hold no state. decodePage comes first; currentDay and stateAt then read
 * the list by position from 1, so the sort order is what ties a position to its day.
 */
#include "src/layer/activity_layer/LoginTaskRecords.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "src/language/LanguageZh.h"

namespace json = engine::json;

namespace loginTask {

PageData decodePage(const json::Value& httpData) {
  PageData out{.totalDay = json::getInteger<int>(httpData, "totalDay")};
  const json::Value& list = json::member(httpData, "list");
  if (list.is_array()) {
    for (const auto& item : list) {
      if (!item.is_object()) continue;
      // An unreadable state becomes -1, because a default of 0 would read as kClaimed.
      out.list.push_back({.day = json::getInteger<int>(item, "day"),
                          .state = json::toInteger<int>(json::member(item, "state")).value_or(-1)});
    }
  }
  std::stable_sort(out.list.begin(), out.list.end(),
                   [](const DayEntry& a, const DayEntry& b) { return a.day < b.day; });
  return out;
}

int currentDay(const PageData& data, int rowCount) {
  const int last = std::max(rowCount, 1);
  for (std::size_t i = 0; i < data.list.size(); ++i) {
    const DayEntry& entry = data.list[i];
    if (entry.day <= data.totalDay && entry.state == kClaimable) {
      return std::min(static_cast<int>(i) + 1, last);
    }
  }
  // With nothing claimable the next day is shown: totalDay 3 of 7 rows gives 4, while 7 of 7 stays
  // on 7.
  if (data.totalDay >= rowCount) return last;
  return std::clamp(data.totalDay + 1, 1, last);
}

std::optional<int> stateAt(const PageData& data, int position) {
  if (position < 1 || position > static_cast<int>(data.list.size())) return std::nullopt;
  return data.list[static_cast<std::size_t>(position - 1)].state;
}

std::string dayWord(int days, int totalDay) {
  if (days == totalDay) return LANGUAGE_DAYNAME[1];
  if (days == totalDay + 1) return LANGUAGE_DAYNAME[2];
  return LANGUAGE_TIPS_WORDS247[static_cast<std::size_t>(std::max(days, 0))];
}

int descriptionEntry(int days, int level, const PageData& data, std::optional<int> state,
                     int playerLevel, int rowCount) {
  // Being reached is tested before the level, so a future day gives 3 even when the level is
  // short.
  if (days > data.totalDay) return 3;
  if (playerLevel < level) return 1;
  if (state == kClaimed && days == rowCount) return 4;
  return 2;
}

}  // namespace loginTask
