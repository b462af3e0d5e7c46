/*
 * Checks which stages of a hard chapter are drawn, which chapter a player can reach, and when the
 * chapter's star box is full. Most tests run on a six-stage table put into the shared table store
 * by the fixture, and the last one on the shipped elite and nightmare tables. Progress is the id
 * of the highest cleared stage: ids up to progress + 1 are open, progress + 2 is drawn grey, and
 * later ones are left out.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/HardChapterRules.h"
#include "tests/support/TableCheck.h"

namespace {

using engine::json::Value;

// A positive `bossid` makes a battle stage. The fixture passes -1 to make a chest.
Value hardStage(int id, int chapter, int bossid = 7) {
  return Value{{"instancingid", id}, {"chapterid", chapter}, {"bossid", bossid}};
}

// A small elite copy: chapter 1 has stages 1, 2, chest 3 and stage 4; chapter 2 (from level
// 23) stages 5 and 6.
class HardChapterRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gameData().setTable("EliteStageInfoList",
                        Value::array({hardStage(1, 1), hardStage(2, 1), hardStage(3, 1, -1),
                                      hardStage(4, 1), hardStage(5, 2), hardStage(6, 2)}));
    gameData().setTable(
        "EliteStageChaptersList",
        Value::array({Value{{"chapterid", 1}, {"levelfloor", 1}, {"totalstar", 9}},
                      Value{{"chapterid", 2}, {"levelfloor", 23}, {"totalstar", 6}}}));
  }
  void TearDown() override { GameData::reset(); }

  // This member is built before SetUp fills the tables, so the rules must read the store when they
  // are called and not in their constructor. The test that swaps the stage table halfway relies on
  // the same thing.
  HardChapterRules rules = HardChapterRules::elite();
};

// Reduces each drawn stage to its id and grey flag, so that a whole page can be compared in one
// line, order included.
std::vector<std::pair<std::int64_t, bool>> drawn(const HardChapterRules& rules, int chapter,
                                                 int progress) {
  std::vector<std::pair<std::int64_t, bool>> ids;
  for (const auto& s : rules.pageStages(chapter, progress)) {
    ids.emplace_back(engine::json::getInt(s.row, "instancingid"), s.grey);
  }
  return ids;
}

TEST_F(HardChapterRulesTest, NextStageIsOpenAndTheOneAfterGrey) {
  using Drawn = std::vector<std::pair<std::int64_t, bool>>;
  EXPECT_EQ(drawn(rules, 1, 0), (Drawn{{1, false}, {2, true}}));
  // Progress 1: stages 1 and 2 open, the chest 3 drawn grey, stage 4 not drawn.
  EXPECT_EQ(drawn(rules, 1, 1), (Drawn{{1, false}, {2, false}, {3, true}}));
  EXPECT_EQ(drawn(rules, 1, 4), (Drawn{{1, false}, {2, false}, {3, false}, {4, false}}));
  EXPECT_EQ(drawn(rules, 2, 4), (Drawn{{5, false}, {6, true}}));
  // With progress 2 the open stage is 3 and the grey one is 4. Chapter 2 begins at stage 5, so its
  // page is empty.
  EXPECT_TRUE(drawn(rules, 2, 2).empty());
  EXPECT_TRUE(drawn(rules, 9, 40).empty());
  auto page = rules.pageStages(1, 1);
  // Stops the test here if the page is short, because the lines below index up to 2.
  ASSERT_EQ(page.size(), 3u);
  EXPECT_FALSE(page[1].chest);
  EXPECT_TRUE(page[2].chest);
  EXPECT_FALSE(page[2].passed) << "a chest not yet reached shows its dark box";
  EXPECT_TRUE(rules.pageStages(1, 3)[2].passed);
}

TEST_F(HardChapterRulesTest, LastReachableChapterStopsAtTheLevelFloor) {
  struct Case {
    int progress, level;
    std::int64_t chapter;
  };
  // After stage 4 the next stage is 5, in chapter 2, which needs level 23: level 22 stays in
  // chapter 1 and level 23 moves on. With stage 5 already cleared, level 22 no longer holds the
  // player back. Level 0 is below even chapter 1's floor and gives 0.
  for (const auto& c : {Case{0, 1, 1}, Case{3, 22, 1}, Case{4, 22, 1}, Case{4, 23, 2},
                        Case{5, 22, 2}, Case{6, 50, 2}, Case{0, 0, 0}}) {
    EXPECT_EQ(rules.lastReachableChapter(c.progress, c.level), c.chapter)
        << "progress " << c.progress << " level " << c.level;
  }
}

TEST_F(HardChapterRulesTest, StarsOfAPageOpenTheChapterBox) {
  // Chapter 1 adds 3 + 3 + 2 = 8 of its 9 stars. The stars of stage 5 belong to chapter 2 and must
  // not leak into that sum.
  std::map<std::int64_t, int> stars{{1, 3}, {2, 3}, {4, 2}, {5, 3}};
  EXPECT_EQ(rules.pageStars(1, stars), 8);
  EXPECT_EQ(rules.pageStars(2, stars), 3);
  EXPECT_EQ(rules.chapterTotalStars(1), 9);
  EXPECT_FALSE(rules.chapterBoxFull(1, 8, false));
  EXPECT_TRUE(rules.chapterBoxFull(1, 9, false));
  EXPECT_TRUE(rules.chapterBoxFull(1, 0, true)) << "a box already taken counts as full";
  EXPECT_FALSE(rules.chapterBoxFull(7, 99, false)) << "no chapter row, no box";
}

TEST_F(HardChapterRulesTest, ChapterGivenAsTextFindsTheSameRows) {
  // Only the stage table is replaced, and the chapter table from SetUp stays. Stage 1 names its
  // chapter as text and stage 2 as a number, and both must land on the page of chapter 1.
  gameData().setTable("EliteStageInfoList",
                      Value::array({Value{{"instancingid", 1}, {"chapterid", "1"}, {"bossid", 5}},
                                    hardStage(2, 1)}));
  ASSERT_EQ(rules.pageStages(1, 5).size(), 2u);
  EXPECT_EQ(rules.lastReachableChapter(0, 10), 1);
}

TEST(HardChapterRules, IconPositionDefaultsTo150) {
  struct Case {
    Value pos;
    double x, y;
  };
  // The two halves around '#' fall back to 150 separately, so "#300" keeps its y and "80" keeps
  // its x.
  const Case cases[] = {{"250#100", 250, 100}, {"190#420", 190, 420}, {nullptr, 150, 150},
                        {"#300", 150, 300},    {"80", 80, 150},       {"a#b", 150, 150}};
  for (const auto& c : cases) {
    Value row = Value::object();
    if (!c.pos.is_null()) row["pos"] = c.pos;
    auto p = HardChapterRules::iconPosition(row);
    EXPECT_EQ(p.x, c.x) << c.pos.dump();
    EXPECT_EQ(p.y, c.y) << c.pos.dump();
  }
}

// Over the shipped elite and nightmare tables: every chapter's battle stages can give exactly
// its `totalstar`, and the first page opens as the map draws it.
TEST(HardChapterRulesShipped, ShippedChaptersAddUpToTheirTotalStars) {
  // This test has no fixture, so it loads the shared store itself and resets it at the end.
  gameData().firstInit(vxtest::staticDataDir());
  for (auto [rules, table] : {std::pair{HardChapterRules::elite(), "EliteStageInfoList"},
                              {HardChapterRules::nightmare(), "EXStageInfoList"}}) {
    std::map<std::int64_t, int> threeStars;
    std::set<std::int64_t> chapters;
    for (const auto& r : gameData().getDataFromCSV(table)) {
      // Rows without a positive `bossid` give no stars. Leaving them out of the map makes the sum
      // 3 per battle stage.
      if (engine::json::getInt(r, "bossid") > 0)
        threeStars[engine::json::getInt(r, "instancingid")] = 3;
      chapters.insert(engine::json::getInt(r, "chapterid"));
    }
    for (auto chapter : chapters) {
      int stars = rules.pageStars(chapter, threeStars);
      EXPECT_EQ(stars, rules.chapterTotalStars(chapter)) << table << " chapter " << chapter;
      EXPECT_TRUE(rules.chapterBoxFull(chapter, stars, false));
    }
  }
  auto first = HardChapterRules::elite().pageStages(1, 1);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_TRUE(first[2].chest);
  EXPECT_TRUE(first[2].grey);
  auto chest = HardChapterRules::iconPosition(first[2].row);
  EXPECT_EQ(chest.x, 250);
  EXPECT_EQ(chest.y, 100);
  GameData::reset();
}

}  // namespace
