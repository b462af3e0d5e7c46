/*
 * Selects reward rows by ranking place, returning every match and not just the first, and reads
 * the battle set-up of a guild boss.
 */
#include "src/data/BossTables.h"

#include <utility>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"

namespace json = engine::json;

namespace bossTables {

std::optional<RankRange> parseRankRange(const json::Value& cell) {
  return RankRange::parse(cell);
}

json::Value rowsForPlace(const json::Value& rows, const char* column, std::int64_t place) {
  json::Value paid = json::Value::array();
  // The range check must come before the cast to int below: a place of 4294967297 would otherwise
  // turn into 1 and be paid as first.
  if (!rows.is_array() || !std::in_range<int>(place)) return paid;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The flag goes by position in the list, so reordering the rows changes which one may be
    // open-ended.
    auto range = RankRange::parse(json::member(rows[i], column), i + 1 == rows.size());
    if (range && range->contains(static_cast<int>(place))) paid.push_back(rows[i]);
  }
  return paid;
}

json::Value worldBossRewardsForPlace(std::int64_t place) {
  return rowsForPlace(gameData().getDataFromCSV("BigBossReward"), "rank", place);
}

BattleSetting guildBossBattle(std::int64_t bossId) {
  json::Value condition = json::Value::object();
  condition["id"] = bossId;
  return battleSettingOf(gameData().getDataFromCSV("FactionBoss", condition));
}

}  // namespace bossTables
