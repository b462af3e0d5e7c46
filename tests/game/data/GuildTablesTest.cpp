/*
 * Reads the shipped guild and escort tables through their helper functions and pins the values
 * that callers depend on. Rows are fetched first and then handed to the helpers, which answer
 * questions about rights, caps, conditions and rewards.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/EscortTables.h"
#include "src/data/GuildTables.h"
#include "tests/game/data/ShippedTablesFixture.h"

namespace {

namespace json = engine::json;
using EscortTables::Condition;

using GuildTablesTest = vxtest::ShippedTables;

TEST_F(GuildTablesTest, LevelsRanksAndWorship) {
  EXPECT_TRUE(GuildTables::hasNextLevel(GuildTables::level(9)));
  // Level 10 is the last one: it has a row but no successor, and asking for level 11 gives an
  // empty row.
  EXPECT_FALSE(GuildTables::hasNextLevel(GuildTables::level(10)));
  EXPECT_TRUE(GuildTables::level(11).empty());
  json::Value leader = gameData().getDataFromCSV("FactionRightList", {{"id", 1}});
  json::Value member = gameData().getDataFromCSV("FactionRightList", {{"id", 6}});
  EXPECT_TRUE(GuildTables::hasRight(leader, 9));
  EXPECT_FALSE(GuildTables::hasRight(member, 1));
  EXPECT_TRUE(GuildTables::hasRight(member, 3));
  EXPECT_FALSE(GuildTables::hasRight(leader, 10));
  EXPECT_TRUE(GuildTables::rankIsCapped(leader));
  EXPECT_FALSE(GuildTables::rankIsCapped(member));

  EXPECT_EQ(GuildTables::warshipRows(4).size(), 4u);
  // A raw lookup that matches one row returns the bare object, as the FactionWarship check below
  // shows. warshipRows wraps it in a list so that callers can index and count it the same way in
  // both cases.
  json::Value free = GuildTables::warshipRows(1);
  ASSERT_EQ(free.size(), 1u) << "one row is a list of one";
  EXPECT_EQ(free[0]["cost"], 0);
  EXPECT_TRUE(gameData().getDataFromCSV("FactionWarship", {{"name", 1}}).is_object());
  EXPECT_EQ(GuildTables::offerings().size(), 3u);
  json::Value milestones = GuildTables::milestones();
  ASSERT_EQ(milestones.size(), 4u);
  EXPECT_EQ(milestones[0]["need"], 20);
  EXPECT_EQ(milestones[3]["need"], 300);
}

TEST_F(GuildTablesTest, EscortConditionsSkipZeroValues) {
  json::Value first = EscortTables::caravan(1);
  auto conditions = EscortTables::conditions(first);
  ASSERT_EQ(conditions.size(), 4u);
  EXPECT_EQ(conditions[0], (Condition{.code = 1, .value = 2, .heroes = {}}));
  EXPECT_EQ(conditions[1].value, 100);
  EXPECT_EQ(conditions[3].heroes, (std::vector<std::int64_t>{7, 35, 21, 25, 1, 8, 17, 37, 22}));
  EXPECT_EQ(EscortTables::rewards(first).size(), 4u);

  // Types 1, 3 and 4 have the value 0 and are dropped, so type 2 moves up to index 0. An index in
  // the result is therefore not the column number. The text "50" is read as a number.
  json::Value partial = *json::parse(
      R"({"type1":1,"typeCan1":0,"type2":2,"typeCan2":"50","type3":3,"typeCan3":0,"type4":4,"typeCan4":0})");
  auto some = EscortTables::conditions(partial);
  ASSERT_EQ(some.size(), 1u);
  EXPECT_EQ(some[0].code, 2);
  EXPECT_EQ(some[0].value, 50);
  EXPECT_TRUE(EscortTables::caravan(99).empty());
}

}  // namespace
