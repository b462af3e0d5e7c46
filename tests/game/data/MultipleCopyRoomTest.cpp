/*
 * Checks how a room derives its display values, open places and battle set-up from one table row.
 * The first test goes through the loaded game data with forCopy; the others mostly build rooms
 * directly from small rows to reach limits and difficulties at or past the edges.
 */
#include <gtest/gtest.h>

#include "src/data/GameData.h"
#include "src/data/MultipleCopyRoom.h"
#include "tests/support/TableCheck.h"

namespace {

using engine::json::Value;

TEST(MultipleCopyRoom, ShippedRoomTakesTitleLimitsAndBattleFromItsRow) {
  gameData().firstInit(vxtest::staticDataDir());
  auto room = MultipleCopyRoom::forCopy(4);
  // The tables are dropped before the checks, so the room must answer from what it took when it
  // was built, battle() included.
  GameData::reset();
  EXPECT_EQ(room.titleImage(), "res/multiCopy/copy_name1.png");
  EXPECT_EQ(room.difficulty(), 4);
  EXPECT_EQ(room.heroRule(), "进阶+10英雄可出战");
  EXPECT_EQ(room.heroGradeLimit(), 11);
  EXPECT_EQ(room.openPlaces(), 5);
  auto battle = room.battle();
  EXPECT_EQ(battle.music, "res/sound/bgm_02_battle_02.mp3");
  EXPECT_EQ(battle.timeLimit, 120);
  EXPECT_EQ(battle.background, "res/background/bg_58.jpg");
}

TEST(MultipleCopyRoom, OnlyPlacesUpToTheLimitTakeMembers) {
  struct Case {
    Value limit;
    int open;
  };
  // A numeric string counts as a number, 9 is cut to the five places, and -1 opens none. The
  // nullptr case stands for a row without a limit, which opens all five.
  for (const auto& c :
       {Case{3, 3}, Case{5, 5}, Case{"2", 2}, Case{9, 5}, Case{-1, 0}, Case{nullptr, 5}}) {
    Value row{{"id", 1}};
    if (!c.limit.is_null()) row["limit"] = c.limit;
    MultipleCopyRoom room(row);
    EXPECT_EQ(room.openPlaces(), c.open) << c.limit.dump();
    // Places count from 1, so the loop also tries 0 and one past kPlaces; both must be closed
    // whatever the limit.
    for (int place = 0; place <= MultipleCopyRoom::kPlaces + 1; ++place) {
      EXPECT_EQ(room.isPlaceOpen(place), place >= 1 && place <= c.open)
          << "limit " << c.limit.dump() << " place " << place;
    }
  }
}

TEST(MultipleCopyRoom, DifficultyOutsideTheNameListNamesNone) {
  for (auto [nandu, shown] : {std::pair{1, 1}, {4, 4}, {0, 0}, {5, 0}}) {
    EXPECT_EQ(MultipleCopyRoom(Value{{"nandu", nandu}}).difficulty(), shown) << nandu;
  }
  // An unknown copy gives a room without a row, never a crash.
  auto unknown = MultipleCopyRoom::forCopy(999);
  EXPECT_TRUE(unknown.row().empty());
  EXPECT_EQ(unknown.difficulty(), 0);
  // A row that is not an object behaves like one without a limit.
  EXPECT_EQ(MultipleCopyRoom(Value::array()).openPlaces(), 5);
}

}  // namespace
