/*
 * Checks the store that holds the game's static tables: loading them from JSON files, finding rows
 * by condition or by primary key, and replacing a table at run time. Condition lookups read the
 * current rows, while keyed lookups read a separate map that changes only when it is rebuilt, and
 * several tests turn on that difference. Others cover values decoded from rows, lookups made
 * before an awaited load, and bad files. The store is global, so each test ends by resetting it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Value;

// A directory of small table files, loaded into a fresh store.
class GameDataTest : public ::testing::Test {
 protected:
  // The directory carries the running test's name, so tests of this fixture do not share files.
  // Removing it first clears what an interrupted run may have left behind, since a stray table
  // file would be loaded along with these.
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("gamedata_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Columns mix 12.0, 2.0 and "2" on purpose: a lookup has to match a number with its text form
    // in either direction.
    write("StageInfoList", R"([
      {"instancingid": 1.0, "chapterid": 1.0, "name": "a"},
      {"instancingid": 12.0, "chapterid": "2", "name": "b"},
      {"instancingid": 13.0, "chapterid": 2.0, "name": "c"}])");
    write("HeroStarupList", R"([
      {"id": 1.0, "starcount2": 80.0},
      {"id": 2.0, "starcount2": "80"},
      {"id": 3.0, "starcount2": 90.0}])");
    write("SevenDayTask", R"([
      {"id": 1.0, "day": 3.0, "tagpart": 1.0},
      {"id": 2.0, "day": 3.0, "tagpart": 2.0},
      {"id": 3.0, "day": 4.0, "tagpart": 2.0},
      {"id": 4.0, "day": "3", "tagpart": "2"}])");
    write("ItemEquipUp", R"([{"itemlevel": 1.0, "gold": 10}, {"itemlevel": 2.0, "gold": 20}])");
    // The cell angerrecover appears twice in this one row, to settle which of the two values
    // survives loading.
    write("HeroFoundationList",
          R"([{"heroid": 1.0, "angerrecover": 5.0, "name": "x", "angerrecover": 7.0}])");
    write("Tips", R"([{"key": "hello", "reward1type": 1, "reward2type": 2, "reward3type": null,
                       "reward4type": 4}])");
    write("MonsterList", R"([{"monsterid": 101.0, "hp": 100.0}])");
    store().firstInit(dir_.string());
  }
  // Resetting the store keeps these small tables from reaching the next test, which uses the same
  // global object.
  void TearDown() override {
    GameData::reset();
    fs::remove_all(dir_);
  }

  // The temporary stream closes at the end of the statement, so the whole text is on disk before a
  // following load reads it.
  void write(const std::string& table, const std::string& text) {
    std::ofstream(dir_ / (table + ".json")) << text;
  }
  GameData& store() { return gameData(); }

  fs::path dir_;
};

// A condition matches by numeric value when both sides read as numbers, so 12, 12.0 and "12" find
// the same row and "80.0" finds both 80.0 and "80". With several columns in the condition a row
// must match all of them: day 3 and tagpart 2 leave rows 2 and 4, where row 4 holds both as text.
TEST_F(GameDataTest, NumberAndItsTextMatchEachOther) {
  struct Case {
    const char* table;
    Value condition;
    std::vector<int> ids;  // the first cells of the matching rows
  };
  const Case cases[] = {
      {"StageInfoList", {{"instancingid", "12"}}, {12}},
      {"StageInfoList", {{"instancingid", 12}}, {12}},
      {"StageInfoList", {{"instancingid", 12.0}}, {12}},
      {"StageInfoList", {{"chapterid", 2}}, {12, 13}},
      {"StageInfoList", {{"chapterid", "2"}}, {12, 13}},
      {"StageInfoList", {{"name", "b"}}, {12}},
      {"HeroStarupList", {{"starcount2", 80}}, {1, 2}},
      {"HeroStarupList", {{"starcount2", "80.0"}}, {1, 2}},
      {"SevenDayTask", {{"day", 3}, {"tagpart", 2}}, {2, 4}},
  };
  for (const auto& c : cases) {
    Value got = store().getDataFromCSV(c.table, c.condition);
    std::vector<int> ids;
    // Several matches arrive as an array of rows, but a single match is the row object itself, so
    // the ids are collected in two ways. An empty object adds none. Taking the first cell as the
    // id relies on rows keeping the column order of the file.
    if (got.is_array()) {
      for (const auto& row : got) ids.push_back(row.begin()->get<int>());
    } else if (!got.empty()) {
      ids.push_back(got.begin()->get<int>());
    }
    EXPECT_EQ(ids, c.ids) << c.table << " " << c.condition.dump();
  }
}

// Callers have to tell three shapes apart: an array for the whole table or for several matches, a
// bare object for exactly one match, and an empty object for none. An unknown column or table
// counts as no match.
TEST_F(GameDataTest, ResultShapeFollowsTheNumberOfMatches) {
  Value whole = store().getDataFromCSV("StageInfoList");
  ASSERT_TRUE(whole.is_array());
  EXPECT_EQ(whole.size(), 3u);
  EXPECT_EQ(whole[2]["name"], "c");

  Value one = store().getDataFromCSV("StageInfoList", {{"instancingid", 1}});
  EXPECT_TRUE(one.is_object());
  EXPECT_EQ(one["name"], "a");

  Value many = store().getDataFromCSV("StageInfoList", {{"chapterid", 2}});
  EXPECT_TRUE(many.is_array());

  for (Value none : {store().getDataFromCSV("StageInfoList", {{"instancingid", 99}}),
                     store().getDataFromCSV("StageInfoList", {{"nosuchcolumn", 1}}),
                     store().getDataFromCSV("NoSuchTable"),
                     store().getDataFromCSV("NoSuchTable", {{"id", 1}})}) {
    EXPECT_TRUE(none.is_object());
    EXPECT_TRUE(none.empty());
    // Reading a member of the empty result is allowed and gives an empty value, so a caller may
    // read a cell without first checking that a row was found.
    EXPECT_TRUE(engine::json::isEmpty(engine::json::member(none, "name")));
  }
}

TEST_F(GameDataTest, CellsKeepTheirWrittenValue) {
  Value hero = store().getDataFromCSV("HeroFoundationList", {{"heroid", 1}});
  EXPECT_EQ(hero["angerrecover"], 7.0);  // written twice: the last one counts
  // Column order follows the file, not the alphabet, where angerrecover would come first.
  EXPECT_EQ(hero.begin().key(), "heroid");
  // The repeated column is held once, which leaves heroid, angerrecover and name.
  EXPECT_EQ(hero.size(), 3u);

  Value tips = store().getDataFromCSV("Tips", {{"key", "hello"}});
  EXPECT_FALSE(tips.contains("reward3type"));  // a null cell is an empty cell
  EXPECT_EQ(tips["reward4type"], 4);
  // A number written without a fraction stays an integer after loading.
  EXPECT_TRUE(tips["reward4type"].is_number_integer());
  EXPECT_EQ(
      engine::json::getNumber(store().getDataFromCSV("HeroStarupList", {{"id", 2}}), "starcount2"),
      80);
}

// Changing a returned list, row or keyed map must not reach the store. The test edits, adds and
// erases in all three, then reads the tables again and expects the loaded contents.
TEST_F(GameDataTest, ResultsAreTheCallersOwnCopies) {
  Value list = store().getDataFromCSV("StageInfoList");
  list[0]["state"] = 1;
  list.erase(list.begin());
  Value row = store().getDataFromCSV("StageInfoList", {{"instancingid", 12}});
  row["name"] = "changed";
  Value keyed = store().getDataFromCSVWithPrimaryKey("ItemEquipUp");
  keyed["1"]["gold"] = 0;
  keyed.erase("2");

  Value again = store().getDataFromCSV("StageInfoList");
  ASSERT_EQ(again.size(), 3u);
  EXPECT_FALSE(again[0].contains("state"));
  EXPECT_EQ(again[1]["name"], "b");
  Value keyedAgain = store().getDataFromCSVWithPrimaryKey("ItemEquipUp");
  EXPECT_EQ(keyedAgain["1"]["gold"], 10);
  EXPECT_TRUE(keyedAgain.contains("2"));
}

// The file writes the key as 2.0, but the map names it "2", so callers look up whole-number text.
// Text keys such as "hello" are used as they stand.
TEST_F(GameDataTest, KeyedMapUsesWholeNumberKeyTexts) {
  Value keyed = store().getDataFromCSVWithPrimaryKey("ItemEquipUp");
  ASSERT_TRUE(keyed.is_object());
  EXPECT_EQ(keyed.size(), 2u);
  EXPECT_TRUE(keyed.contains("2"));
  EXPECT_FALSE(keyed.contains("2.0"));
  EXPECT_EQ(keyed["2"]["gold"], 20);
  EXPECT_EQ(keyed.begin().key(), "1");  // file order

  EXPECT_EQ(store().getRowByPrimaryKey("ItemEquipUp", "2")["gold"], 20);
  EXPECT_TRUE(store().getRowByPrimaryKey("ItemEquipUp", "3").empty());
  EXPECT_TRUE(store().getRowByPrimaryKey("NoSuchTable", "1").empty());
  EXPECT_EQ(store().getRowByPrimaryKey("Tips", "hello")["reward1type"], 1);
  EXPECT_TRUE(store().getDataFromCSVWithPrimaryKey("NoSuchTable").empty());

  // A single cell reads as the row holds it; null for what the row lacks.
  struct Cell {
    std::string table, key, column;
    Value want;
  } cells[] = {
      {"ItemEquipUp", "2", "gold", 20},
      {"HeroFoundationList", "1", "angerrecover", 7.0},
      {"HeroFoundationList", "1", "name", "x"},
      {"Tips", "hello", "reward3type", nullptr},  // an empty cell
      {"Tips", "hello", "nosuchcolumn", nullptr},
      {"ItemEquipUp", "3", "gold", nullptr},
      {"NoSuchTable", "1", "gold", nullptr},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(c.table + " " + c.key + " " + c.column);
    Value cell = store().getCellByPrimaryKey(c.table, c.key, c.column);
    EXPECT_EQ(cell, c.want);
    // The single-cell lookup has to agree with taking the whole row and reading the column from
    // it, for missing rows and tables as well.
    EXPECT_EQ(cell, engine::json::member(store().getRowByPrimaryKey(c.table, c.key), c.column));
    // Comparing types too makes sure that a number keeps its integer or floating kind and that an
    // absent cell is really null.
    EXPECT_EQ(cell.type(), c.want.type());
  }
}

TEST_F(GameDataTest, ReplacedTableReachesKeyedLookupsAfterTheRebuild) {
  Value replacement = Value::array({{{"monsterid", 101.0}, {"hp", 5.0}}, {{"monsterid", 102.0}}});
  // From here the two kinds of lookup disagree. Conditions and rowCount see the new rows at once,
  // while the keyed map still holds 100.0 for 101 and knows nothing of 102.
  store().setTable("MonsterList", replacement);

  EXPECT_EQ(store().getDataFromCSV("MonsterList", {{"monsterid", 101}})["hp"], 5.0);
  EXPECT_EQ(store().rowCount("MonsterList"), 2u);
  // The keyed map still answers from the rows it was built from.
  EXPECT_EQ(store().getRowByPrimaryKey("MonsterList", "101")["hp"], 100.0);
  EXPECT_TRUE(store().getRowByPrimaryKey("MonsterList", "102").empty());

  EXPECT_EQ(store().getCellByPrimaryKey("MonsterList", "101", "hp"), 100.0);

  // The rebuild takes in the replaced rows, so keyed lookups now give 5.0 and find 102. Code that
  // replaces a table must call this before it reads the table by key.
  store().analyseDataByPrimaryKey();
  EXPECT_EQ(store().getRowByPrimaryKey("MonsterList", "101")["hp"], 5.0);
  EXPECT_EQ(store().getCellByPrimaryKey("MonsterList", "101", "hp"), 5.0);
  EXPECT_FALSE(store().getRowByPrimaryKey("MonsterList", "102").empty());
  EXPECT_EQ(store().getDataFromCSVWithPrimaryKey("MonsterList").size(), 2u);
}

// A failed replacement returns false, prints a message and leaves the old rows in place. An absent
// file, a cut-off one and one nested too deeply are tried in turn, and only then a good one.
TEST_F(GameDataTest, ReplacementFromAFileKeepsTheTableWhenTheFileIsBad) {
  write("replacement", R"([{"monsterid": 101.0, "hp": 7.0}])");
  write("broken", R"([{"monsterid": )");
  // A cell nested deeper than any outside JSON may be.
  write("deep",
        R"([{"monsterid": 101.0, "hp": )" + std::string(1000, '[') + std::string(1000, ']') + "}]");
  // Capturing the output keeps the expected error messages out of the test log and lets the test
  // check that something was printed.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(store().setTableFromFile("MonsterList", (dir_ / "absent.json").string()));
  EXPECT_FALSE(store().setTableFromFile("MonsterList", (dir_ / "broken.json").string()));
  EXPECT_FALSE(store().setTableFromFile("MonsterList", (dir_ / "deep.json").string()));
  EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
  EXPECT_EQ(store().getDataFromCSV("MonsterList", {{"monsterid", 101}})["hp"], 100.0);

  EXPECT_TRUE(store().setTableFromFile("MonsterList", (dir_ / "replacement.json").string()));
  // Loading from a file does not refresh the keyed map either, so the rebuild is needed before 7.0
  // shows up by key.
  store().analyseDataByPrimaryKey();
  EXPECT_EQ(store().getRowByPrimaryKey("MonsterList", "101")["hp"], 7.0);
}

// What a reader decodes from rows holds while the tables stand, and is decoded again after
// every change a lookup could see.
TEST_F(GameDataTest, DecodedRowsAreDecodedAgainAfterEveryChangeOfTheTables) {
  DecodedRows<long long, double> decoded;
  int decodings = 0;
  // Reads hp through the cache and counts how often the decoder really runs. A row or cell that is
  // absent decodes to -1.
  auto hpOf = [&](long long id) {
    return decoded.get(id, [&](long long key) {
      ++decodings;
      Value hp = store().getCellByPrimaryKey("MonsterList", std::to_string(key), "hp");
      return engine::json::toNumber(hp).value_or(-1);
    });
  };
  EXPECT_EQ(hpOf(101), 100.0);
  EXPECT_EQ(hpOf(101), 100.0);
  EXPECT_EQ(hpOf(102), -1);
  // Three reads cost two decodings, one for each id. The -1 for the absent row 102 counts as a
  // decoded value like any other.
  EXPECT_EQ(decodings, 2);

  write("replacement", R"([{"monsterid": 101.0, "hp": 7.0}])");
  // The changes run in order, each starting from the state the last one left. The file sets hp to
  // 7.0, but keyed reads stay at 5.0 until the next rebuild; firstInit then reloads 100.0 from the
  // directory, and after reset there is no table, which gives -1.
  struct Change {
    std::string what;
    std::function<void()> make;
    double want;
  } changes[] = {
      // The keyed map still answers from its old rows until it is rebuilt.
      {"setTable",
       [&] { store().setTable("MonsterList", Value::array({{{"monsterid", 101.0}, {"hp", 5.0}}})); },
       100.0},
      {"analyseDataByPrimaryKey", [&] { store().analyseDataByPrimaryKey(); }, 5.0},
      {"setTableFromFile",
       [&] { store().setTableFromFile("MonsterList", (dir_ / "replacement.json").string()); },
       5.0},
      {"analyseDataByPrimaryKey", [&] { store().analyseDataByPrimaryKey(); }, 7.0},
      {"firstInit", [&] { store().firstInit(dir_.string()); }, 100.0},
      {"reset", [&] { GameData::reset(); }, -1},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    const int before = decodings;
    c.make();
    EXPECT_EQ(hpOf(101), c.want);
    EXPECT_EQ(hpOf(101), c.want);
    // One more decoding per change, no matter how many reads follow: the first read after it
    // decodes again and the second is answered from the cache. This holds even when the value
    // itself is the same as before, as after the first setTable.
    EXPECT_EQ(decodings, before + 1);
  }
}

// While the store waits for the start-up's load, every lookup answers nothing and reports the
// table it was asked for; a load, a table set and a reset each end the wait.
TEST_F(GameDataTest, LookupsBeforeTheAwaitedLoadAreReportedAndAnswerNothing) {
  std::vector<std::string> reported;
  // The call hands back the handler that was set before, which is kept so that it can be restored
  // at the end.
  auto previous = GameData::setReadBeforeLoadHandler(
      [&](std::string_view table) { reported.emplace_back(table); });
  // Each kind of lookup asks for a different table, so the reported name shows which call it came
  // from.
  struct Lookup {
    const char* table;
    std::function<bool()> answersNothing;
  } lookups[] = {
      {"StageInfoList", [&] { return store().getDataFromCSV("StageInfoList").empty(); }},
      {"SevenDayTask",
       [&] {
         return store().getDataFromCSV("SevenDayTask", Value{{"day", 3}}).empty();
       }},
      {"HeroStarupList",
       [&] { return store().getDataFromCSVWithPrimaryKey("HeroStarupList").empty(); }},
      {"ItemEquipUp", [&] { return store().getRowByPrimaryKey("ItemEquipUp", "1").empty(); }},
      {"MonsterList",
       [&] { return store().getCellByPrimaryKey("MonsterList", "101", "hp").is_null(); }},
      {"Tips", [&] { return store().rowCount("Tips") == 0; }},
  };
  // SetUp has already loaded these tables, so the empty answers below come from the wait and not
  // from missing data.
  store().awaitLoad();
  for (const auto& l : lookups) {
    SCOPED_TRACE(l.table);
    reported.clear();
    EXPECT_TRUE(l.answersNothing());
    // Exactly one report per lookup, since the list is cleared before each of them.
    EXPECT_EQ(reported, std::vector<std::string>{l.table});
  }
  struct End {
    const char* what;
    std::function<void()> make;
  } ends[] = {
      {"firstInit", [&] { store().firstInit(dir_.string()); }},
      {"setTable", [&] { store().setTable("Tips", Value::array()); }},
      {"reset", [&] { GameData::reset(); }},
  };
  for (const auto& e : ends) {
    SCOPED_TRACE(e.what);
    // Every round loads and starts waiting afresh, because the round before has ended the wait and
    // may have changed the tables.
    store().firstInit(dir_.string());
    store().awaitLoad();
    e.make();
    // Cleared after the change, so that only a report from the following lookup could fail the
    // check.
    reported.clear();
    store().getDataFromCSV("StageInfoList");
    EXPECT_TRUE(reported.empty());
  }
  // The handler set above refers to the local list of names, so it must not outlive this test.
  GameData::setReadBeforeLoadHandler(std::move(previous));
}

// Three ways to be malformed: text that breaks off, an object where a list is expected, and a list
// with an element that is not a row. Each gives an empty table, with the file named in the output,
// and the other tables still load.
TEST_F(GameDataTest, AbsentAndMalformedFilesLoadAsEmptyTables) {
  write("ItemInfoList", R"([{"itemid": 1001.0,)");
  write("VipInfoList", R"({"id": 1})");
  write("FirstTime", R"([{"id": 1}, 7])");
  write("Extra", R"([{"id": 1.0}])");
  testing::internal::CaptureStdout();
  store().firstInit(dir_.string());
  std::string out = testing::internal::GetCapturedStdout();

  for (const char* bad : {"ItemInfoList", "VipInfoList", "FirstTime"}) {
    EXPECT_NE(out.find(std::string(bad) + ".json"), std::string::npos) << bad;
    EXPECT_TRUE(store().hasTable(bad));
    Value rows = store().getDataFromCSV(bad);
    EXPECT_TRUE(rows.is_array() && rows.empty()) << bad;
  }
  EXPECT_EQ(store().malformedTables().size(), 3u);
  // A known table without a file is an empty list; an unknown one is no table at all.
  Value absent = store().getDataFromCSV("recharge");
  EXPECT_TRUE(absent.is_array() && absent.empty());
  EXPECT_FALSE(store().hasTable("NoSuchTable"));
  EXPECT_EQ(store().rowCount("Extra"), 1u);
  // The seven files from SetUp and Extra make eight; the three malformed ones are not counted.
  EXPECT_EQ(store().loadedFileCount(), 8u);
  EXPECT_EQ(store().rowCount("StageInfoList"), 3u);
}

// Without an argument firstInit reads the staticdata directory under the resource root, which is
// pointed at a temporary directory here. Both the file utilities and the store are reset
// afterwards, so later tests do not look into a directory that is gone.
TEST(GameDataShipped, LoadsFromTheResourceRoot) {
  vxtest::TempDir root;
  root.write("staticdata/logintips.json", R"([{"id": 1.0, "tips": "t"}])");
  ASSERT_TRUE(engine::FileUtils::getInstance().setResourceRoot(root.path()));
  gameData().firstInit();
  EXPECT_EQ(gameData().rowCount("logintips"), 1u);
  engine::FileUtils::reset();
  GameData::reset();
}

TEST(GameDataShipped, LoadsTheShippedTables) {
  gameData().firstInit();
  EXPECT_TRUE(gameData().malformedTables().empty());
  EXPECT_EQ(gameData().rowCount("logintips"), 25u);
  Value tip = gameData().getRowByPrimaryKey("logintips", "25");
  EXPECT_FALSE(engine::json::getString(tip, "tips").empty());
  GameData::reset();
  // After a reset even a table that had been loaded is unknown again.
  EXPECT_FALSE(gameData().hasTable("logintips"));
}

}  // namespace
