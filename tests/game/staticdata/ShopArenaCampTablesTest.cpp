// Checks over the shipped shop, exchange, arena, ranking, camp, guild and escort tables.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/platform/Json.h"
#include "src/data/CampCities.h"
#include "src/data/IdList.h"
#include "src/data/RankRange.h"
#include "tests/support/TableCheck.h"

namespace {

namespace json = engine::json;
using vxtest::loadTableFile;

// The fallback -999 is negative and not zero, so checks such as coinprice > 0 or weight >= 0 fail
// when it comes back, instead of letting an absent cell pass for a 0.
std::int64_t shopInt(const json::Value& row, const char* key) {
  return json::getInt(row, key, -999);
}

// Keys are gathered in the order items() yields them, so comparing the result with a list checks
// the order of the columns as well as their names. A set would lose the order.
std::vector<std::string> keysOf(const json::Value& row) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : row.items()) keys.push_back(key);
  return keys;
}

// Pins the row count of each table named here, then how its rows are keyed. Other tests in the
// suite index rows directly and lean on these counts, so a table that grows or shrinks needs its
// number changed here and its index arithmetic looked at.
TEST(ShopArenaCampTablesTest, EveryTableShipsWithItsRowCount) {
  const std::map<std::string, std::size_t> counts = {{"ArenaShop", 12},
                                                     {"WantedShop", 16},
                                                     {"XiuluoShop", 12},
                                                     {"YunBiaoShop", 24},
                                                     {"itemsmeltexchange", 16},
                                                     {"CampShop", 6},
                                                     {"FactionShop", 12},
                                                     {"GodBeastExchange", 18},
                                                     {"EquipShopA", 3},
                                                     {"EquipShopB", 480},
                                                     {"FlowerShop", 38},
                                                     {"ArenaAward", 4},
                                                     {"ArenaMessage", 11},
                                                     {"ArenaRankList", 7},
                                                     {"ArenaRobot", 350},
                                                     {"Arenafightinfo", 88},
                                                     {"WinReward", 3},
                                                     {"XiuluoReward", 18},
                                                     {"RankAllReward", 8},
                                                     {"rankreward", 33},
                                                     {"CampPoint", 8},
                                                     {"CampPointB", 5},
                                                     {"CampReword", 26},
                                                     {"CampWarCityList", 5},
                                                     {"CampWarCityReward", 35},
                                                     {"CampWorship", 3},
                                                     {"MiJing", 24},
                                                     {"FactionInfoList", 10},
                                                     {"FactionRightList", 6},
                                                     {"FactionWarship", 7},
                                                     {"GodofWarReward", 4},
                                                     {"YunBiao", 15}};
  for (const auto& [table, count] : counts) EXPECT_EQ(loadTableFile(table).size(), count) << table;
  // In these tables row N carries id N, so the first row has id 1 and no id is skipped.
  for (const char* table :
       {"ArenaShop", "WantedShop", "XiuluoShop", "YunBiaoShop", "itemsmeltexchange", "CampShop",
        "FactionShop", "GodBeastExchange", "ArenaAward", "ArenaMessage", "ArenaRankList",
        "rankreward", "CampPoint", "CampReword", "CampWarCityReward", "FactionInfoList",
        "FactionRightList", "FactionWarship", "XiuluoReward"}) {
    vxtest::expectRowNumberIsId(table, "id");
  }
  // The same rule holds for EquipShopA, but its row number stands in shoplevel.
  vxtest::expectRowNumberIsId("EquipShopA", "shoplevel");
  // Ids here need not follow the row number; they only have to be unique. A repeated id makes the
  // set of distinct keys smaller than the row count.
  for (const char* table : {"EquipShopB", "FlowerShop", "ArenaRobot", "MiJing", "YunBiao"}) {
    EXPECT_EQ(vxtest::keyTexts(table).size(), loadTableFile(table).size())
        << table << " ids repeat";
  }
  EXPECT_EQ(vxtest::keyTexts("Arenafightinfo").size(), 88u);
  const auto fighters = loadTableFile("Arenafightinfo");
  // Index 0 must hold 50000001 and index 87, the last of the 88 rows, 50000088.
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    EXPECT_EQ(shopInt(fighters[i], "col1"), 50000001 + static_cast<std::int64_t>(i))
        << "ids rise by one from 50000001";
  }
}

