// The battle's tables as their readers meet them through the table store: a stage of the first
// chapter read whole (waves, monsters with skills and buffs, backgrounds, stories, drops) and
// the single-row lookups of the copy launches.
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/AwardIdList.h"
#include "src/data/BroadcastTemplate.h"
#include "src/data/GameData.h"
#include "src/data/IdList.h"
#include "src/data/StoryLine.h"
#include "src/data/WaveMonsterList.h"
#include "src/data/WordFilter.h"
#include "tests/support/TableCheck.h"

namespace {

namespace json = engine::json;
using json::Value;

// The waves of a stage row with the story of each.
std::vector<WaveMonsterList::Wave> storeWavesOf(const Value& stage) {
  return WaveMonsterList::parse(json::member(stage, "monsterID"), json::member(stage, "storyID"));
}

// Columns of HeroSkillList. Each one's value is used as a key into SkillInfoList, and the stage
// walk demands a row for all six.
const char* const kSlots[] = {"talent", "skillid", "skillid0", "skillid1", "skillid2", "skillid3"};

class BattleTablesStore : public ::testing::Test {
 protected:
  // The store is shared by the whole process, so each test loads the shipped tables anew and drops
  // them afterwards.
  void SetUp() override { gameData().firstInit(vxtest::staticDataDir()); }
  void TearDown() override { GameData::reset(); }

  // Besides an empty result this also rejects an array, which is what a query gives when several
  // rows match.
  static bool isRow(const Value& v) { return v.is_object() && !v.empty(); }
  static std::string key(long long id) { return std::to_string(id); }
};

}  // namespace

// Follows the references between tables as a battle would: stage to waves, wave to monsters,
// monster to hero model, model to six skills, skill to buffs. The asserts stop the test where a
// missing row would make the next lookup meaningless; the expects let the walk go on and report
// further gaps.
TEST_F(BattleTablesStore, EveryChapterOneStageReadsWhole) {
  auto stages = gameData().getDataFromCSV("StageInfoList", Value{{"chapterid", 1}});
  ASSERT_TRUE(stages.is_array());
  int battles = 0;
  for (const auto& stage : stages) {
    std::string where = "stage " + json::toText(json::member(stage, "instancingid"));
    // Some rows of the chapter hold rewards instead of a battle. They have no waves to check, so
    // they are left before the battle count goes up.
    if (AwardIdList::holdsRewards(stage)) {
      EXPECT_FALSE(AwardIdList::rewards(json::member(stage, "firstiawardid")).empty()) << where;
      continue;
    }
    ++battles;
    auto waves = storeWavesOf(stage);
    ASSERT_FALSE(waves.empty()) << where;
    auto backgrounds = IdList::ids(json::member(stage, "background"));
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
            // Zero means the skill has no buff in this column, so only other ids must lead to a
            // row.
            if (id) {
              EXPECT_TRUE(isRow(gameData().getRowByPrimaryKey("SkillBuffList", key(id))))
                  << where << " skill " << json::toText(json::member(skill, "skillid")) << " buff "
                  << id;
            }
          }
        }
      }
      // A wave without a story and one with story id 0 are treated alike: both skip the lookup.
      if (auto storyId = wave.storyId.value_or(0)) {
        auto story = gameData().getDataFromCSV("StageStroyList", Value{{"iplotid", storyId}});
        EXPECT_FALSE(StoryLine::linesOf(story).empty()) << where << " story " << storyId;
      }
    }
    for (auto item : IdList::ids(json::member(stage, "items"))) {
      EXPECT_TRUE(isRow(gameData().getRowByPrimaryKey("ItemInfoList", key(item))))
          << where << " drops item " << item;
    }
    EXPECT_FALSE(AwardIdList::awardIds(json::member(stage, "firstiawardid")).empty()) << where;
  }
  // Guards against an empty pass: if every row were taken for a reward row, the checks above would
  // never run.
  EXPECT_GE(battles, 6);
}

