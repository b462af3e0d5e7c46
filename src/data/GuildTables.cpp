/*
 * Reads guild levels, ranks and offerings from the game tables and keeps no state of its own. The
 * level and rank checks work on a row the caller already holds, while offering rows are fetched by
 * kind or filtered from the whole table.
 */
#include "src/data/GuildTables.h"

#include <algorithm>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/TableRows.h"

namespace json = engine::json;

namespace GuildTables {

json::Value level(std::int64_t guildLevel) {
  return table_rows::findOne("FactionInfoList", {{"id", guildLevel}});
}

bool hasNextLevel(const json::Value& levelRow) {
  return json::getNumber(levelRow, "needexp") > 0;
}

bool hasRight(const json::Value& rankRow, int right) {
  // The columns run from right1 to right9, so another number is refused before a column name is
  // built from it.
  if (right < 1 || right > kRights) return false;
  return json::getInt(rankRow, "right" + std::to_string(right)) == 1;
}

bool rankIsCapped(const json::Value& rankRow) {
  return json::getInt(rankRow, "limit") > 0;
}

json::Value warshipRows(std::int64_t kind) {
  return table_rows::asList(gameData().getDataFromCSV("FactionWarship", {{"name", kind}}));
}

json::Value offerings() {
  json::Value out = json::Value::array();
  for (const auto& row : gameData().getDataFromCSV("FactionWarship")) {
    if (json::getInt(row, "name") != kMilestoneKind) out.push_back(row);
  }
  return out;
}

json::Value milestones() {
  json::Value out = warshipRows(kMilestoneKind);
  // The stable sort leaves milestones with an equal need in the order the table lists them.
  std::stable_sort(out.begin(), out.end(), [](const json::Value& a, const json::Value& b) {
    return json::getNumber(a, "need") < json::getNumber(b, "need");
  });
  return out;
}

}  // namespace GuildTables
