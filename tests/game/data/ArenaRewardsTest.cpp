/*
 * Checks reward lookups against the shipped tables: a place is matched to the row whose range
 * covers it, and that row's cells are turned into a reward list. The same tables are also queried
 * directly, to pin down the store behaviour these lookups lean on, such as mixed number and text
 * cells, repeated keys and empty cells.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/ArenaRewards.h"
#include "tests/game/data/ShippedTablesFixture.h"

namespace {

namespace json = engine::json;

using ArenaRewardsTest = vxtest::ShippedTables;

constexpr auto arenaEntry = vxtest::reward;

TEST_F(ArenaRewardsTest, RankRewardsByPlaceWithinARanking) {
  // Pairs of place and expected row id, chosen at range edges: places 5 and 10 share row 5, 11
  // opens row 6 and 100 still falls in row 7.
  const std::vector<std::pair<int, std::int64_t>> cases = {{1, 1},  {4, 4},  {5, 5},
                                                           {10, 5}, {11, 6}, {100, 7}};
  for (auto [place, id] : cases) {
    EXPECT_EQ(json::getInt(ArenaRewards::rankRewardRow(1, place), "id"), id) << place;
  }
  EXPECT_TRUE(ArenaRewards::rankRewardRow(1, 101).empty()) << "the last range is closed";
  EXPECT_TRUE(ArenaRewards::rankRewardRow(9, 1).empty());
  EXPECT_EQ(ArenaRewards::rankRewards(ArenaRewards::rankRewardRow(1, 1)),
            (RewardList{arenaEntry(3, 0, 50), arenaEntry(6, 0, 50000), arenaEntry(4, 2251, 30),
                        arenaEntry(4, 2020, 50)}));
  EXPECT_EQ(ArenaRewards::rankRewards(ArenaRewards::rankRewardRow(1, 50)).size(), 3u);
}

TEST_F(ArenaRewardsTest, AsuraPlacesAndMixedCells) {
  EXPECT_EQ(json::getInt(ArenaRewards::asuraPlaceRow(5), "id"), 5);
  EXPECT_EQ(json::getInt(ArenaRewards::asuraPlaceRow(6), "id"), 6);
  EXPECT_EQ(json::getInt(ArenaRewards::asuraPlaceRow(50), "id"), 8);
  EXPECT_TRUE(ArenaRewards::asuraPlaceRow(51).empty());
  // A number and its text find the same row of the mixed column.
  json::Value byNumber = gameData().getDataFromCSV("XiuluoReward", {{"rewardcanshu", 5}});
  json::Value byText = gameData().getDataFromCSV("XiuluoReward", {{"rewardcanshu", "5"}});
  EXPECT_EQ(byNumber, byText);
  EXPECT_EQ(byNumber["id"], 5);
  // A range cell is matched here by its whole text, so the query must spell out "6#10".
  EXPECT_EQ(
      json::getInt(gameData().getDataFromCSV("XiuluoReward", {{"rewardcanshu", "6#10"}}), "id"), 6);
}

TEST_F(ArenaRewardsTest, WeeklyCrossServerRewardsNeedTheTwoColumnLookup) {
  EXPECT_EQ(ArenaRewards::weeklyRankRewards(1, 1, 7).size(), 6u) << "every 1-10 entry pays place 7";
  EXPECT_EQ(ArenaRewards::weeklyRankRewards(1, 2, 9999), (RewardList{arenaEntry(4, 2301, 200)}));
  EXPECT_EQ(ArenaRewards::weeklyRankRewards(2, 4, 6), (RewardList{arenaEntry(4, 2302, 203)}));
  EXPECT_TRUE(ArenaRewards::weeklyRankRewards(1, 1, 201).empty());
  EXPECT_TRUE(ArenaRewards::weeklyRankRewards(3, 1, 1).empty());
  // The first column repeats: the keyed map keeps one row per type.
  EXPECT_EQ(gameData().getDataFromCSVWithPrimaryKey("RankAllReward").size(), 2u);
  // Four rows share type 1, so the type alone gives a list; adding the week, as the notes lookup
  // in the next test does, narrows it to one row.
  EXPECT_EQ(gameData().getDataFromCSV("RankAllReward", {{"type", 1}}).size(), 4u);
}

TEST_F(ArenaRewardsTest, DivisionsAndEmptyCells) {
  EXPECT_EQ(json::getString(ArenaRewards::division(7), "rankname"), "振金组");
  EXPECT_TRUE(ArenaRewards::division(8).empty());
  json::Value robot = gameData().getDataFromCSV("ArenaRobot", {{"id", 100000001}});
  // An empty cell leaves its key out of the row altogether, so readers must test for presence or
  // use a getter that copes with a missing key.
  EXPECT_FALSE(robot.contains("hero5"));
  EXPECT_TRUE(robot.contains("hero4"));
  json::Value win = gameData().getDataFromCSV("WinReward", {{"id", 1}});
  EXPECT_FALSE(win.contains("rewardtype4"));
  json::Value notes = gameData().getDataFromCSV("RankAllReward", {{"type", 1}, {"week", 1}});
  EXPECT_FALSE(json::getString(notes, "说明").empty());
  EXPECT_FALSE(
      gameData().getDataFromCSV("RankAllReward", {{"type", 2}, {"week", 4}}).contains("说明"));
}

}  // namespace
