#include "engine/platform/Json.h"
#include "src/battle/BattleRecord.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

TEST(BattleRecordTest, DrawsStayWithinTheirBoundsAndAreRecordedPerSideAndHero) {
  BattleRecord rec(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(rec.draw("left", 1, 0), 0);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    const int r = rec.draw("right", 301, 3);
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 3);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 4u);
  for (int i = 0; i < 300; ++i) {
    const int r = rec.draw("left", 7);
    EXPECT_LE(r, 100);
  }
  ASSERT_NE(rec.randomRecord().listOf("left", 1), nullptr);
  EXPECT_EQ(rec.randomRecord().listOf("left", 1)->size(), 50u);
  EXPECT_EQ(rec.randomRecord().listOf("right", 301)->size(), 400u);
  EXPECT_EQ(rec.randomRecord().listOf("left", 7)->size(), 300u);
  EXPECT_EQ(rec.randomRecord().listOf("right", 1), nullptr);
}

TEST(BattleRecordTest, OneSeedGivesOneSequence) {
  BattleRecord a(11), b(11), c(12);
  std::vector<int> da, db, dc;
  for (int i = 0; i < 20; ++i) {
    da.push_back(a.draw("left", 1));
    db.push_back(b.draw("left", 1));
    dc.push_back(c.draw("left", 1));
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
}

TEST(BattleRecordTest, CosmeticDrawsDoNotShiftRecordedOnes) {
  BattleRecord a(3), b(3);
  for (int i = 0; i < 10; ++i) b.cosmetic().between(200, 500);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.draw("left", 1), b.draw("left", 1));
}

TEST(BattleRecordTest, JsonKeepsSidesHeroesAndOrder) {
  RandomList list;
  list.append("right", 302, 5);
  list.append("left", 12, 1);
  list.append("left", 3, 99);
  list.append("left", 12, 0);
  EXPECT_EQ(list.toJson().dump(), R"({"left":{"3":[99],"12":[1,0]},"right":{"302":[5]}})");
  EXPECT_EQ(RandomList::fromJson(list.toJson()), list);
  const auto bad = engine::json::parse(R"({"left":{"x":[1],"4":[2,"3","no"]},"right":7})");
  ASSERT_TRUE(bad);
  RandomList expected;
  expected.append("left", 4, 2);
  expected.append("left", 4, 3);
  EXPECT_EQ(RandomList::fromJson(*bad), expected);
  EXPECT_TRUE(RandomList::fromJson(engine::json::Value(5)).empty());
}

TEST(BattleRecordTest, AReplayHandsBackTheRecordedDrawsInOrderThenDrawsFresh) {
  RandomList recorded;
  recorded.append("left", 1, 40);
  recorded.append("left", 1, 7);
  recorded.append("right", 301, 2);
  BattleRecord rec(99);
  rec.start({}, {});
  rec.startReplay(recorded, {});
  EXPECT_EQ(rec.draw("left", 1), 40);
  EXPECT_EQ(rec.draw("right", 301, 1), 1);  // lowered into the bounds asked
  EXPECT_EQ(rec.draw("left", 1), 7);
  const int fresh = rec.draw("left", 1);
  EXPECT_LE(fresh, 100);
  EXPECT_EQ(*rec.randomRecord().listOf("left", 1), (std::vector<int>{40, 7, fresh}));
}

// A replayed super comes due at the very clock time it was recorded at, in order; the record
// names no waves, so a time below the one started last, or one that passed without its super
// starting, comes due in a later wave.
TEST(BattleRecordTest, ReplayedSupersComeDueInOrderAtTheirTimeWaveAfterWave) {
  SuperList supers;
  for (double t : {3.5, 9.0, 2.0, 6.0}) supers.append("left", 7, t);
  BattleRecord rec;
  EXPECT_FALSE(rec.dueSuper("left", 7, 3.5, 1));  // not replaying
  rec.startReplay({}, supers);
  struct Step {
    double tick;
    int wave;
    std::optional<double> due;  // and then started
  };
  const Step steps[] = {
      {3.4, 1, std::nullopt}, {3.5 + 1e-9, 1, 3.5},  // as read back from text
      {8.9, 1, std::nullopt}, {9.2, 1, std::nullopt},  // 9.0 not reached at its time
      {9.0, 2, 9.0},                                    // so it belongs to the next wave
      {2.0, 2, std::nullopt},                           // below 9.0: a later wave still
      {2.0, 3, 2.0},          {6.5, 3, std::nullopt}, {6.0, 4, 6.0},
      {50, 4, std::nullopt},  // nothing left
  };
  for (const Step& s : steps) {
    auto due = rec.dueSuper("left", 7, s.tick, s.wave);
    EXPECT_EQ(due, s.due) << s.tick << " in wave " << s.wave;
    if (due) rec.consumeSuper("left", 7, s.wave, s.tick);
  }
  EXPECT_FALSE(rec.dueSuper("right", 7, 3.5, 1));
}

}  // namespace