// Fixes the exact column lists of six shops, then the rules that tie prices, pack sizes and item
// ids together.
TEST(ShopArenaCampTablesTest, ShopsKeepTheirColumnOrderAndPriceRules) {
  // Each list must match a row's keys in full: a missing, extra or moved column fails the
  // comparison.
  const std::map<std::string, std::vector<std::string>> order = {
      {"ArenaShop",
       {"id", "itemid", "num", "itemname", "tab", "dailynum", "rank", "goldprice", "jadeprice",
        "coinprice", "ingotprice"}},
      {"WantedShop",
       {"id", "itemid", "num", "dailynum", "tab", "coinprice", "goldprice", "jadeprice",
        "ingotprice"}},
      {"XiuluoShop", {"id", "itemid", "num", "dailynum", "coinprice", "ingotprice"}},
      {"YunBiaoShop", {"id", "itemid", "num", "dailynum", "coinprice", "ingotprice"}},
      {"itemsmeltexchange",
       {"id", "tab", "lv", "itemid", "num", "dailynum", "coinprice", "ingotprice"}},
      {"GodBeastExchange",
       {"id", "resourcetype", "resourceid", "num", "exchange", "dailynum", "type1", "id1", "num1",
        "type2", "id2", "num2"}}};
  for (const auto& [table, columns] : order) {
    for (const auto& row : loadTableFile(table)) {
      EXPECT_EQ(keysOf(row), columns) << table << " row " << shopInt(row, "id");
      // GodBeastExchange has no coinprice column, so shopInt would give -999 and the check could
      // not pass.
      if (table != "GodBeastExchange") {
        EXPECT_GT(shopInt(row, "coinprice"), 0) << table;
      }
    }
  }
  for (const auto& row : loadTableFile("ArenaShop")) {
    // The larger of the two prices is the one compared, so a row priced in either gold or jade is
    // covered. A coinprice of 5 asks for 50000 here; a row with neither price is passed over.
    auto money = std::max(shopInt(row, "goldprice"), shopInt(row, "jadeprice"));
    if (money > 0) {
      EXPECT_EQ(money, 10000 * shopInt(row, "coinprice")) << "ArenaShop row " << shopInt(row, "id");
    }
  }
  auto yunbiao = loadTableFile("YunBiaoShop");
  const std::int64_t chips[] = {1004, 1005, 1006, 1009, 1012, 1015, 1036, 1041};
  const std::int64_t packs[] = {1, 10, 100};
  // The 24 rows are 8 item ids times 3 pack sizes. Row index 7 takes chips[2] = 1006 and packs[1]
  // = 10, so its coinprice is 10 too. More rows would need more entries in chips, because r / 3
  // indexes it.
  for (std::size_t r = 0; r < yunbiao.size(); ++r) {
    EXPECT_EQ(shopInt(yunbiao[r], "itemid"), chips[r / 3]);
    EXPECT_EQ(shopInt(yunbiao[r], "num"), packs[r % 3]);
    EXPECT_EQ(shopInt(yunbiao[r], "coinprice"), shopInt(yunbiao[r], "num"));
    EXPECT_EQ(shopInt(yunbiao[r], "dailynum"), 9999);
  }
  auto xiuluo = loadTableFile("XiuluoShop");
  // The 12 rows form two halves in the same order: row r + 6 sells the item of row r with 2000000
  // added to its id. Row 0 holds 1620041, so row 6 must hold 3620041.
  for (std::size_t r = 0; r < 6; ++r) {
    EXPECT_EQ(shopInt(xiuluo[r + 6], "itemid") - shopInt(xiuluo[r], "itemid"), 2000000)
        << "the same piece whole";
  }
  // The differences above would still hold if both halves moved together, so one absolute id is
  // pinned as well.
  EXPECT_EQ(shopInt(xiuluo[0], "itemid"), 1620041);
  auto god = loadTableFile("GodBeastExchange");
  const std::int64_t templates[] = {1, 13, 25, 37};
  for (int k = 0; k < 4; ++k) {
    // Each k covers two neighbouring rows, indexes 2 to 9 in all. For k = 1 these are rows 4 and
    // 5, with resourcetype 31 and resourceid 13.
    for (int r : {2 + 2 * k, 3 + 2 * k}) {
      EXPECT_EQ(shopInt(god[r], "resourcetype"), 30 + k);
      EXPECT_EQ(shopInt(god[r], "resourceid"), templates[k]);
    }
  }
  for (const char* table : {"CampShop", "FactionShop", "GodBeastExchange"}) {
    for (const auto& row : loadTableFile(table)) {
      // With type2 at 0 the whole second triple has to be blank. Adding id2 and num2 tests both at
      // once: a 5 left behind in one of them makes the sum 5.
      if (shopInt(row, "type2") == 0) {
        EXPECT_EQ(shopInt(row, "id2") + shopInt(row, "num2"), 0) << table;
      }
    }
  }
}

