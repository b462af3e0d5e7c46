// CampCities: the camp war's city graph (`CampWarCityList`): the cities that lead to a city
// (`previouseCity`, 0 for none, an id or an id list), the cities a city leads to, and the
// rewards a city offers (`CampWarCityReward` rows its `pickreward` lists).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

namespace CampCities {

// The predecessor ids of a city row; 0 stands for none.
std::vector<std::int64_t> previousCities(const engine::json::Value& cityRow);
// The ids of the cities whose predecessors include the city, in file order.
std::vector<std::int64_t> nextCities(const engine::json::Value& cities, std::int64_t cityId);
// The reward rows a city offers, in the order of its `pickreward` list; ids without a row are
// left out.
engine::json::Value cityRewards(const engine::json::Value& cityRow,
                                const engine::json::Value& rewardRows);
RewardEntry cityReward(const engine::json::Value& rewardRow);

// From the table store.
engine::json::Value city(std::int64_t cityId);
engine::json::Value cityRewards(std::int64_t cityId);

}  // namespace CampCities
