/*
 * Looks up a level's hero cap by scanning rows, and evaluates an experience reward written as
 * text; both are pure functions of their arguments.
 */
#include "src/data/PlayerLevel.h"

#include <string>

#include "engine/platform/Json.h"

namespace json = engine::json;

int PlayerLevel::heroLevelCap(const json::Value& playerInfoRows, int playerLevel) {
  if (!playerInfoRows.is_array()) return 0;
  for (const auto& row : playerInfoRows) {
    // The default of -1 keeps a row without an id from matching level 0.
    if (json::getInt(row, "id", -1) == playerLevel) {
      return json::getInteger<int>(row, "maxlevel");
    }
  }
  return 0;
}

double PlayerLevel::experienceReward(std::string_view reward, const json::Value& expRow) {
  std::size_t hash = reward.find('#');
  auto part = [](std::string_view text) {
    return json::toNumber(json::Value(std::string(text))).value_or(0);
  };
  // Without a '#' the substring runs to the end, so the whole text is the fixed part.
  double fixed = part(reward.substr(0, hash));
  if (hash == std::string_view::npos) return fixed;
  double percent = part(reward.substr(hash + 1));
  // "100#5" with 2000 lord experience gives 100 + 5 * 2000 / 100 = 200.
  return fixed + percent * json::getNumber(expRow, "lordexperience") / 100;
}