// Covers the level bands of EquipShopA and the weighted rows of EquipShopB and FlowerShop, whose
// price cells differ in form.
TEST(ShopArenaCampTablesTest, RandomStockPools) {
  auto bands = loadTableFile("EquipShopA");
  // Starts at 1 because each band is compared with the one before it. If a band ends at level 30
  // the next has to begin at 31, which rules out both gaps and overlaps.
  for (std::size_t i = 1; i < bands.size(); ++i) {
    EXPECT_EQ(shopInt(bands[i], "unlocklvmin"), shopInt(bands[i - 1], "unlocklvmax") + 1)
        << "bands adjoin";
  }
  // Counts the rows per stuffnumber; operator[] starts a new pool at 0.
  std::map<std::int64_t, int> pools;
  for (const auto& row : loadTableFile("EquipShopB")) {
    pools[shopInt(row, "stuffnumber")] += 1;
    EXPECT_GE(shopInt(row, "weight"), 0);
  }
  // The number of pools is checked before the lookups below, since pools[57001] on a missing key
  // would add that key and change the size.
  EXPECT_EQ(pools.size(), 2u);
  EXPECT_GT(pools[57001], 7);
  EXPECT_GT(pools[57002], 0);
  auto first = loadTableFile("EquipShopB")[0];
  // EquipShopB keeps its price as text with parts split by '#', while FlowerShop further down
  // keeps a plain number. A reader shared by both has to accept either form.
  EXPECT_EQ(json::getString(first, "price"), "2#0#200000");
  EXPECT_DOUBLE_EQ(json::getNumber(first, "probability"), 0.0307503075031);
  // The column is absent from the row altogether, not present with empty text.
  EXPECT_FALSE(first.contains("itemname"));
  for (const auto& row : loadTableFile("FlowerShop")) {
    EXPECT_EQ(shopInt(row, "stuffnumber"), 0);
    EXPECT_TRUE(row["price"].is_number());
  }
}

