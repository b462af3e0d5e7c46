/*
 * Checks the links between camp war cities and the rewards of each city. Predecessor cells are
 * first read from hand-built rows, then the shipped tables are loaded into the shared store and
 * the graph is followed both ways before the store is reset.
 */
#include <gtest/gtest.h>

#include "src/data/CampCities.h"
#include "src/data/GameData.h"
#include "tests/support/TableCheck.h"

namespace {

namespace json = engine::json;
using Ids = std::vector<std::int64_t>;

TEST(CampCitiesTest, PredecessorsReadAsAnIdList) {
  struct Case {
    json::Value cell;
    Ids expected;
  };
  const std::vector<Case> cases = {{0, {}},    {1, {1}},          {2.0, {2}},   {"3#4", {3, 4}},
                                   {"2", {2}}, {"3#x#4", {3, 4}}, {nullptr, {}}};
  for (const auto& c : cases) {
    json::Value row = {{"id", 9}};
    // A null case leaves the column out of the row, so it tests a missing key, not a null cell.
    if (!c.cell.is_null()) row["previouseCity"] = c.cell;
    EXPECT_EQ(CampCities::previousCities(row), c.expected) << c.cell.dump();
  }
}

TEST(CampCitiesTest, TheShippedCityGraphAndItsRewards) {
  gameData().firstInit(vxtest::staticDataDir());
  json::Value cities = gameData().getDataFromCSV("CampWarCityList");
  EXPECT_EQ(CampCities::previousCities(CampCities::city(1)), Ids{});
  EXPECT_EQ(CampCities::previousCities(CampCities::city(5)), (Ids{3, 4}));
  EXPECT_EQ(CampCities::nextCities(cities, 2), (Ids{3, 4}));
  // City 2 leads to 3 and 4, which both lead to 5, so nothing follows 5.
  EXPECT_EQ(CampCities::nextCities(cities, 5), Ids{});
  for (std::int64_t id = 1; id <= 5; ++id) {
    json::Value listed = CampCities::cityRewards(id);
    json::Value byCity = gameData().getDataFromCSV("CampWarCityReward", {{"cityName", id}});
    EXPECT_EQ(listed, byCity) << "city " << id;
  }
  EXPECT_EQ(CampCities::cityReward(CampCities::cityRewards(4)[1]),
            (RewardEntry{.rewardtype = 6, .id = 0, .num = 2500}));
  EXPECT_TRUE(CampCities::cityRewards(6).empty());
  GameData::reset();
}

}  // namespace
