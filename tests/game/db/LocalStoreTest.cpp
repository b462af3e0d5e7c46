/*
 * Writes rows through the table classes and reads them back, to pin down what a caller gets from
 * the per-user SQLite store. Entries go in with the names of server replies (dbId, itemId, petId)
 * and come out with the stored ones (dbid, itemid, heroid), so tests write one spelling and check
 * the other. Functions that take a user open that user's database themselves; those without one
 * work on the current user, which some tests set first with LocalStore::use. The fixture gives
 * every test an empty directory, so no test depends on rows left by another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableArtifact.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableHeroSkill.h"
#include "src/db/DBTableInstance.h"
#include "src/db/DBTableItem.h"
#include "src/db/DBUserTeamData.h"
#include "src/db/LocalStore.h"
#include "src/init/GameConstants.h"
#include "tests/support/TableCheck.h"
#include "tests/support/TempDir.h"

using Value = engine::json::Value;

namespace {

// Holds the temporary directory and the user id shared by the tests. The store and GameData
// outlive a test, so both are put back to their initial state in TearDown.
class LocalStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalStore::reset();
    // Set after the reset, so that the directory applies to the instance the test goes on to use.
    LocalStore::getInstance().setDirectory(dir.path() / "db");
  }
  // Runs before the member dir is destroyed, so the store is reset while its directory still
  // exists. GameData is reset too because some tests load or replace its tables.
  void TearDown() override {
    LocalStore::reset();
    GameData::reset();
  }
  vxtest::TempDir dir;
  const Value user = 1001;
};

// Builds a stack as a reply sends it. The count is a Value so that a test can pass a number or a
// text such as "0".
Value localStack(int dbId, int itemId, Value count) {
  return Value{{"dbId", dbId}, {"itemId", itemId}, {"count", count}};
}

// A lookup with a condition has three result shapes: an empty object for no match, the record
// itself for one, an array for several. A caller has to check the shape before it reads a field,
// since two stacks of one item turn the record into a list.
TEST_F(LocalStoreTest, ConditionalLookupsGiveEmptyRecordBareRecordOrList) {
  DBTableItem::insertData(user, localStack(1, 2301, 3));
  DBTableItem::insertData(user, localStack(2, 2003, 1));
  DBTableItem::insertData(user, localStack(3, 2003, 9));

  // No match is an empty object and not null, so getInt can read a missing count as its default 0.
  Value none = DBTableItem::getData(user, Value{{"itemid", 2302}});
  EXPECT_TRUE(none.is_object() && none.empty());
  EXPECT_EQ(engine::json::getInt(none, "count", 0), 0);

  Value one = DBTableItem::getData(user, Value{{"itemid", "2301"}});  // a text matches too
  ASSERT_TRUE(one.is_object());
  EXPECT_EQ(one["count"], 3);
  EXPECT_EQ(one["dbid"], 1);

  Value many = DBTableItem::getData(user, Value{{"itemid", 2003}});
  ASSERT_TRUE(many.is_array());
  EXPECT_EQ(many.size(), 2u);

  // A condition value never becomes SQL, and an unknown column finds nothing.
  EXPECT_TRUE(DBTableItem::getData(user, Value{{"itemid", "2301 OR 1=1"}}).empty());
  // Stack 1 does have count 3, but count is not a column a condition may name, so the result is
  // empty instead of that stack.
  EXPECT_TRUE(DBTableItem::getData(user, Value{{"count", 3}}).empty());
}

// Without a condition the result is a list even for no stack or one stack, unlike the conditional
// lookup. Each stack also carries the fields of its item's table row.
TEST_F(LocalStoreTest, WholeBagIsAListJoinedWithItemRows) {
  // The row holds its numbers as doubles, 2301.0 here, while the stack below is stored with the
  // integer 2301; the join has to match the two.
  gameData().setTable("ItemInfoList", Value::array({Value{{"itemid", 2301.0},
                                                          {"name", "\xE9\x93\x9C\xE9\x92\xA5"},
                                                          {"type", 3.0},
                                                          {"rank", 2.0},
                                                          {"effecttype", 5.0}}}));
  gameData().analyseDataByPrimaryKey();
  EXPECT_TRUE(DBTableItem::getData(user).is_array());
  EXPECT_TRUE(DBTableItem::getData(user).empty());
  DBTableItem::insertData(user, localStack(5, 2301, 4));
  Value bag = DBTableItem::getData(user);
  ASSERT_TRUE(bag.is_array());
  ASSERT_EQ(bag.size(), 1u);
  EXPECT_EQ(bag[0]["name"], "\xE9\x93\x9C\xE9\x92\xA5");
  // Two row fields change their names in the join: type is read as item_type and rank as quality.
  EXPECT_EQ(bag[0]["item_type"], 3.0);
  EXPECT_EQ(bag[0]["quality"], 2.0);
  EXPECT_EQ(bag[0]["effecttype"], 5.0);
  // Neither the item row nor the stack supplies these two, so they come back as an empty text and
  // 0 and a reader need not test for them.
  EXPECT_EQ(bag[0]["baseProperty"], "");
  EXPECT_EQ(bag[0]["strengLevel"], 0);
}

// Follows stack 77 through updateCount: created with 5, set to 8, left at 8 by an entry without a
// count, deleted by a zero. The count is the new total, not an amount to add.
TEST_F(LocalStoreTest, RewardEntriesCreateUpdateAndDeleteStacks) {
  DBTableItem::updateCount(user, localStack(77, 2003, 5), 77);
  EXPECT_EQ(DBTableItem::getData(user, Value{{"dbid", 77}})["count"], 5);
  // An entry for a stored stack needs no itemId, as the dbId argument finds the row. The text "8"
  // is stored as the number 8.
  DBTableItem::updateCount(user, Value{{"count", "8"}}, 77);
  EXPECT_EQ(DBTableItem::getData(user, Value{{"dbid", 77}})["count"], 8);
  EXPECT_FALSE(DBTableItem::updateCount(user, Value{{"dbId", 77}}, 77));  // no count: no change
  EXPECT_EQ(DBTableItem::getData(user, Value{{"dbid", 77}})["count"], 8);
  // An entry without a count creates nothing either, so 78 stays unknown.
  EXPECT_FALSE(DBTableItem::updateCount(user, Value{{"dbId", 78}, {"itemId", 1}}, 78));
  EXPECT_TRUE(DBTableItem::getData(user, Value{{"dbid", 78}}).empty());
  DBTableItem::updateCount(user, localStack(77, 2003, "0"), 77);  // a text zero deletes as well
  EXPECT_TRUE(DBTableItem::getData(user, Value{{"dbid", 77}}).empty());

  // Entries are applied in order: stack 1 is created with 2 and then deleted by its own later
  // entry with count 0, which leaves just stack 2.
  DBTableItem::applyReplyItems(user, Value::array({localStack(1, 2301, 2), localStack(2, 2302, 1),
                                                   Value{{"dbId", 1}, {"count", 0}}}));
  Value bag = DBTableItem::getDataByID();
  ASSERT_EQ(bag.size(), 1u);
  EXPECT_EQ(bag[0]["itemid"], 2302);
  // The result is true although no row was deleted, so it cannot tell a caller whether the stack
  // existed.
  EXPECT_TRUE(DBTableItem::deleteData(user, 999));  // an id not stored changes nothing
  EXPECT_EQ(DBTableItem::getDataByID().size(), 1u);
}

// Both users own a stack with dbId 1, which shows that a dbId is unique within one user's database
// and not across them. The id may be the integer 2002, the text "2002" or the double 2002.0; they
// lead to the same database.
TEST_F(LocalStoreTest, EachUserHasItsOwnDatabase) {
  DBTableItem::insertData(1001, localStack(1, 2301, 3));
  DBTableItem::insertData(2002, localStack(1, 2302, 7));
  EXPECT_EQ(DBTableItem::getData(1001, Value{{"dbid", 1}})["itemid"], 2301);
  EXPECT_EQ(DBTableItem::getData("2002", Value{{"dbid", 1}})["itemid"], 2302);
  EXPECT_EQ(DBTableItem::getData(2002.0, Value{{"dbid", 1}})["count"], 7);
  auto& store = LocalStore::getInstance();
  EXPECT_TRUE(std::filesystem::exists(store.databaseFile("1001")));
  EXPECT_TRUE(std::filesystem::exists(store.databaseFile("2002")));

  // The same user id on another game server is another player.
  store.setServerScope(7);
  EXPECT_TRUE(DBTableItem::getData(1001, Value{{"dbid", 1}}).empty());
  DBTableItem::insertData(1001, localStack(1, 2003, 1));
  // A null scope goes back to the database without a server, where stack 1 is still item 2301 and
  // not the 2003 written under server 7.
  store.setServerScope(Value());
  EXPECT_EQ(DBTableItem::getData(1001, Value{{"dbid", 1}})["itemid"], 2301);
}

// A usable id is a positive whole number. For anything else writes return false, reads are empty
// and no database file appears.
TEST_F(LocalStoreTest, UnusableUserIdsStoreNothing) {
  for (const Value& bad : {Value("../x"), Value("1; DROP TABLE item"), Value(0), Value(-3),
                           Value(1.5), Value(nullptr), Value("")}) {
    EXPECT_FALSE(DBTableItem::insertData(bad, localStack(1, 2301, 1))) << bad.dump();
    EXPECT_TRUE(DBTableItem::getData(bad).empty());
  }
  std::size_t files = 0;
  std::error_code ec;
  // With the error code, a directory that was never created gives an end iterator instead of an
  // exception, so the count is 0 in that case as well.
  for (auto it = std::filesystem::directory_iterator(dir.path() / "db", ec);
       it != std::filesystem::directory_iterator(); ++it) {
    ++files;
  }
  EXPECT_EQ(files, 0u);
}

TEST_F(LocalStoreTest, ACorruptDatabaseIsRebuiltEmpty) {
  DBTableItem::insertData(user, localStack(1, 2301, 3));
  auto file = LocalStore::getInstance().databaseFile("1001");
  // Closed before the file is overwritten, so the next access has to open what is on disk. The
  // -wal and -shm files go too, so nothing of the old database is left beside the new content.
  LocalStore::getInstance().close();
  std::filesystem::remove(file.string() + "-wal");
  std::filesystem::remove(file.string() + "-shm");
  {
    std::ofstream out(file, std::ios::trunc | std::ios::binary);
    out << "this is not a database at all, just some text of enough length to look like one";
  }
  // This read is the first access after the damage and already returns an empty list. The insert
  // that follows works, and the bag then holds one stack, so item 2301 did not survive.
  EXPECT_TRUE(DBTableItem::getData(user).empty());
  EXPECT_TRUE(DBTableItem::insertData(user, localStack(2, 2302, 1)));
  EXPECT_EQ(DBTableItem::getData(user).size(), 1u);
  auto perms = std::filesystem::status(file).permissions();
  // The rebuilt file gives no rights to the group or to others; the mask keeps those bits alone,
  // so the owner's bits do not matter.
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

// A reply's id and starLevel are stored as heroid and star. A single value is then changed by its
// numeric code, which selects the field.
TEST_F(LocalStoreTest, HeroesFromRepliesAndTheirValueCodes) {
  EXPECT_TRUE(DBTableHero::getDataByID(0).empty());
  DBTableHero::saveHeroes(user, Value::array({Value{{"id", 12}, {"starLevel", 3}, {"power", 900}}}));
  Value all = DBTableHero::getData(user);
  ASSERT_TRUE(all.is_array());
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]["heroid"], 12);
  EXPECT_EQ(all[0]["star"], 3);

  // The value is 55 unless a case names its own; star gets 5 because a hero's stars end at 6.
  struct Case {
    int code;
    const char* field;
    int value = 55;
  } cases[] = {{407, "power"},        {415, "star", 5}, {400, "level"}, {201, "physicalattack"},
               {316, "angerrecover"}, {416, "advance", 5}, {413, "curexp"}};
  for (const auto& c : cases) {
    EXPECT_TRUE(DBTableHero::updateDataByPropId(user, c.code, std::to_string(c.value), 12))
        << c.code;
    EXPECT_EQ(DBTableHero::getData(user, Value{{"heroid", 12}})[c.field], c.value) << c.code;
  }
  EXPECT_FALSE(DBTableHero::updateDataByPropId(user, 402, 1, 12));  // gold is no hero value
  EXPECT_FALSE(DBTableHero::updateDataByPropId(user, 407, 1, 13));  // hero not owned

  // A level of 0 is stored and read back as 0, which differs from a hero without a skill record,
  // whose lookup is empty.
  DBTableHeroSkill::saveData(user, 12, Value{{"skillid1lv", 1}, {"skillid2lv", 0}});
  EXPECT_EQ(DBTableHeroSkill::getData(user, Value{{"heroid", 12}})["skillid2lv"], 0);
  EXPECT_TRUE(DBTableHeroSkill::getData(user, Value{{"heroid", 13}}).empty());
}

// The reply is the complete set the hero wears afterwards: pieces 1 and 2 go, 10 and 11 come, and
// piece 3 of hero 7 stays, which makes three rows.
TEST_F(LocalStoreTest, OneKeyEquipLeavesExactlyTheReplyItems) {
  DBTableEquipment::insertMultiData(
      user, Value::array({Value{{"petId", 12}, {"itemId", 3001}, {"dbId", 1}, {"position", 1}},
                          Value{{"petId", 12}, {"itemId", 3002}, {"dbId", 2}, {"position", 2}},
                          Value{{"petId", 7}, {"itemId", 3003}, {"dbId", 3}, {"position", 1}}}));
  Value reply = Value::array(
      {Value{{"itemId", 3010}, {"dbId", 10}, {"position", 4},
             {"property", {{"strengLevel", 6}, {"baseProperty", "201,30"}}}},
       Value{{"itemId", 3011}, {"dbId", 11}, {"position", 6}}});
  ASSERT_TRUE(DBTableEquipment::replaceHeroItems(user, 12, reply));
  Value worn = DBTableEquipment::getData(user);
  ASSERT_EQ(worn.size(), 3u);
  // Maps the dbid of each piece on hero 12 to its slot. Comparing the whole map also proves that
  // none of the old pieces is left.
  std::map<int, int> slotOf;
  for (const auto& w : worn) {
    if (w["heroid"] == 12) slotOf[w["dbid"].get<int>()] = w["bagindex"].get<int>();
    if (w["dbid"] == 10) {
      EXPECT_EQ(w["strengLevel"], 6);
      EXPECT_EQ(w["baseProperty"], "201,30");
    }
  }
  EXPECT_EQ(slotOf, (std::map<int, int>{{10, 4}, {11, 6}}));
  DBTableEquipment::deleteDataByHeroid(user, 7);
  EXPECT_EQ(DBTableEquipment::getData(user).size(), 2u);
}

TEST_F(LocalStoreTest, WarSpiritsByTheHeroTheyAreBoundTo) {
  // The calls that store a spirit or find it by hero take no user, so the current one is set
  // first.
  LocalStore::getInstance().use(user);
  DBTableArtifact::analysDataAndUpdate(Value{{"godid", 5}, {"templateId", 2}, {"petId", 12}});
  DBTableArtifact::analysDataAndUpdate(Value{{"godid", 6}, {"templateId", 3}});
  EXPECT_EQ(DBTableArtifact::getDataByHeroid(12)["templateId"], 2);
  EXPECT_FALSE(DBTableArtifact::getDataByHeroid(13).contains("templateId"));
  // The petId 0 ends the binding but keeps the spirit, so hero 12 finds none while the table still
  // has two.
  DBTableArtifact::analysDataAndUpdate(Value{{"godid", 5}, {"petId", 0}});  // unbound
  EXPECT_FALSE(DBTableArtifact::getDataByHeroid(12).contains("templateId"));
  EXPECT_EQ(DBTableArtifact::getData(user).size(), 2u);
}

TEST_F(LocalStoreTest, StageRecordsEliteResetsAndLineUps) {
  gameData().firstInit(vxtest::staticDataDir());  // stage 101 of the normal copy
  LocalStore::getInstance().use(user);
  EXPECT_FALSE(CopiesData::GetNormalStar(101).has_value());
  CopiesData::refreshDataBase(Value{{"type", ChapterType::Normal}, {"instancingid", 101},
                                    {"star", 2}, {"surplusCount", 4}});
  EXPECT_EQ(CopiesData::GetNormalStar("101"), 2);
  EXPECT_FALSE(CopiesData::GetEliteStar(101).has_value());

  DBTableInstance::updateEliteResetTimes(user, 1001, 2);
  DBTableInstance::updateEliteResetTimes(user, 1002, 1);
  // A null stage stands for every stage: the counts 2 and 1 stored above both read 0 afterwards.
  DBTableInstance::updateEliteResetTimes(user, Value(), 0);
  EXPECT_EQ(DBTableInstance::getEliteResetTimes(user, 1001), 0);
  EXPECT_EQ(DBTableInstance::getEliteResetTimes(user, 1002), 0);

  // The line-up is completed as it is stored: the unnamed slots 4 and 5 become 0 and the record
  // gets teamid 1.
  DBUserTeamData::UpdatePVETeamData(Value{{"heroid1", 3}, {"heroid2", 9}, {"heroid3", 12}});
  Value pve = DBUserTeamData::getPVETeamData();
  EXPECT_EQ(pve, (Value{{"heroid1", 3}, {"heroid2", 9}, {"heroid3", 12}, {"heroid4", 0},
                        {"heroid5", 0}, {"teamid", 1}}));
  // Teams are numbered by their place in the list, starting at 1, so the second has teamid 2. An
  // item slot that was not sent stays absent and is not filled with 0.
  DBUserTeamData::UpdatePVPTeamData(
      Value::array({Value{{"heroid1", 1}, {"itemid1", 40}}, Value{{"heroid1", 2}}}));
  Value pvp = DBUserTeamData::getPVPTeamData();
  ASSERT_EQ(pvp.size(), 2u);
  EXPECT_EQ(pvp[0]["itemid1"], 40);
  EXPECT_EQ(pvp[1]["teamid"], 2);
  EXPECT_FALSE(pvp[1].contains("itemid1"));
}

}  // namespace
