// The hero, item and unlock readers over the rows as the table store hands them out.
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/EquipRules.h"
#include "src/data/FunctionUnlock.h"
#include "src/data/GameData.h"
#include "src/data/HeroBase.h"
#include "src/data/HeroCatalogue.h"
#include "src/data/HeroStarUp.h"
#include "src/data/HeroTableGroups.h"
#include "src/data/ItemInfo.h"
#include "src/data/PlayerLevel.h"
#include "tests/support/TableCheck.h"

namespace {

using engine::json::Value;

// The tables are loaded once for the whole suite and reset after its last test. The tests share
// that store, so they only read from it. A test that replaced a table would change what the later
// ones see.
class HeroItemReadersStore : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gameData().firstInit(vxtest::staticDataDir()); }
  static void TearDownTestSuite() { GameData::reset(); }
};

TEST_F(HeroItemReadersStore, EveryHeroAndItemTableLoads) {
  for (const char* table :
       {"HeroFoundationList", "HeroSkillList",        "HeroExpList",         "HeroGrowupList",
        "HeroStarupList",     "HeroAdvancedList",     "HeroAdvancePlusList", "HeroSkins",
        "MonsterList",        "Introduction",         "ItemInfoList",        "ItemEquipList",
        "ItemEquipUp",        "ItemEquipAdvance",     "ItemEquipPlus",       "ItemEquipSmelt",
        "ItemComposeList",    "ItemEquipComposeList", "FunctionInfoList",    "PlayerInfoList",
        "PlayerIconList"}) {
    EXPECT_TRUE(gameData().hasTable(table)) << table;
    // Comparing with the row count of the file itself catches rows lost or merged while loading,
    // which a mere check that the table exists would miss.
    EXPECT_EQ(gameData().rowCount(table), vxtest::loadTableFile(table).size()) << table;
  }
  // The second of the two `angerrecover` cells is the one that counts.
  EXPECT_EQ(engine::json::getInt(gameData().getRowByPrimaryKey("HeroFoundationList", "1"),
                                 "angerrecover", -1),
            0);
}

TEST_F(HeroItemReadersStore, StarUpAndGrowthFromStoreRows) {
  // Hero 1 at star 3 and rank 1 is the same step that the star-up tests read straight from the
  // file. Here the row comes from the store by its key, which is given as text.
  auto cost = HeroStarUp::nextCost(gameData().getRowByPrimaryKey("HeroStarupList", "1"), 1, 3, 1);
  ASSERT_TRUE(cost);
  EXPECT_DOUBLE_EQ(cost->itemCount, 100);  // the text "100"
  EXPECT_DOUBLE_EQ(cost->jade, 500000);
  auto growth = HeroTableGroups::byHero(gameData().getDataFromCSV("HeroGrowupList"));
  // The attack growth of 10.6624 is rounded up to one decimal, giving 10.7.
  EXPECT_DOUBLE_EQ(HeroStarUp::growthLines(growth["1"], 3)[1], 10.7);
  // The filter gives the hero id as the text "1" and must still find the rows. Both routes,
  // grouping the whole table or filtering it, have to give the same growth lines.
  auto rows = gameData().getDataFromCSV("HeroGrowupList", Value{{"heroid", "1"}});
  EXPECT_EQ(HeroStarUp::growthLines(rows, 3), HeroStarUp::growthLines(growth["1"], 3));
  EXPECT_DOUBLE_EQ(HeroBase::angerCapacity(gameData().getRowByPrimaryKey("MonsterList", "1")),
                   1200);
  auto sections = HeroCatalogue::sections(gameData().getDataFromCSV("Introduction"),
                                          gameData().getDataFromCSV("HeroFoundationList"), 3);
  // front() on an empty list is undefined, so the test must stop here if no section was built.
  ASSERT_FALSE(sections.empty());
  EXPECT_EQ(sections.front().group, 1);  // red heroes first
}

TEST_F(HeroItemReadersStore, ItemsEquipmentUnlocksAndCapsFromStoreRows) {
  auto shard = ItemInfo::read(gameData().getRowByPrimaryKey("ItemInfoList", "1001"));
  EXPECT_EQ(shard.resourceId, 1);
  EXPECT_EQ(shard.quality, 4);
  // An unknown key still yields a value that the reader accepts. It reports the item as not found
  // and leaves the numbers at their defaults, so callers have to look at `found`.
  auto missing = ItemInfo::read(gameData().getRowByPrimaryKey("ItemInfoList", "999999"));
  EXPECT_FALSE(missing.found);
  EXPECT_EQ(missing.levelFloor, 0);

  // The row is reached in two ways: directly by the key "10", and through strengthenRow with 9
  // over the whole table. Equal gold of 2160 shows that 9 selects the row that costs the same as
  // key "10", so the two numberings differ by one.
  auto byKey =
      EquipRules::strengthenCost(gameData().getRowByPrimaryKey("ItemEquipUp", "10"), 3, 9, 10);
  auto byPosition = EquipRules::strengthenCost(
      EquipRules::strengthenRow(gameData().getDataFromCSV("ItemEquipUp"), 9), 3, 9, 10);
  // Both results are optionals and are dereferenced below, so both must hold a value first.
  ASSERT_TRUE(byKey && byPosition);
  EXPECT_DOUBLE_EQ(byKey->gold, 2160);
  EXPECT_DOUBLE_EQ(byPosition->gold, 2160);
  // The cost combines two rows, one from the advance table and one for the piece of equipment
  // itself. Both come straight from the store here.
  auto advance =
      EquipRules::advanceCost(gameData().getRowByPrimaryKey("ItemEquipAdvance", "1"),
                              gameData().getRowByPrimaryKey("ItemEquipList", "110051"), 5, 0, 1);
  ASSERT_TRUE(advance);
  EXPECT_EQ(advance->itemId, 2220);
  EXPECT_DOUBLE_EQ(advance->itemCount, 4);
  EXPECT_TRUE(EquipRules::fitsSlot(gameData().getRowByPrimaryKey("ItemEquipList", "120021"), 2, 1));

  auto functions = gameData().getDataFromCSV("FunctionInfoList");
  // Function 1 is already open with both values at 0, while function 8 stays closed even at 99 and
  // 5.
  EXPECT_TRUE(FunctionUnlock::status(functions, 1, {0, 0}).open);
  EXPECT_FALSE(FunctionUnlock::status(functions, 8, {99, 5}).open);
  EXPECT_EQ(PlayerLevel::heroLevelCap(gameData().getDataFromCSV("PlayerInfoList"), 15), 15);
}

}  // namespace
