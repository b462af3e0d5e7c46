/*
 * Checks how the boss tables turn a finishing place into reward rows and a guild boss id into
 * battle settings. A single rank cell is parsed first, then whole tables are searched by place,
 * and last the guild boss settings are read. Tests that use the shared store from gameData() load
 * it with firstInit and end with GameData::reset(), so rows they replace don't reach later tests;
 * the others pass values built in place.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/BossTables.h"
#include "src/data/GameData.h"
#include "tests/support/TableCheck.h"

namespace {

using engine::json::Value;

TEST(BossTables, RankCellsInEveryWrittenForm) {
  struct Case {
    Value cell;
    bool valid;
    // Both ends belong to the range. They are compared only for valid cells, so the zeros in
    // invalid cases are mere filler.
    std::int64_t first, last;
  };
  const Case cases[] = {{5, true, 5, 5},
                        {5.0, true, 5, 5},
                        {"11#20", true, 11, 20},
                        {"4-10", true, 4, 10},
                        {"1#1", true, 1, 1},
                        {"7", true, 7, 7},
                        {"101#1000", true, 101, 1000},
                        {nullptr, false, 0, 0},
                        {"", false, 0, 0},
                        {"a#b", false, 0, 0},
                        {"1#2#3", false, 0, 0},
                        {"5-", false, 0, 0}};
  for (const auto& c : cases) {
    auto range = bossTables::parseRankRange(c.cell);
    // A wrong verdict ends the test here, so an absent range further down can only be an expected
    // one and its ends are never read.
    ASSERT_EQ(range.has_value(), c.valid) << c.cell.dump();
    if (!range) continue;
    EXPECT_EQ(range->first, c.first) << c.cell.dump();
    EXPECT_EQ(range->last, c.last) << c.cell.dump();
  }
}

// Reduces rows to their ids in the order found, so a comparison checks order as well as
// membership; no rows give an empty list.
std::vector<std::int64_t> paidIds(const Value& rows) {
  std::vector<std::int64_t> ids;
  for (const auto& r : rows) ids.push_back(engine::json::getInt(r, "id"));
  return ids;
}

TEST(BossTables, WorldBossPlacesFallInTheirRanges) {
  gameData().firstInit(vxtest::staticDataDir());
  using Ids = std::vector<std::int64_t>;
  struct Case {
    std::int64_t place;
    Ids rows;
  };
  // Place 51 lies in the ranges of rows 12 and 13; places after 1000 have no row.
  for (const auto& c :
       {Case{1, {1}}, Case{5, {5}}, Case{10, {10}}, Case{11, {11}}, Case{20, {11}}, Case{21, {12}},
        Case{51, {12, 13}}, Case{52, {13}}, Case{1000, {14}}, Case{1001, {}}, Case{0, {}}}) {
    // Places 11 and 20 both pay row 11 while 21 pays row 12, which shows that both ends are
    // inclusive. Place 0 precedes every range and pays nothing.
    EXPECT_EQ(paidIds(bossTables::worldBossRewardsForPlace(c.place)), c.rows)
        << "place " << c.place;
  }
  GameData::reset();
}

TEST(BossTables, BareLastPlaceHoldsEveryLaterPlace) {
  Value rows = Value::array({Value{{"id", 1}, {"Lv", "1-1"}}, Value{{"id", 2}, {"Lv", "2-10"}},
                             Value{{"id", 3}, {"Lv", "11"}}});
  using Ids = std::vector<std::int64_t>;
  EXPECT_EQ(paidIds(bossTables::rowsForPlace(rows, "Lv", 4)), (Ids{2}));
  EXPECT_EQ(paidIds(bossTables::rowsForPlace(rows, "Lv", 11)), (Ids{3}));
  // The last row's bare 11 has no upper end, so place 5000 still gets row 3, while place 4 above
  // stays inside 2-10.
  EXPECT_EQ(paidIds(bossTables::rowsForPlace(rows, "Lv", 5000)), (Ids{3}));
  // A bare place before the last row is that place alone; a range as the last row stays closed.
  Value closed = Value::array({Value{{"id", 1}, {"Lv", 3}}, Value{{"id", 2}, {"Lv", "4#9"}}});
  EXPECT_EQ(paidIds(bossTables::rowsForPlace(closed, "Lv", 3)), (Ids{1}));
  EXPECT_TRUE(bossTables::rowsForPlace(closed, "Lv", 10).empty());
  EXPECT_TRUE(bossTables::rowsForPlace(Value::object(), "Lv", 1).empty());
}

TEST(BossTables, GuildBossBattleSetUp) {
  gameData().firstInit(vxtest::staticDataDir());
  auto boss = bossTables::guildBossBattle(3);
  EXPECT_EQ(boss.music, "res/sound/bgm_02_battle_02.mp3");
  EXPECT_EQ(boss.timeLimit, 60);
  EXPECT_EQ(boss.background, "res/background/bg_1.jpg");

  // An empty background cell counts as background 1.
  gameData().setTable("FactionBoss",
                      Value::array({Value{{"id", 1}, {"time", 45}, {"bgm", "x"}},
                                    Value{{"id", 2}, {"time", 60}, {"background", 9}}}));
  // The replaced table is used from here on; its row 1 has no background key at all.
  EXPECT_EQ(bossTables::guildBossBattle(1).background, "res/background/bg_1.jpg");
  EXPECT_EQ(bossTables::guildBossBattle(1).timeLimit, 45);
  EXPECT_EQ(bossTables::guildBossBattle(2).background, "res/background/bg_9.jpg");
  EXPECT_EQ(bossTables::guildBossBattle(2).music, "");
  GameData::reset();
}

}  // namespace
