// What the bag holds, read from the store's index: the holdings per item id after every way a
// stack is written, a stack's item, count and place, a page of one item's stacks, and a store
// written before the count had a column of its own.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/db/DBTableItem.h"
#include "src/db/LocalStore.h"
#include "tests/support/TempDir.h"

using Value = engine::json::Value;
using Holding = DBTableItem::Holding;
using Place = DBTableItem::Place;

namespace {

class BagHoldingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalStore::reset();
    LocalStore::getInstance().setDirectory(dir.path() / "db");
    ASSERT_TRUE(LocalStore::getInstance().use(user));
  }
  void TearDown() override { LocalStore::reset(); }
  static Value stackEntry(int dbId, int itemId, Value count) {
    return Value{{"dbId", dbId}, {"itemId", itemId}, {"count", count}};
  }
  // A first-version store of the user in `folder` holding the item rows given as
  // "(dbid, itemid, 'record')" values, opened.
  void openFirstVersionStore(const char* folder, const std::string& rows) {
    LocalStore::reset();
    const auto file = dir.path() / folder / "user_1001.sqlite";
    std::filesystem::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string old =
        "CREATE TABLE item (dbid INTEGER PRIMARY KEY, itemid INTEGER, data TEXT NOT NULL);"
        "CREATE INDEX item_itemid ON item(itemid);"
        "INSERT INTO item VALUES " + rows + ";"
        "PRAGMA user_version = 1;";
    ASSERT_EQ(sqlite3_exec(db, old.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    LocalStore::getInstance().setDirectory(file.parent_path());
    ASSERT_TRUE(LocalStore::getInstance().use(user));
  }
  vxtest::TempDir dir;
  const Value user = 1001;
};

TEST_F(BagHoldingsTest, HoldingsFollowEveryWriteOfAStack) {
  // The login's bag: two items, one in three stacks (a text count counts as its number).
  DBTableItem::replaceBag(user, Value::array({stackEntry(5, 2240, 2), stackEntry(3, 9000, 1),
                                              stackEntry(9, 2240, "3"), stackEntry(7, 2240, 4),
                                              stackEntry(8, 2240, 0)}));
  EXPECT_EQ(DBTableItem::holdings(), (std::vector<Holding>{{2240, 3, 9}, {9000, 1, 1}}));

  struct Case {
    const char* what;
    std::function<void()> write;
    std::vector<Holding> after;
  } cases[] = {
      {"a count changed", [&] { DBTableItem::updateCount(user, Value{{"count", 10}}, 5); },
       {{2240, 3, 17}, {9000, 1, 1}}},
      {"a reply's stacks: one new, one gone",
       [&] {
         DBTableItem::applyReplyItems(user, Value::array({stackEntry(11, 9000, 6), stackEntry(7, 2240, 0)}));
       },
       {{2240, 2, 13}, {9000, 2, 7}}},
      {"a stack replaced by one of another item",
       [&] { DBTableItem::replaceStacks(user, Value::array({stackEntry(9, 9000, 1)})); },
       {{2240, 1, 10}, {9000, 3, 8}}},
      {"a count no stack can have is left out",
       [&] { DBTableItem::updateCount(user, Value{{"count", -1}}, 5); },
       {{2240, 1, 10}, {9000, 3, 8}}},
      {"a stack deleted", [&] { DBTableItem::deleteData(user, 5); }, {{9000, 3, 8}}},
  };
  for (const auto& c : cases) {
    c.write();
    EXPECT_EQ(DBTableItem::holdings(), c.after) << c.what;
  }
  EXPECT_EQ(DBTableItem::unitsByItem(), (std::map<std::int64_t, std::int64_t>{{9000, 8}}));
  EXPECT_EQ(DBTableItem::unitsOf(9000), 8);
  EXPECT_EQ(DBTableItem::unitsOf(2240), 0);
}

// The holdings are kept between reads while the store does not change: a read inside a
// transaction that is then rolled back, or of another player's database, is not kept.
TEST_F(BagHoldingsTest, HoldingsKeptBetweenReadsFollowRollbacksAndOtherPlayers) {
  DBTableItem::insertData(user, stackEntry(1, 2005, 3));
  EXPECT_EQ(DBTableItem::holdings(), (std::vector<Holding>{{2005, 1, 3}}));
  auto& store = LocalStore::getInstance();
  EXPECT_FALSE(store.transaction([&] {
    DBTableItem::insertData(user, stackEntry(2, 2005, 4));
    EXPECT_EQ(DBTableItem::holdings(), (std::vector<Holding>{{2005, 2, 7}}));
    return false;
  }));
  EXPECT_EQ(DBTableItem::holdings(), (std::vector<Holding>{{2005, 1, 3}})) << "rolled back";

  ASSERT_TRUE(store.use(2002));
  EXPECT_TRUE(DBTableItem::holdings().empty()) << "another player holds nothing";
  DBTableItem::insertData(2002, stackEntry(1, 2005, 9));
  ASSERT_TRUE(store.use(user));
  EXPECT_EQ(DBTableItem::holdings(), (std::vector<Holding>{{2005, 1, 3}}));
}

TEST_F(BagHoldingsTest, AStackIsFoundByItsIdAndAPageOfAnItemsStacksIsRead) {
  Value bag = Value::array();
  for (int i = 0; i < 12; ++i) bag.push_back(stackEntry(100 - 3 * i, i % 3 == 0 ? 1001 : 2005, 1 + i));
  DBTableItem::replaceBag(user, bag);
  // Item 1001 holds dbids 100, 91, 82, 73 (counts 1, 4, 7, 10); stored order is by dbid.
  EXPECT_EQ(DBTableItem::stackOf(91), (Place{.itemid = 1001, .count = 4}));
  EXPECT_EQ(DBTableItem::placeOf("91"), (Place{.itemid = 1001, .count = 4, .index = 2}));
  EXPECT_EQ(DBTableItem::placeOf(73), (Place{.itemid = 1001, .count = 10, .index = 0}));
  EXPECT_FALSE(DBTableItem::stackOf(92));
  EXPECT_FALSE(DBTableItem::placeOf(92));

  auto page = DBTableItem::stacksOf(1001, 1, 2);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0]["dbid"], 82);
  EXPECT_EQ(page[1]["dbid"], 91);
  EXPECT_EQ(DBTableItem::stacksOf(1001, 3, 5).size(), 1u) << "a page ends with the item's stacks";
  EXPECT_TRUE(DBTableItem::stacksOf(1001, 0, 0).empty());
  EXPECT_TRUE(DBTableItem::stacksOf(4242, 0, 5).empty());
}