// Ties the derived columns of the arena tables to their formulas, checks the robots' teams, and
// walks the ranges of the four rankings.
TEST(ShopArenaCampTablesTest, ArenaAndRankingRules) {
  for (const auto& row : loadTableFile("ArenaRankList")) {
    // Integer arithmetic, multiplied first and then cut down: a needprestige of 50 gives 4750 /
    // 100 = 47, not 47.5 or 48.
    EXPECT_EQ(shopInt(row, "failedprestige"), shopInt(row, "needprestige") * 95 / 100);
    // With ids 1 to 7 the value falls in steps of 3, from 40 down to 22.
    EXPECT_EQ(shopInt(row, "rankfloat"), 43 - 3 * shopInt(row, "id"));
    EXPECT_EQ(shopInt(row, "rankicon"), shopInt(row, "id") + 1);
    EXPECT_EQ(shopInt(row, "extragold"), shopInt(row, "extraemerald"));
  }
  for (const auto& row : loadTableFile("ArenaAward")) {
    // The whole sentence is compared with needwin put in, so changing the number in a row means
    // changing its text too.
    EXPECT_EQ(json::getString(row, "description"),
              "今日连胜次数达到" + std::to_string(shopInt(row, "needwin")) + "次后可领取");
  }
  for (const auto& row : loadTableFile("ArenaMessage")) {
    auto msg = json::getString(row, "msg");
    std::size_t chars = 0;
    // Counts UTF-8 characters, not bytes. Continuation bytes have the form 10xxxxxx and are left
    // out, so a Chinese character of three bytes adds 1.
    for (unsigned char c : msg) chars += (c & 0xC0) != 0x80;
    EXPECT_TRUE(chars >= 19 && chars <= 27) << shopInt(row, "id") << " " << msg;
  }
  auto robots = loadTableFile("ArenaRobot");
  // Only the first seven robots are held to this list; the later ones may use any hero id from 1
  // to 99.
  const std::set<std::int64_t> firstHeroes = {1, 3, 8, 13, 17, 21, 22, 24, 25, 29, 30, 35, 37, 44};
  for (std::size_t r = 0; r < robots.size(); ++r) {
    EXPECT_EQ(shopInt(robots[r], "id"), 100000001 + static_cast<std::int64_t>(r));
    EXPECT_TRUE(shopInt(robots[r], "rank") >= 1 && shopInt(robots[r], "rank") <= 7);
    for (int h = 1; h <= 5; ++h) {
      auto cell = json::getString(robots[r], ("hero" + std::to_string(h)).c_str());
      // An empty slot is allowed. It has to be skipped before std::stoll, which throws on empty
      // text.
      if (cell.empty()) continue;
      // The hero id is the part before the first '#': "21#1#1" gives 21.
      auto hero = std::stoll(cell.substr(0, cell.find('#')));
      EXPECT_TRUE(hero >= 1 && hero < 100) << "robot " << r + 1 << " " << cell;
      if (r < 7) {
        EXPECT_TRUE(firstHeroes.count(hero)) << "robot " << r + 1 << " " << cell;
        // The cell is rebuilt from its hero id, so both other parts must be exactly 1 for these
        // first robots.
        EXPECT_EQ(cell, std::to_string(hero) + "#1#1");
      }
    }
  }
  EXPECT_FALSE(robots[0].contains("hero5"));
  EXPECT_EQ(json::getString(robots[0], "name"), "青铜守卫");
  // Each ranking's ranges ascend without gap from place 1.
  for (int type = 1; type <= 4; ++type) {
    // next is the place the following range must start at. A range of 1 to 1 moves it to 2, and a
    // range of 2 to 3 then moves it to 4. Rows are taken in file order, so a ranking's rows must
    // stand in ascending order, though other rankings may lie between them.
    int next = 1;
    for (const auto& row : loadTableFile("rankreward")) {
      if (shopInt(row, "type") != type) continue;
      auto range = RankRange::parse(row["order"]);
      // Stops the test before range is dereferenced when the order cell cannot be parsed.
      ASSERT_TRUE(range) << json::getString(row, "order");
      EXPECT_EQ(range->first, next) << "ranking " << type;
      next = range->last + 1;
    }
    // If a ranking had no rows the loop would check nothing and next would still be 1.
    EXPECT_GT(next, 1) << "ranking " << type << " has rows";
  }
  auto xiuluo = loadTableFile("XiuluoReward");
  // The same column holds text in the sixth row and a number in the fifth, so readers must handle
  // both.
  EXPECT_EQ(xiuluo[5]["rewardcanshu"], "6#10");
  EXPECT_EQ(xiuluo[4]["rewardcanshu"], 5);
}