TEST_F(BattleTablesStore, StageThreeHasItsStoryOnTheFirstWave) {
  auto stage = gameData().getDataFromCSV("StageInfoList", Value{{"instancingid", "3"}});
  auto waves = storeWavesOf(stage);
  ASSERT_EQ(waves.size(), 3u);
  EXPECT_EQ(waves[0].monsters, (std::vector<std::int64_t>{4}));
  // The order inside a wave is part of the expectation: 201025 comes before 5, as the cell lists
  // them.
  EXPECT_EQ(waves[2].monsters, (std::vector<std::int64_t>{201025, 5}));
  EXPECT_EQ(waves[0].storyId, std::optional<std::int64_t>(3));
  auto story = gameData().getRowByPrimaryKey("StageStroyList", "3");
  auto lines = StoryLine::linesOf(story);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].heroId, 1);
}

TEST_F(BattleTablesStore, CopyLaunchLookupsFindExactlyOneRow) {
  for (int level = 1; level <= 10; ++level) {
    // The gold copy looks its level up once by `instancingid` and once by `level`.
    for (const char* column : {"instancingid", "level"}) {
      auto row = gameData().getDataFromCSV("goldstage", Value{{column, level}});
      // Being an object proves the match is unique, since two matching rows would come back as an
      // array. The id check then shows that both columns lead to the same row for levels 1 to 10.
      ASSERT_TRUE(row.is_object() && !row.empty()) << column << " " << level;
      EXPECT_EQ(json::getInt(row, "instancingid"), level);
    }
  }
  // The level is given as text here and as a number in the loop; both forms must match the numeric
  // column.
  auto five = gameData().getDataFromCSV("goldstage", Value{{"level", "5"}});
  EXPECT_EQ(json::getInt(five, "killaward"), 350000);
  for (const char* table : {"feicuistage", "equipstage", "WantedStage"}) {
    auto row = gameData().getDataFromCSV(table, Value{{"instancingid", 3}});
    ASSERT_TRUE(isRow(row)) << table;
    EXPECT_GT(json::getNumber(row, "maxtime"), 0) << table;
    EXPECT_FALSE(json::toText(json::member(row, "sound")).empty()) << table;
  }
  auto bounty = gameData().getDataFromCSV("WantedStage", Value{{"instancingid", 1}});
  EXPECT_EQ(IdList::ids(json::member(bounty, "background")), (std::vector<std::int64_t>{7, 8, 9}));
  // A key that no row holds gives an empty result, which callers can test with empty().
  EXPECT_TRUE(gameData().getDataFromCSV("goldstagerank", Value{{"mix", 51}}).empty());
  auto article = gameData().getDataFromCSV("compass", Value{{"id", 2}});
  EXPECT_EQ(json::getInt(article, "team"), 2);
  EXPECT_TRUE(gameData().getDataFromCSV("tuijian").is_array());
}

TEST_F(BattleTablesStore, ShippedTemplatesAndWordsReadAsTheHeaderlessTablesHoldThem) {
  EXPECT_EQ(BroadcastTemplate::text(1001), "自由联盟");
  std::string star = BroadcastTemplate::text(1008);
  for (const char* slot : {"{0}", "{1}", "{2}", "{3}"}) {
    EXPECT_NE(star.find(slot), std::string::npos) << slot;
  }
  // Filling comes first and colour stripping second. The four values answer the four slots checked
  // above, so no brace may remain, and no colour tag may survive the stripping.
  std::string shown =
      BroadcastTemplate::stripColours(BroadcastTemplate::fill(star, {"", "阿福", "熊猫", "5"}));
  EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
  EXPECT_EQ(shown.find("<color"), std::string::npos) << shown;
  EXPECT_TRUE(BroadcastTemplate::text(999999).empty());

  auto words = WordFilter::fromTable();
  auto rows = gameData().getDataFromCSV("dirtywords");
  ASSERT_TRUE(rows.is_array());
  // The table has no header line, so the store takes its first word as the column name and returns
  // one row fewer than there are words. A file of 3 words would give 2 rows, and the filter must
  // still hold 3.
  EXPECT_EQ(words.size(), rows.size() + 1) << "the key is the first word";
  // The key of the first row's only column is that first word, so this shows the filter has picked
  // it up from the column name.
  EXPECT_TRUE(words.isBanned(rows[0].begin().key()));
  EXPECT_TRUE(words.contains("谁卖外挂"));
}