// An item's best pieces: quality (the stack's, else the rank given) then power, both descending,
// then dbid; a stack that tells no power has 0.
TEST_F(BagHoldingsTest, AnItemsBestPiecesComeInTheOrderTheyAreOffered) {
  auto piece = [](int dbId, Value quality, Value power) {
    Value e{{"dbId", dbId}, {"itemId", 110011}, {"count", 1}};
    if (!quality.is_null()) e["quality"] = quality;
    if (!power.is_null()) e["power"] = power;
    return e;
  };
  DBTableItem::replaceBag(
      user, Value::array({piece(1, 2, 50), piece(2, Value(), 90), piece(3, 3, 10), piece(4, 2, 50),
                          piece(5, Value(), Value()), piece(6, 1, 500), piece(7, 2, 70),
                          stackEntry(8, 2005, 4)}));
  auto dbids = [](const std::vector<Value>& stacks) {
    std::vector<int> out;
    for (const auto& s : stacks) out.push_back(s["dbid"].get<int>());
    return out;
  };
  const struct {
    double rank;
    std::int64_t limit;
    std::vector<int> best;
  } cases[] = {
      {2, 10, {3, 2, 7, 1, 4, 5, 6}},  // rank 2: the untold ones sit among the quality-2 pieces
      {4, 10, {2, 5, 3, 7, 1, 4, 6}},  // rank 4: above every told quality
      {0, 3, {3, 7, 1}},
      {1, 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dbids(DBTableItem::bestStacksOf(110011, c.rank, c.limit)), c.best) << c.rank;
  }
  EXPECT_TRUE(DBTableItem::bestStacksOf(2004, 1, 6).empty());
}

TEST_F(BagHoldingsTest, NothingIsHeldWithNoDatabaseOpen) {
  DBTableItem::insertData(user, stackEntry(1, 2005, 3));
  LocalStore::getInstance().close();
  EXPECT_TRUE(DBTableItem::holdings().empty());
  EXPECT_EQ(DBTableItem::unitsOf(2005), 0);
  EXPECT_FALSE(DBTableItem::placeOf(1));
  EXPECT_TRUE(DBTableItem::stacksOf(2005, 0, 5).empty());
}