// Checks the camp war cities with their rewards, the level formulas of MiJing, and the guild and
// escort tables.
TEST(ShopArenaCampTablesTest, CampGuildAndEscortRules) {
  auto cities = loadTableFile("CampWarCityList");
  // The column mixes types: the fifth city has text here and the second a number, and both forms
  // must survive loading.
  EXPECT_TRUE(cities[4]["previouseCity"].is_string());
  EXPECT_TRUE(cities[1]["previouseCity"].is_number());
  auto rewards = loadTableFile("CampWarCityReward");
  for (const auto& city : cities) {
    for (const auto& reward : CampCities::cityRewards(city, rewards)) {
      EXPECT_EQ(shopInt(reward, "cityName"), shopInt(city, "id"));
    }
    // Seven rewards for each of the 5 cities account for all 35 rows of CampWarCityReward. The
    // loop above alone would pass on an empty result.
    EXPECT_EQ(CampCities::cityRewards(city, rewards).size(), 7u);
    EXPECT_EQ(json::getString(city, "cityeffect").substr(0, 2), "5#");
  }
  auto mijing = loadTableFile("MiJing");
  // The first six rows are levels 1 to 6 of typeA 1. Level 3 must have zhenqim 1000 + 500 * 2 =
  // 2000, zhenqid 12000 and dizhongm "2291#3".
  for (int level = 1; level <= 6; ++level) {
    const auto& row = mijing[level - 1];
    EXPECT_EQ(shopInt(row, "typeA"), 1);
    EXPECT_EQ(shopInt(row, "level"), level);
    EXPECT_EQ(shopInt(row, "zhenqim"), 1000 + 500 * (level - 1));
    EXPECT_EQ(shopInt(row, "zhenqid"), 6 * shopInt(row, "zhenqim"));
    EXPECT_EQ(json::getString(row, "dizhongm"), "2291#" + std::to_string(level));
  }
  EXPECT_EQ(shopInt(mijing[3], "tianzhongd"), 94);
  auto ranks = loadTableFile("FactionRightList");
  // Each row is compared with the one above it, column by column: a value may stay or drop going
  // down the ranks but may not rise.
  for (std::size_t r = 1; r < ranks.size(); ++r) {
    for (int right = 1; right <= 9; ++right) {
      auto column = "right" + std::to_string(right);
      EXPECT_LE(shopInt(ranks[r], column.c_str()), shopInt(ranks[r - 1], column.c_str()))
          << "rank " << r + 1;
    }
  }
  for (const auto& row : loadTableFile("FactionInfoList")) {
    EXPECT_EQ(shopInt(row, "Tup1"), 10 * shopInt(row, "level"));
    // Comparing two conditions checks both directions: level 10 needs 0 experience, and no other
    // level may have 0.
    EXPECT_EQ(shopInt(row, "needexp") == 0, shopInt(row, "level") == 10);
  }
  for (const auto& row : loadTableFile("YunBiao")) {
    EXPECT_TRUE(row["typeCan4"].is_string());
    EXPECT_TRUE(shopInt(row, "_type") >= 1 && shopInt(row, "_type") <= 3);
  }
  EXPECT_EQ(json::getString(loadTableFile("YunBiao")[0], "typeCan4"), "7#35#21#25#1#8#17#37#22");
}

// Follows ids from the teams, escorts, shops and cities into the hero, item and monster tables
// they refer to.
TEST(ShopArenaCampTablesTest, TeamsAndGoodsNameRealHeroesAndMonsters) {
  auto tables = vxtest::shippedTables();
  // All three tables are needed for the lookups. GTEST_SKIP leaves the test at once, so nothing
  // below tries to load a table that is not there.
  if (!tables.count("HeroFoundationList") || !tables.count("MonsterList") ||
      !tables.count("ItemInfoList")) {
    GTEST_SKIP() << "the hero, monster and item tables are not shipped in this tree";
  }
  auto heroes = vxtest::keyTexts("HeroFoundationList");
  for (const char* table : {"ArenaRobot", "Arenafightinfo"}) {
    for (const auto& row : loadTableFile(table)) {
      for (const auto& [key, value] : row.items()) {
        // Team cells are recognised by their '#', which passes over numbers and plain names. The
        // type is tested first so that text is only asked of text cells.
        if (!value.is_string() || value.get<std::string>().find('#') == std::string::npos) continue;
        auto text = value.get<std::string>();
        EXPECT_TRUE(heroes.count(text.substr(0, text.find('#'))))
            << table << " " << key << " " << text;
      }
    }
  }
  for (const auto& row : loadTableFile("YunBiao")) {
    for (auto id : IdList::ids(row["typeCan4"])) EXPECT_TRUE(heroes.count(std::to_string(id)));
  }
  // The designers label hero chips as the item catalogue names them.
  std::map<std::int64_t, std::string> itemNames;
  for (const auto& item : loadTableFile("ItemInfoList")) {
    itemNames[shopInt(item, "itemid")] = json::getString(item, "name");
  }
  for (const char* table : {"ArenaShop", "CampShop"}) {
    for (const auto& row : loadTableFile(table)) {
      // The two shops keep the item id in different columns. Wrapping the literal in std::string
      // makes this compare the text, not two pointers.
      auto id =
          table == std::string("ArenaShop") ? shopInt(row, "itemid") : shopInt(row, "resourceid");
      // Only ids 1001 to 1099 have their labels compared; other goods may be labelled differently.
      // An id the catalogue lacks gives an empty name, so a labelled row with it fails.
      if (id > 1000 && id < 1100) {
        EXPECT_EQ(json::getString(row, "itemname"), itemNames[id]) << table;
      }
    }
  }
  auto monsters = vxtest::keyTexts("MonsterList");
  for (const auto& row : loadTableFile("CampWarCityList")) {
    for (auto id : IdList::ids(row["daili"])) EXPECT_TRUE(monsters.count(std::to_string(id))) << id;
  }
}

}  // namespace
