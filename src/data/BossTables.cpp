#include "src/data/BossTables.h"

#include "src/data/CellText.h"
#include "src/data/GameData.h"
#include "src/framework/Functions.h"

namespace json = engine::json;

namespace bossTables {

std::optional<PlaceRange> parseRankRange(const json::Value& cell) {
  if (json::isEmpty(cell)) return std::nullopt;
  std::string text = json::toText(cell);
  for (std::string_view separator : {"-", "#"}) {
    if (text.find(separator) == std::string::npos) continue;
    auto pieces = framework::split(text, separator);
    if (pieces.size() != 2) return std::nullopt;
    auto first = cellText::wholeNumber(pieces[0]);
    auto last = cellText::wholeNumber(pieces[1]);
    if (!first || !last) return std::nullopt;
    return PlaceRange{*first, *last};
  }
  auto place = cellText::wholeNumber(text);
  if (!place) return std::nullopt;
  return PlaceRange{*place, *place};
}

json::Value rowsForPlace(const json::Value& rows, const char* column, std::int64_t place) {
  json::Value paid = json::Value::array();
  if (!rows.is_array()) return paid;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto range = parseRankRange(json::member(rows[i], column));
    if (!range) continue;
    bool bareLast =
        i + 1 == rows.size() && range->last == range->first &&
        json::toText(json::member(rows[i], column)).find_first_of("-#") == std::string::npos;
    if (bareLast) range->last.reset();
    if (range->contains(place)) paid.push_back(rows[i]);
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
