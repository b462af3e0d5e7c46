/*
 * Runs the store the way the game uses it once a player is logged in: the login selects the
 * player's database, GameData and LoginUtils save reply records into it, and the lookups and
 * display records read them back. The second argument of saveDataToDB chooses the kind of record,
 * 1 for heroes and 2 for item stacks. Calls without a user id, such as those for line-ups, spirits
 * and single heroes, depend on the last login, so a test logs in before it uses them.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableArtifact.h"
#include "src/db/DBTableEquipment.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/db/DBUpdateFunc.h"
#include "src/db/DBUserTeamData.h"
#include "src/db/HeroDataInit.h"
#include "src/db/LocalStore.h"
#include "src/db/LoginUtils.h"
#include "tests/game/data/PlayerStateTest.h"

namespace {

using Value = engine::json::Value;

// Builds an item stack with the names a reply uses; lookups use the stored names dbid and itemid.
Value playerStack(Value dbId, int itemId, Value count) {
  return Value{{"dbId", dbId}, {"itemId", itemId}, {"count", count}};
}

class PlayerStoreTest : public vxtest::PlayerStateTest {
 protected:
  // Filling the player record with an id also makes that player's database the current one. The
  // events this raises are taken and dropped, so a later takeEvents shows what the test itself
  // caused. The gold of 100 is the starting value for the gold checks.
  void login(int userId) {
    gameUser().initWithData(Value{{"id", userId}, {"level", 10}, {"gold", 100}});
    takeEvents();
  }
};

// The lookup by table name has the same shapes as the table classes: with a condition an empty
// object, a record or a list, and without one a list.
TEST_F(PlayerStoreTest, DynamicLookupShapes) {
  login(1001);
  auto& data = gameData();
  Value none = data.getDataFromDynamicDB(1001, "item", Value{{"itemid", 2302}});
  EXPECT_TRUE(none.is_object() && none.empty());
  EXPECT_EQ(engine::json::getInt(none, "count", 0), 0);
  EXPECT_EQ(data.getDataFromDynamicDB(1001, "item"), Value::array());

  data.saveDataToDB(Value::array({playerStack(1, 2301, 3)}), 2);
  EXPECT_EQ(data.getDataFromDynamicDB(1001, "item", Value{{"itemid", 2301}})["count"], 3);
  Value bag = data.getDataFromDynamicDB(1001, "item");
  ASSERT_TRUE(bag.is_array());
  EXPECT_EQ(bag.size(), 1u);  // one stack is still a list

  data.saveDataToDB(Value::array({playerStack(2, 2003, 1), playerStack(3, 2003, 9)}), 2);
  Value many = data.getDataFromDynamicDB(1001, "item", Value{{"itemid", 2003}});
  ASSERT_TRUE(many.is_array());
  EXPECT_EQ(many.size(), 2u);
  // The text "3" finds the stack with the number 3, and as a dbid belongs to one stack the result
  // is a bare record.
  EXPECT_EQ(data.getDataFromDynamicDB(1001, "item", Value{{"dbid", "3"}})["count"], 9);

  DBTableArtifact::analysDataAndUpdate(Value{{"godid", 5}, {"templateId", 2}, {"petId", 12}});
  DBTableArtifact::analysDataAndUpdate(Value{{"godid", 6}, {"templateId", 3}});
  EXPECT_EQ(data.getDataFromDynamicDB(1001, DB_TABLE_NAME_ARTIFACT).size(), 2u);
  // The record has just the fields that were sent: spirit 6 came without a petId, so there is none
  // here, not even a 0.
  EXPECT_EQ(data.getDataFromDynamicDB(1001, DB_TABLE_NAME_ARTIFACT, Value{{"godid", "6"}}),
            (Value{{"godid", 6}, {"templateId", 3}}));

  // A name that is not a known table gives an empty object, unlike the empty list of a known table
  // without rows. The three stacks are still there afterwards.
  EXPECT_EQ(data.getDataFromDynamicDB(1001, "hero; DROP TABLE item"), Value::object());
  EXPECT_EQ(data.getDataFromDynamicDB(1001, "item").size(), 3u);
}

// A saved stack replaces the one with the same dbId, so 5 followed by 8 gives 8 and not 13.
TEST_F(PlayerStoreTest, SavedStacksAreReplacedAndRemovedAtZero) {
  login(1001);
  auto& data = gameData();
  data.saveDataToDB(Value::array({playerStack(77, 2003, 5)}), 2);
  data.saveDataToDB(playerStack(77, 2003, 8), 2);  // a single record counts as a list of one
  EXPECT_EQ(DBTableItem::getData(1001, Value{{"dbid", 77}})["count"], 8);

  for (Value zero : {Value(0), Value("0")}) {
    // Stored anew in each round, because the round before deleted it; otherwise the second zero
    // would have nothing to remove.
    data.saveDataToDB(Value::array({playerStack(77, 2003, 8)}), 2);
    data.saveDataToDB(Value::array({playerStack(77, 2003, zero)}), 2);
    EXPECT_TRUE(DBTableItem::getData(1001, Value{{"dbid", 77}}).empty()) << zero;
  }
  EXPECT_FALSE(data.saveDataToDB(Value::array(), 3));
}

// Switches between two accounts and back. Both store a stack with dbId 1, so a shared database
// would show the wrong item after the return.
TEST_F(PlayerStoreTest, EachLoginUsesItsOwnDatabase) {
  login(1001);
  gameData().saveDataToDB(Value::array({playerStack(1, 2301, 3)}), 2);
  gameData().saveDataToDB(Value::array({Value{{"id", 12}, {"starLevel", 3}}}), 1);
  DBUserTeamData::UpdatePVETeamData(Value{{"heroid1", 12}});

  login(2002);
  // The second player starts with nothing: empty lists for items and heroes, an empty record for
  // the line-up.
  EXPECT_EQ(gameData().getDataFromDynamicDB(2002, "item"), Value::array());
  EXPECT_EQ(DBTableHero::getData(2002), Value::array());
  EXPECT_TRUE(DBUserTeamData::getPVETeamData().empty());
  gameData().saveDataToDB(Value::array({playerStack(1, 2302, 4)}), 2);

  auto& store = LocalStore::getInstance();
  EXPECT_TRUE(std::filesystem::exists(store.databaseFile("1001")));
  EXPECT_TRUE(std::filesystem::exists(store.databaseFile("2002")));

  // Back on the first account, from its file.
  store.close();
  login(1001);
  EXPECT_EQ(DBTableItem::getData(1001, Value{{"dbid", 1}})["itemid"], 2301);
  EXPECT_EQ(DBTableHero::getDataByID(12)["star"], 3);
  EXPECT_EQ(DBUserTeamData::getPVETeamData()["heroid1"], 12);
}

// Changing gold by its code 402 has the effects of a normal change: the new value is set, the one
// before it (100) is kept as the previous gold, and the red dot event is sent.
TEST_F(PlayerStoreTest, StoredValueUpdateActsLikeTheRecordsOwn) {
  login(1001);
  DBUpdateFunc::UpdateProperty("userdata", "402", "1500");
  EXPECT_EQ(gameUser().getGold(), 1500);
  EXPECT_EQ(gameUser().getPreGold(), 100);
  EXPECT_EQ(takeEvents(), std::vector<std::string>{R"(REFRESH_FUNCIONS_REDDOT:{"name":"build"})"});
  DBUpdateFunc::UpdateProperty("userdata", 403, 60);
  // The values are kept as they were passed, the text "1500" and the number 60, while both codes
  // become text keys, even the 403 given as a number.
  EXPECT_EQ(DBUpdateFunc::getUserData(), (Value{{"402", "1500"}, {"403", 60}}));

  DBUpdateFunc::UpdateProperty("item", "402", "9");  // only the player data table
  EXPECT_EQ(gameUser().getGold(), 1500);
}

// A display record starts from the hero's table row, and stored values replace those of the same
// name. Here star goes from 1 to 3 and hp from 100 to 480, while name, type and rank stay as the
// row has them.
TEST_F(PlayerStoreTest, HeroDisplayRecordsLayTheStoredHeroOverItsRow) {
  const Value fox{{"heroid", 12}, {"name", "狐"}, {"type", 2},
                  {"rank", 4},    {"hp", 100},    {"star", 1}};
  // Hero 40 is stored while the tables know it; then its row is gone.
  gameData().setTable("HeroFoundationList", Value::array({fox, Value{{"heroid", 40}}}));
  gameData().analyseDataByPrimaryKey();
  login(1001);
  gameData().saveDataToDB(
      Value::array({Value{{"id", 12}, {"starLevel", 3}, {"level", 20}, {"hp", 480}},
                    Value{{"id", 40}, {"starLevel", 1}}}),
      1);
  gameData().setTable("HeroFoundationList", Value::array({fox}));
  gameData().analyseDataByPrimaryKey();

  // The result is an object keyed by the hero id as text, so hero 12 is found under "12".
  Value all = HeroDataInit::InitHeroDataAllOwnHero();
  ASSERT_EQ(all.size(), 2u);
  Value shown = all["12"];
  EXPECT_EQ(shown["name"], "狐");
  EXPECT_EQ(shown["type"], 2);
  EXPECT_EQ(shown["rank"], 4);
  EXPECT_EQ(shown["star"], 3);
  EXPECT_EQ(shown["hp"], 480);
  EXPECT_EQ(shown["level"], 20);
  // Neither the row nor the saved record names curexp, so the display record supplies 0.
  EXPECT_EQ(shown["curexp"], 0);
  EXPECT_EQ(all["40"]["name"], "");  // a hero without a row still has every display field

  // The lookup of one hero has to build the same record as the lookup of all, so a screen may use
  // either. An id of 0 gives an empty object.
  EXPECT_EQ(HeroDataInit::InitHeroDataSelectHero(12), shown);
  EXPECT_EQ(HeroDataInit::InitHeroDataSelectHero(0), Value::object());
}

// Saving heroes from a login also replaces what they wear: piece 900, stored beforehand, gives way
// to piece 901 from the hero's petItems.
TEST_F(PlayerStoreTest, HeroesAreStoredWithTheItemsTheyWear) {
  login(1001);
  DBTableEquipment::insertData(1001, Value{{"heroid", 12}, {"itemid", 110011}, {"dbid", 900}},
                               Value());
  LoginUtils::UpdateHerosAndEquipmentsData(Value::array(
      {Value{{"id", 12},
             {"starLevel", 2},
             {"petItems", Value::array({Value{{"itemId", 110021},
                                              {"dbId", 901},
                                              {"position", 2},
                                              {"property", {{"strengLevel", 3}}}}})}}}));
  // A single record is accepted in place of a list. Hero 13 brings no items, and saving it leaves
  // piece 901 on hero 12.
  LoginUtils::UpdateHerosAndEquipmentsData(Value{{"id", 13}, {"starLevel", 1}});

  EXPECT_EQ(DBTableHero::getDataByID(12)["star"], 2);
  EXPECT_EQ(DBTableHero::getDataByID(13)["heroid"], 13);
  Value worn = DBTableEquipment::getData(1001);
  ASSERT_EQ(worn.size(), 1u);
  EXPECT_EQ(worn[0]["dbid"], 901);
  EXPECT_EQ(worn[0]["heroid"], 12);
  // The item's position is stored as bagindex, and strengLevel is lifted out of the nested
  // property object.
  EXPECT_EQ(worn[0]["bagindex"], 2);
  EXPECT_EQ(worn[0]["strengLevel"], 3);
}

// A piece stored in a slot takes the place of the one the hero wore there, however it comes
// (one write, a one-key list naming a slot twice); other heroes and other slots keep theirs.
TEST_F(PlayerStoreTest, AHeroWearsOnePieceInASlot) {
  login(1001);
  auto piece = [](int heroId, int dbId, int slot) {
    return Value{{"heroid", heroId}, {"itemid", 110011}, {"dbid", dbId}, {"bagindex", slot}};
  };
  // The order matters: 903 comes last and takes slot 1 of hero 12 from 900. Piece 902 has the same
  // slot number but is on hero 13, so it stays.
  for (const Value& p :
       {piece(12, 900, 1), piece(12, 901, 2), piece(13, 902, 1), piece(12, 903, 1)}) {
    ASSERT_TRUE(DBTableEquipment::insertData(1001, p, Value()));
  }
  // Lists a hero's pieces sorted by slot, so the comparison does not depend on the order in which
  // the rows are read.
  auto wornBy = [](int heroId) {
    std::vector<std::pair<int, int>> slots;  // (slot, dbid)
    for (const auto& p : DBTableEquipment::getData(1001)) {
      if (p["heroid"] == heroId) slots.emplace_back(p["bagindex"].get<int>(), p["dbid"].get<int>());
    }
    std::sort(slots.begin(), slots.end());
    return slots;
  };
  EXPECT_EQ(wornBy(12), (std::vector<std::pair<int, int>>{{1, 903}, {2, 901}}));
  EXPECT_EQ(wornBy(13), (std::vector<std::pair<int, int>>{{1, 902}}));

  // Both pieces name slot 3, and the later one, 905, is kept. Pieces 901 and 903 go as well,
  // although their slots are not named, because the list replaces everything the hero wore.
  ASSERT_TRUE(DBTableEquipment::replaceHeroItems(
      1001, 12,
      Value::array({Value{{"itemId", 110011}, {"dbId", 904}, {"position", 3}},
                    Value{{"itemId", 110011}, {"dbId", 905}, {"position", 3}}})));
  EXPECT_EQ(wornBy(12), (std::vector<std::pair<int, int>>{{3, 905}}));
  EXPECT_EQ(wornBy(13), (std::vector<std::pair<int, int>>{{1, 902}}));
}

// A hero's stars end where the star-up table ends: star 6.
TEST_F(PlayerStoreTest, AHerosStarsAreBoundedByTheStarUpTable) {
  login(1001);
  // The save returns true although hero 13 is left out, so success does not mean that every hero
  // of the list was stored.
  ASSERT_TRUE(DBTableHero::saveHeroes(1001, Value::array({Value{{"id", 12}, {"starLevel", 6}},
                                                          Value{{"id", 13}, {"starLevel", 7}}})));
  EXPECT_EQ(DBTableHero::getDataByID(12)["star"], 6);
  EXPECT_TRUE(DBTableHero::getDataByID(13).empty()) << "a hero at star 7 is left out";
  // A star above 6 is refused and not cut down to 6: after 99 and 7 the stored value is unchanged.
  EXPECT_FALSE(DBTableHero::updateDataByPropId(1001, 415, "99", 12));
  EXPECT_FALSE(DBTableHero::updateDataByPropId(1001, 415, "7", 12));
  EXPECT_EQ(DBTableHero::getDataByID(12)["star"], 6);
  // A star within the range is stored even when it is lower than the present one, here 5 after 6.
  EXPECT_TRUE(DBTableHero::updateDataByPropId(1001, 415, "5", 12));
  EXPECT_EQ(DBTableHero::getDataByID(12)["star"], 5);
}

}  // namespace
