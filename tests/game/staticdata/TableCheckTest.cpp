// Rules every shipped table keeps, checked straight over res/staticdata. Tables join these
// checks as their files are shipped.
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "tests/support/TableCheck.h"

namespace {

namespace json = engine::json;

// Tables whose rows are read by position: row N carries id N in the named column.
struct PositionedTable {
  const char* table;
  const char* idColumn;
};
constexpr PositionedTable kPositioned[] = {
    {"FunctionInfoList", "id"},
    {"HeroFoundationList", "heroid"},
    {"StageInfoList", "instancingid"},
    {"ItemEquipUp", "itemlevel"},
    {"GodBeastUpgrade", "id"},
    {"loginrewordB", "id"},
    {"logintips", "id"},
};

// Columns that each table's readers look rows up by or read without a default.
struct KeyColumn {
  const char* table;
  const char* column;
};
constexpr KeyColumn kKeyColumns[] = {
    {"logintips", "id"},
    {"logintips", "tips"},
    {"HeroFoundationList", "heroid"},
    {"HeroSkillList", "heroid"},
    {"MonsterList", "monsterid"},
    {"ItemInfoList", "itemid"},
    {"ItemEquipList", "itemid"},
    {"ItemEquipUp", "itemlevel"},
    {"ItemEquipAdvance", "stage"},
    {"HeroStarupList", "id"},
    {"FunctionInfoList", "id"},
    {"SkillInfoList", "skillid"},
    {"SkillBuffList", "buffid"},
    {"StageInfoList", "instancingid"},
    {"EliteStageInfoList", "instancingid"},
    {"EXStageInfoList", "instancingid"},
    {"StageChaptersList", "chapterid"},
    {"StageDropList", "dropid"},
};

TEST(TableCheck, EveryFileIsAListOfRowRecords) {
  auto tables = vxtest::shippedTables();
  ASSERT_FALSE(tables.empty());
  for (const auto& table : tables) {
    auto rows = vxtest::loadTableFile(table);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_TRUE(rows[i].is_object()) << table << " row " << (i + 1) << " is not a record";
    }
  }
}

TEST(TableCheck, EveryFileLoadsIntoTheStore) {
  gameData().firstInit(vxtest::staticDataDir());
  EXPECT_TRUE(gameData().malformedTables().empty());
  for (const auto& table : vxtest::shippedTables()) {
    EXPECT_EQ(gameData().rowCount(table), vxtest::loadTableFile(table).size()) << table;
  }
  GameData::reset();
}

TEST(TableCheck, TablesReadByPositionKeepRowNumberEqualToId) {
  auto shipped = vxtest::shippedTables();
  for (const auto& t : kPositioned) {
    if (!shipped.count(t.table)) continue;
    vxtest::expectRowNumberIsId(t.table, t.idColumn);
  }
}

// HeroSkillList holds the playable heroes (ids below 100, read by position) and then the
// monster models.
TEST(TableCheck, HeroSkillRowsOfPlayableHeroesComeFirstByPosition) {
  if (!vxtest::shippedTables().count("HeroSkillList")) GTEST_SKIP() << "not shipped yet";
  vxtest::expectLeadingRowNumberIsId("HeroSkillList", "heroid", 100);
}

TEST(TableCheck, KeyColumnsArePresentInEveryRow) {
  auto shipped = vxtest::shippedTables();
  for (const auto& k : kKeyColumns) {
    if (!shipped.count(k.table)) continue;
    vxtest::expectColumnPresent(k.table, k.column);
  }
}

TEST(TableCheck, LoadingTipsAreShipped) {
  auto rows = vxtest::loadTableFile("logintips");
  EXPECT_EQ(rows.size(), 25u);
  for (const auto& row : rows) EXPECT_FALSE(json::getString(row, "tips").empty());
}

}  // namespace
