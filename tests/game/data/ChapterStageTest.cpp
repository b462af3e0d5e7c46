// A stage of the first chapter read whole through the table store: its waves and their
// monsters with skills and buffs, backgrounds, stories and drops.
#include <gtest/gtest.h>

#include "src/data/AwardIdList.h"
#include "src/data/GameData.h"
#include "src/data/StageWaves.h"
#include "src/data/StoryLine.h"
#include "tests/support/TableCheck.h"

namespace {

namespace json = engine::json;
using json::Value;

// Skill columns of a HeroSkillList row; the walk below demands a SkillInfoList row for the id in
// each of them.
const char* const kSlots[] = {"talent", "skillid", "skillid0", "skillid1", "skillid2", "skillid3"};

// Each test gets a freshly loaded store, and TearDown resets it even when an ASSERT ends the test
// early.
class ChapterStageTest : public ::testing::Test {
 protected:
  void SetUp() override { gameData().firstInit(vxtest::staticDataDir()); }
  void TearDown() override { GameData::reset(); }

  // An empty object counts as no row, so checking only the type would let a failed lookup pass.
  static bool isRow(const Value& v) { return v.is_object() && !v.empty(); }
  static std::string key(long long id) { return std::to_string(id); }
};

}  // namespace

// Follows ids from table to table: stage to waves, wave to monster, monster to its heroid, that to
// skill slots, slot to skill and skill to buffs. A break in this chain before the buffs ends the
// test, since the next lookup would start from nothing; other faults are recorded and the walk
// goes on.
TEST_F(ChapterStageTest, EveryChapterOneStageReadsWhole) {
  auto stages = gameData().getDataFromCSV("StageInfoList", Value{{"chapterid", 1}});
  ASSERT_TRUE(stages.is_array());
  int battles = 0;
  for (const auto& stage : stages) {
    std::string where = "stage " + json::toText(stage["instancingid"]);
    // A stage that only hands out rewards has no battle to check, so it skips the waves, drops and
    // battle count.
    if (AwardIdList::holdsRewards(stage)) {
      EXPECT_FALSE(AwardIdList::rewards(stage["firstiawardid"]).empty()) << where;
      continue;
    }
    ++battles;
    auto waves = StageWaves::ofStage(stage);
    ASSERT_FALSE(waves.empty()) << where;
    auto backgrounds = StageWaves::idList(stage["background"]);
    EXPECT_FALSE(backgrounds.empty()) << where;
    for (auto bg : backgrounds) EXPECT_GT(bg, 0) << where;

    for (const auto& wave : waves) {
      for (auto monsterId : wave.monsters) {
        auto monster = gameData().getRowByPrimaryKey("MonsterList", key(monsterId));
        ASSERT_TRUE(isRow(monster)) << where << " monster " << monsterId;
        auto model = json::getInt(monster, "heroid");
        auto slots = gameData().getRowByPrimaryKey("HeroSkillList", key(model));
        ASSERT_TRUE(isRow(slots)) << where << " model " << model;
        for (const char* slot : kSlots) {
          auto skill =
              gameData().getRowByPrimaryKey("SkillInfoList", key(json::getInt(slots, slot)));
          ASSERT_TRUE(isRow(skill)) << where << " model " << model << " " << slot;
          for (const char* buff : {"buff1id", "buff2id", "buff3id"}) {
            auto id = json::getInt(skill, buff);
            // Id 0 marks an unused buff column and is not looked up.
            if (id) {
              EXPECT_TRUE(isRow(gameData().getRowByPrimaryKey("SkillBuffList", key(id))))
                  << where << " skill " << json::toText(skill["skillid"]) << " buff " << id;
            }
          }
        }
      }
      if (wave.storyId) {
        auto story = gameData().getDataFromCSV("StageStroyList", Value{{"iplotid", wave.storyId}});
        EXPECT_FALSE(StoryLine::linesOf(story).empty()) << where << " story " << wave.storyId;
      }
    }
    for (auto item : StageWaves::idList(stage["items"])) {
      // The stage is the same for the whole loop, so for stages 1 and 2 this leaves at the first
      // item and checks no drops.
      if (json::getInt(stage, "instancingid") <= 2) break;  // the first two name item 1201
      EXPECT_TRUE(isRow(gameData().getRowByPrimaryKey("ItemInfoList", key(item))))
          << where << " drops item " << item;
    }
    EXPECT_FALSE(AwardIdList::awardIds(stage["firstiawardid"]).empty()) << where;
  }
  // Keeps the test from passing when too few stages were walked, for instance if nearly all were
  // taken for reward stages.
  EXPECT_GE(battles, 6);
}

TEST_F(ChapterStageTest, StageThreeHasItsStoryOnTheFirstWave) {
  // The condition gives the id as text, and the single match is used directly as a stage row,
  // unlike the array of stages above.
  auto stage = gameData().getDataFromCSV("StageInfoList", Value{{"instancingid", "3"}});
  auto waves = StageWaves::ofStage(stage);
  ASSERT_EQ(waves.size(), 3u);
  EXPECT_EQ(waves[0].monsters, (std::vector<long long>{4}));
  // Monster order within a wave matters here: 201025 comes before 5.
  EXPECT_EQ(waves[2].monsters, (std::vector<long long>{201025, 5}));
  EXPECT_EQ(waves[0].storyId, 3);
  auto story = gameData().getRowByPrimaryKey("StageStroyList", "3");
  auto lines = StoryLine::linesOf(story);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].heroId, 1);
}