TEST_F(BagHoldingsTest, AStoreOfTheFirstVersionGainsTheCountColumnFromItsRecords) {
  LocalStore::reset();
  const auto file = dir.path() / "old" / "user_1001.sqlite";
  std::filesystem::create_directories(file.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const char* old = R"sql(
    CREATE TABLE item (dbid INTEGER PRIMARY KEY, itemid INTEGER, data TEXT NOT NULL);
    CREATE INDEX item_itemid ON item(itemid);
    CREATE TABLE hero (heroid INTEGER PRIMARY KEY, data TEXT NOT NULL);
    INSERT INTO item VALUES (1, 2005, '{"dbid":1,"itemid":2005,"count":3,"strengLevel":0}');
    INSERT INTO item VALUES (2, 2005, '{"dbid":2,"itemid":2005,"count":4}');
    INSERT INTO item VALUES (3, 110011, '{"dbid":3,"itemid":110011,"count":1,"strengLevel":5}');
    INSERT INTO item VALUES (6, 110011, '{"dbid":6,"itemid":110011,"count":1,"quality":4,"power":7}');
    INSERT INTO item VALUES (4, 1001, 'not a record');
    INSERT INTO hero VALUES (48, '{"heroid":48,"level":12}');
    PRAGMA user_version = 1;
  )sql";
  ASSERT_EQ(sqlite3_exec(db, old, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  LocalStore::getInstance().setDirectory(file.parent_path());
  ASSERT_TRUE(LocalStore::getInstance().use(user));
  EXPECT_EQ(DBTableItem::holdings(),
            (std::vector<Holding>{{1001, 1, 0}, {2005, 2, 7}, {110011, 2, 2}}));
  EXPECT_EQ(DBTableItem::stacksOf(110011, 0, 1).at(0)["strengLevel"], 5) << "the records are kept";
  const auto best = DBTableItem::bestStacksOf(110011, 1, 2);
  ASSERT_EQ(best.size(), 2u);
  EXPECT_EQ(best[0]["dbid"], 6) << "the quality and power columns are filled from the records";
  EXPECT_EQ(LocalStore::getInstance().queryInt("PRAGMA user_version"), 2);
  EXPECT_EQ(LocalStore::getInstance().queryInt("SELECT COUNT(*) FROM hero"), 1) << "other tables kept";

  // Written on from then on like a new store; opened again, it is not migrated twice.
  DBTableItem::insertData(user, stackEntry(5, 2005, 2));
  LocalStore::getInstance().close();
  ASSERT_TRUE(LocalStore::getInstance().use(user));
  EXPECT_EQ(DBTableItem::unitsOf(2005), 9);
}

// A first-version store from before the count bounds gets the columns a live write of each
// record would give: a count a whole number within the bound, else 0; a quality that is a number,
// else none; a power that is a number, else 0. The record's count then reads as its column.
TEST_F(BagHoldingsTest, AStoreOfTheFirstVersionGetsTheColumnsALiveWriteGives) {
  struct Case {
    const char* record;
    std::int64_t count;
    std::optional<double> quality;
    double power;
  };
  const Case cases[] = {
      {R"({"count":1e300})", 0, {}, 0},
      {R"({"count":9223372036854775807})", 0, {}, 0},
      {R"({"count":2000000000,"quality":"4","power":7.5})", 2000000000, 4, 7.5},
      {R"({"count":2000000001})", 0, {}, 0},
      {R"({"count":-5})", 0, {}, 0},
      {R"({"count":2.5})", 0, {}, 0},
      {R"({"count":"9e18"})", 0, {}, 0},
      {R"({"count":"12abc"})", 0, {}, 0},
      {R"({"count":"12"})", 12, {}, 0},
      {R"({"count":true})", 0, {}, 0},  // no count, as the one bounded reader reads it everywhere
      {R"({"count":3,"count":5})", 5, {}, 0},  // the later key, as every reader of the record
      {R"({"count":2,"quality":"best","power":"x"})", 2, {}, 0},
      {R"({"count":2,"quality":[4],"power":{"a":1}})", 2, {}, 0},
      {R"({"count":2,"quality":5,"power":"80"})", 2, 5, 80},
  };
  std::string rows;
  int dbid = 0;
  for (const auto& c : cases) {
    rows += std::string(rows.empty() ? "" : ",") + "(" + std::to_string(++dbid) + ", 2240, '" +
            c.record + "')";
  }
  openFirstVersionStore("odd", rows);
  auto& store = LocalStore::getInstance();
  dbid = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    ++dbid;
    auto row = store.queryInts("SELECT count, quality IS NULL, power * 10 FROM item WHERE dbid = ?",
                               {std::int64_t{dbid}});
    ASSERT_TRUE(row && row->size() == 1);
    EXPECT_EQ((*row)[0][0], c.count);
    EXPECT_EQ((*row)[0][1], c.quality ? 0 : 1);
    EXPECT_EQ((*row)[0][2], static_cast<std::int64_t>(c.power * 10));
    if (c.quality) {
      EXPECT_EQ(store.queryInt("SELECT quality FROM item WHERE dbid = ?", {std::int64_t{dbid}}),
                static_cast<std::int64_t>(*c.quality));
    }
    const Value record = DBTableItem::getData(user, Value{{"dbid", dbid}});
    EXPECT_EQ(record["count"], c.count) << "the record says what the column says";
  }
  std::int64_t units = 0;
  for (const auto& c : cases) units += c.count;
  EXPECT_EQ(DBTableItem::unitsOf(2240), units);
  EXPECT_EQ(DBTableItem::holdings(),
            (std::vector<Holding>{{2240, static_cast<std::int64_t>(std::size(cases)), units}}));
}

// Two red-point stacks and two stacks of one item at the largest count a first-version record can
// say: each counts 0, and the item stays in the bag.
TEST_F(BagHoldingsTest, HugeCountsOfAFirstVersionStoreLeaveTheItemsInTheBag) {
  openFirstVersionStore("huge",
                        R"((1, 2005, '{"dbid":1,"itemid":2005,"count":1e300}'),)"
                        R"((2, 2006, '{"dbid":2,"itemid":2006,"count":1e300}'),)"
                        R"((3, 2240, '{"dbid":3,"itemid":2240,"count":9223372036854775807}'),)"
                        R"((4, 2240, '{"dbid":4,"itemid":2240,"count":9223372036854775807}'),)"
                        R"((5, 2240, '{"dbid":5,"itemid":2240,"count":6}'))");
  EXPECT_EQ(DBTableItem::holdings(),
            (std::vector<Holding>{{2005, 1, 0}, {2006, 1, 0}, {2240, 3, 6}}));
  EXPECT_EQ(DBTableItem::unitsOf(2240), 6);
}

// The upgrade visits every stack, whatever its id: the ends of the id range and more stacks than
// one page of the upgrade reads.
TEST_F(BagHoldingsTest, AFirstVersionStoreGainsTheColumnsOfEveryStack) {
  constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
  std::vector<std::int64_t> ids = {kLowest, kLowest + 1, -1, 0, kHighest};
  for (std::int64_t id = 1; id <= 600; ++id) ids.push_back(id);
  std::string rows;
  for (std::int64_t id : ids) {
    rows += std::string(rows.empty() ? "" : ",") + "(" + std::to_string(id) + ", 2240, '" +
            (id == kLowest + 1 ? R"({"count":1e19})" : R"({"count":5})") + "')";
  }
  openFirstVersionStore("ends", rows);
  for (std::int64_t id : {kLowest, kLowest + 1, std::int64_t{-1}, std::int64_t{0}, kHighest,
                          std::int64_t{256}, std::int64_t{600}}) {
    SCOPED_TRACE(id);
    const std::int64_t count = id == kLowest + 1 ? 0 : 5;
    auto& store = LocalStore::getInstance();
    EXPECT_EQ(store.queryInt("SELECT count FROM item WHERE dbid = ?", {id}), count);
    const auto records = store.queryRecords("SELECT data FROM item WHERE dbid = ?", {id});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["count"], count) << "the record says what the column says";
  }
  EXPECT_EQ(DBTableItem::unitsOf(2240), 5 * static_cast<std::int64_t>(ids.size() - 1));
}

