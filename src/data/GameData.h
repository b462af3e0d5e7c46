// gameData: the read-only store of the static game tables. Loads every table file of
// res/staticdata once at start-up and answers lookups by table name; every result is the
// caller's own copy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/JsonValue.h"

// A lookup result: a list of rows, one row (an object of cells), or an empty object.
using StaticTable = engine::json::Value;

class GameData {
 public:
  static GameData& getInstance();
  // Drops every table (a fresh process state for tests).
  static void reset();

  // Loads every table file of <resource root>/staticdata and builds the keyed maps.
  void firstInit();
  // Same, from the given directory of table files.
  void firstInit(const std::string& staticDataDir);

  // No condition: the whole table as a list. With a condition (an object of column -> value,
  // all must match; a number and its text match each other): an empty object for no match,
  // the row itself for one match, a list for several. Unknown table: an empty object.
  StaticTable getDataFromCSV(std::string_view table) const;
  StaticTable getDataFromCSV(std::string_view table, const engine::json::Value& condition) const;

  // The keyed map of a table: key text of each row's first cell -> row ("2", never "2.0").
  StaticTable getDataFromCSVWithPrimaryKey(std::string_view table) const;
  // One row of the keyed map; an empty object when the key is absent.
  StaticTable getRowByPrimaryKey(std::string_view table, std::string_view keyText) const;
  // One cell of that row, as the row would hold it; null when the row, or a value in the
  // column, is absent. For a reader of one value, without the whole row made.
  engine::json::Value getCellByPrimaryKey(std::string_view table, std::string_view keyText,
                                          std::string_view column) const;

  // A number that changes whenever what a lookup answers may change (every load, reset, table
  // replacement and rebuild of the keyed maps), so that readers may keep rows they decoded.
  static std::uint64_t generation() { return generation_; }

  // Rebuilds every keyed map from the tables as they now stand.
  void analyseDataByPrimaryKey();
  // Replaces a table's rows (seen by keyed lookups once analyseDataByPrimaryKey has run).
  void setTable(std::string_view table, const engine::json::Value& rows);
  // Replaces a table's rows with those of a table file (the developer test battle's own
  // MonsterList); false, with the loaded table kept, when the file is absent or malformed.
  bool setTableFromFile(std::string_view table, const std::string& file);

  // Marks the store as waiting for the start-up's load (the start-up does, before anything
  // else). Until the next load (firstInit), table set or reset, every row lookup is a read
  // before the load: it answers as for an unknown table and is reported to the read-order
  // handler, whose default prints the table; tests make it fail the test.
  void awaitLoad();
  using ReadBeforeLoadHandler = std::function<void(std::string_view table)>;
  // Installs the handler; gives the one it replaces.
  static ReadBeforeLoadHandler setReadBeforeLoadHandler(ReadBeforeLoadHandler handler);

  // A table is held when its file loaded or its name is one the client knows (an absent file
  // of a known table is an empty table).
  bool hasTable(std::string_view table) const;
  // How many tables are held, and how many of them came from a file that parsed.
  std::size_t tableCount() const;
  std::size_t loadedFileCount() const;
  std::size_t rowCount(std::string_view table) const;
  // Names of the table files that failed to parse at the last firstInit.
  const std::vector<std::string>& malformedTables() const;

  // The player's records in the local store: table "item" (item stacks) or
  // DB_TABLE_NAME_ARTIFACT (war spirits), filtered by an optional condition {column = value}.
  // No condition: a list; a condition: an empty record, the record itself, or a list.
  StaticTable getDataFromDynamicDB(const engine::json::Value& userId, std::string_view table,
                                   const engine::json::Value& condition = {}) const;
  // Stores server records for the logged-in player: kind 1 heroes (reply form), kind 2 item
  // stacks (reply form, count 0 removes); a record with the same id is replaced.
  bool saveDataToDB(const engine::json::Value& records, int kind);

  ~GameData();

 private:
  GameData();
  static inline std::uint64_t generation_ = 0;
  // True while the store waits for its load (the read is reported); the lookup then answers
  // nothing.
  bool readBeforeLoad(std::string_view table) const;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Values a reader decodes from table rows, kept by key while the tables stand: the first lookup
// after any change of what a lookup may answer (GameData::generation) drops them all.
template <typename Key, typename T>
class DecodedRows {
 public:
  // The value of `key`, from decode(key) when none is kept for the tables as they stand. The
  // reference holds until the next lookup of this cache.
  template <typename Decode>
  const T& get(const Key& key, Decode&& decode) {
    if (generation_ != GameData::generation()) {
      values_.clear();
      generation_ = GameData::generation();
    }
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(key, std::forward<Decode>(decode)(key)).first;
    return it->second;
  }

 private:
  std::uint64_t generation_ = GameData::generation();
  std::unordered_map<Key, T> values_;
};

// The process-wide table store, as the game calls it.
inline GameData& gameData() {
  return GameData::getInstance();
}
