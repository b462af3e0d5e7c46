/*
 * Walks the city graph and gathers the rewards of a city. Links are stored backwards, each row
 * naming its predecessors, so nextCities finds the forward links by scanning all rows. For
 * rewards, cityRewards picks the rows and cityReward decodes one of them. The column pickreward is
 * an id list in a city row but one of three cells to decode in a reward row.
 */
#include "src/data/CampCities.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/IdList.h"
#include "src/data/RewardString.h"
#include "src/data/TableRows.h"

namespace json = engine::json;

namespace CampCities {

std::vector<std::int64_t> previousCities(const json::Value& cityRow) {
  auto ids = IdList::ids(json::member(cityRow, "previouseCity"));
  // With 0 removed, asking nextCities for city 0 finds nothing instead of every starting city.
  ids.erase(std::remove(ids.begin(), ids.end(), 0), ids.end());
  return ids;
}

std::vector<std::int64_t> nextCities(const json::Value& cities, std::int64_t cityId) {
  std::vector<std::int64_t> out;
  if (!cities.is_array()) return out;
  for (const auto& row : cities) {
    auto before = previousCities(row);
    if (std::find(before.begin(), before.end(), cityId) != before.end()) {
      out.push_back(json::getInt(row, "id"));
    }
  }
  return out;
}

json::Value cityRewards(const json::Value& cityRow, const json::Value& rewardRows) {
  json::Value out = json::Value::array();
  for (std::int64_t id : IdList::ids(json::member(cityRow, "pickreward"))) {
    json::Value match = table_rows::rowsWhere(rewardRows, "id", static_cast<double>(id));
    // Only the first row of an id is taken, but an id listed twice gives its row twice.
    if (!match.empty()) out.push_back(match[0]);
  }
  return out;
}

RewardEntry cityReward(const json::Value& rewardRow) {
  auto e = RewardString::decodeF8(json::member(rewardRow, "pickreward"),
                                  json::member(rewardRow, "rewardID"),
                                  json::member(rewardRow, "rewardnum"));
  // A row that cannot be decoded gives a default entry, so the caller gets no separate sign of
  // failure.
  return e.value_or(RewardEntry{});
}

json::Value city(std::int64_t cityId) {
  return table_rows::findOne("CampWarCityList", {{"id", cityId}});
}

json::Value cityRewards(std::int64_t cityId) {
  return cityRewards(city(cityId), gameData().getDataFromCSV("CampWarCityReward"));
}

}  // namespace CampCities