// A sum over columns past any bound (a store written by anything else) saturates; it never fails
// and takes the item out of the bag.
TEST_F(BagHoldingsTest, SumsOfTheStoredCountsCannotOverflow) {
  for (int dbId : {1, 2}) DBTableItem::insertData(user, stackEntry(dbId, 2240, 5));
  ASSERT_TRUE(LocalStore::getInstance().exec(
      "UPDATE item SET count = 9223372036854775807 WHERE itemid = 2240"));
  EXPECT_EQ(DBTableItem::unitsOf(2240), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(DBTableItem::holdings(),
            (std::vector<Holding>{{2240, 2, std::numeric_limits<std::int64_t>::max()}}));
}

// A query that fails after some rows is a failure, not a shorter answer.
TEST_F(BagHoldingsTest, AFailingQueryIsNoShorterAnswer) {
  auto& store = LocalStore::getInstance();
  const auto fine = store.queryInts("SELECT abs(x) FROM (SELECT 1 AS x UNION ALL SELECT -2)");
  ASSERT_TRUE(fine);
  EXPECT_EQ(*fine, (std::vector<std::vector<std::int64_t>>{{1}, {2}}));
  EXPECT_FALSE(store.queryInts(
      "SELECT abs(x) FROM (SELECT 1 AS x UNION ALL SELECT -9223372036854775807 - 1)"));
  EXPECT_FALSE(store.queryInts("SELECT nothing FROM nowhere"));
  EXPECT_FALSE(store.queryInt("SELECT abs(-9223372036854775807 - 1)"));
}

}  // namespace
