/*
 * Keeps the player's item stacks as JSON records in the item table, with count, quality and power
 * repeated in columns so that summing and sorting run in SQL. Reply lists enter through
 * applyReplyItems, replaceBag or replaceStacks, which open one transaction and hand each entry to
 * updateCount, insertData or deleteData; storedForm gives a new record its field names and number
 * types. Methods given a user id switch the store to that player first, while the others answer
 * from the database already open and come back empty or 0 when there is none.
 */
#include "src/db/DBTableItem.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/db/LocalStore.h"
#include "src/db/StoredFields.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// Takes 0 as a number or as text. A count that gives no number is not zero, so callers must deal
// with a missing one themselves.
bool isZeroCount(const Value& entry) {
  auto n = json::toNumber(json::member(entry, "count"));
  return n && *n == 0;
}

// False (and a printed line) for an entry whose count is set but no count a stack can have.
bool countFits(const Value& entry) {
  if (StackColumns::of(entry).count) return true;
  std::printf("local store: stack %s has the count %.40s no stack can have; left out\n",
              json::toText(either(entry, "dbid", "dbId")).c_str(),
              json::member(entry, "count").dump().c_str());
  return false;
}

}  // namespace

Value DBTableItem::storedForm(const Value& entry) {
  Value out = Value::object();
  out["dbid"] = LocalStore::numberValue(either(entry, "dbid", "dbId"));
  out["itemid"] = LocalStore::numberValue(either(entry, "itemid", "itemId"));
  out["count"] = LocalStore::numberValue(json::member(entry, "count"));
  // An equipment stack's quality and power, when the entry tells them.
  const auto columns = StackColumns::of(entry);
  // An unknown quality is left out instead of stored as 0, because bestStacksOf ranks a stack
  // without one by the catalogue's rank.
  if (columns.quality) out["quality"] = LocalStore::numberValue(*columns.quality);
  if (!json::isEmpty(json::member(entry, "power"))) {
    out["power"] = LocalStore::numberValue(columns.power);
  }
  copyEnhancement(entry, out);
  return out;
}

Value DBTableItem::getData(const Value& userId) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return Value::array();
  auto stacks = store.queryRecords("SELECT data FROM item ORDER BY rowid");
  // The item row's fields, looked up once per item id (a bag holds many stacks of few items).
  std::unordered_map<std::string, Value> joined;
  for (auto& stack : stacks) {
    const std::string itemid = json::getString(stack, "itemid");
    auto found = joined.find(itemid);
    if (found == joined.end()) {
      Value row = gameData().getRowByPrimaryKey("ItemInfoList", itemid);
      found = joined.emplace(itemid, Value{{"name", json::member(row, "name")},
                                           {"item_type", json::member(row, "type")},
                                           {"quality", json::member(row, "rank")},
                                           {"effecttype", json::member(row, "effecttype")}})
                  .first;
    }
    // The row's fields win over the stack's own, so the quality returned here is the item's rank,
    // not the one stored with the piece. The stored record is not changed.
    for (auto it = found->second.begin(); it != found->second.end(); ++it) stack[it.key()] = it.value();
  }
  return LocalStore::asList(std::move(stacks));
}

Value DBTableItem::getData(const Value& userId, const Value& condition) {
  if (!condition.is_object() || condition.empty()) return getData(userId);
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return Value::object();
  // "WHERE 1" lets every key simply append its own AND: {itemid = 5} gives "WHERE 1 AND itemid =
  // ?" with 5 bound. Only the two fixed column names reach the SQL text; the values go in as
  // binds, in the same order as their placeholders.
  std::string sql = "SELECT data FROM item WHERE 1";
  std::vector<LocalStore::Bind> binds;
  for (auto it = condition.begin(); it != condition.end(); ++it) {
    if (it.key() == "itemid") {
      sql += " AND itemid = ?";
    } else if (it.key() == "dbid") {
      sql += " AND dbid = ?";
    } else {
      std::printf("local store: items cannot be looked up by %s\n", it.key().c_str());
      return Value::object();
    }
    binds.push_back(LocalStore::bindOf(it.value()));
  }
  return LocalStore::shapeMatches(store.queryRecords(sql + " ORDER BY rowid", binds));
}

double DBTableItem::ownedCount(const Value& userId, const Value& itemId) {
  Value found = getData(userId, Value{{"itemid", itemId}});
  // The lookup gives an empty record, a single record or a list; all three become a list here.
  // Stacks of 30 and 12 then sum to 42.
  if (!found.is_array()) found = found.empty() ? Value::array() : Value::array({found});
  double sum = 0;
  for (const auto& stack : found) sum += engine::json::getNumber(stack, "count");
  return sum;
}

Value DBTableItem::getDataByID() {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty()) return Value::array();
  // These are the records as stored, without the item row's fields that getData joins on.
  return LocalStore::asList(store.queryRecords("SELECT data FROM item ORDER BY rowid"));
}

std::vector<DBTableItem::Holding> DBTableItem::holdings() {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty()) return {};
  // Kept until the store changes: screens and red points ask for them on every refresh.
  static LocalStore::Stamp readAt;
  static std::vector<Holding> read;
  // The stamp combines the opening count, the rollback count and SQLite's change counter. The
  // change counter alone would not do, since it starts again with each connection and two players'
  // databases could show the same number.
  if (const auto now = store.stamp(); !(now == readAt)) {
    // TOTAL adds as a real, which cannot overflow; read back, a sum past 64 bits saturates.
    auto rows =
        store.queryInts("SELECT itemid, COUNT(*), TOTAL(count) FROM item GROUP BY itemid");
    if (!rows) return {};  // printed; read again next time
    read.clear();
    read.reserve(rows->size());
    for (const auto& row : *rows) {
      read.push_back({.itemid = row[0], .stacks = row[1], .units = row[2]});
    }
    readAt = now;
  }
  return read;
}

std::map<std::int64_t, std::int64_t> DBTableItem::unitsByItem() {
  std::map<std::int64_t, std::int64_t> units;
  // Holdings come in ascending item id, so the end is the right hint and each insert takes
  // constant time. Another order would still give a correct map, only more slowly.
  for (const auto& held : holdings()) units.emplace_hint(units.end(), held.itemid, held.units);
  return units;
}

std::int64_t DBTableItem::unitsOf(std::int64_t itemId) {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty()) return 0;
  // TOTAL gives 0 when no row matches, where SUM would give NULL, so the fallback matters only
  // when the query fails.
  return store.queryInt("SELECT TOTAL(count) FROM item WHERE itemid = ?", {itemId}).value_or(0);
}

std::optional<DBTableItem::Place> DBTableItem::stackOf(const Value& dbid) {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty()) return std::nullopt;
  auto rows = store.queryInts("SELECT itemid, count FROM item WHERE dbid = ?", {LocalStore::bindOf(dbid)});
  if (!rows || rows->empty()) return std::nullopt;
  // The index stays at its default 0 here, as finding it means counting the item's earlier stacks;
  // placeOf does that.
  return Place{.itemid = (*rows)[0][0], .count = (*rows)[0][1]};
}

std::optional<DBTableItem::Place> DBTableItem::placeOf(const Value& dbid) {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty()) return std::nullopt;
  // The index is the number of stacks of the same item with a smaller dbid. With dbids 10, 14 and
  // 20, stack 14 gets index 1, which is also its offset in stacksOf, since both go by dbid.
  auto rows = store.queryInts(
      "SELECT s.itemid, s.count, (SELECT COUNT(*) FROM item o WHERE o.itemid = s.itemid AND "
      "o.dbid < s.dbid) FROM item s WHERE s.dbid = ?",
      {LocalStore::bindOf(dbid)});
  if (!rows || rows->empty()) return std::nullopt;
  const auto& row = rows->front();
  return Place{.itemid = row[0], .count = row[1], .index = row[2]};
}

std::vector<Value> DBTableItem::stacksOf(std::int64_t itemId, std::int64_t offset,
                                         std::int64_t limit) {
  auto& store = LocalStore::getInstance();
  // SQLite takes a negative LIMIT as no limit at all, so such a value has to stop here.
  if (store.currentUser().empty() || limit <= 0) return {};
  // The binds follow the SQL, limit before offset, which is the reverse of the parameter order.
  return store.queryRecords("SELECT data FROM item WHERE itemid = ? ORDER BY dbid LIMIT ? OFFSET ?",
                            {itemId, limit, offset});
}

std::vector<Value> DBTableItem::bestStacksOf(std::int64_t itemId, double rank, std::int64_t limit) {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty() || limit <= 0) return {};
  // Both halves come in index order: those that tell their quality, and those that take the rank.
  auto told = store.queryRecords(
      "SELECT data FROM item WHERE itemid = ? AND quality IS NOT NULL "
      "ORDER BY quality DESC, power DESC, dbid LIMIT ?",
      {itemId, limit});
  // Each half is cut at the full limit, because all of the best stacks may come from one half.
  auto ranked = store.queryRecords(
      "SELECT data FROM item WHERE itemid = ? AND quality IS NULL ORDER BY power DESC, dbid LIMIT ?",
      {itemId, limit});
  // Quality and power are negated so that an ascending comparison puts the highest first, with the
  // lower dbid breaking ties. With rank 4, a stack of quality 5 and power 10 (-5, -10) comes
  // before one without quality and power 90 (-4, -90).
  auto key = [rank](const Value& s) {
    return std::tuple(-json::getNumber(s, "quality", rank), -json::getNumber(s, "power", 0),
                      json::getNumber(s, "dbid", 0));
  };
  std::vector<Value> best;
  best.reserve(told.size() + ranked.size());
  // std::merge needs both inputs sorted by this same key. The ORDER BY clauses and the key must
  // therefore change together.
  std::merge(std::make_move_iterator(told.begin()), std::make_move_iterator(told.end()),
             std::make_move_iterator(ranked.begin()), std::make_move_iterator(ranked.end()),
             std::back_inserter(best), [&](const Value& a, const Value& b) { return key(a) < key(b); });
  // The two halves can hold up to twice the limit: with a limit of 3, halves of 3 and 2 merge to 5
  // and the last 2 are dropped.
  if (best.size() > static_cast<std::size_t>(limit)) best.resize(static_cast<std::size_t>(limit));
  return best;
}

bool DBTableItem::insertData(const Value& userId, const Value& entry) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return false;
  // True here lets replaceBag and replaceStacks go on to the next entry, where false would make
  // them give up the whole transaction.
  if (!countFits(entry)) return true;
  Value stored = storedForm(entry);
  if (stored["dbid"] == 0) return false;
  // The columns are taken from the stored form, not from the raw entry, so that they agree with
  // the JSON written beside them.
  const auto columns = StackColumns::of(stored);
  return store.exec(
      "INSERT OR REPLACE INTO item (dbid, itemid, count, quality, power, data) "
      "VALUES (?, ?, ?, ?, ?, ?)",
      {LocalStore::bindOf(stored["dbid"]), LocalStore::bindOf(stored["itemid"]),
       columns.count.value_or(0), columns.qualityBind(), columns.power, stored.dump()});
}

bool DBTableItem::updateCount(const Value& userId, const Value& entry, const Value& dbid) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return false;
  // Zero is handled first, so a stack that has run out is removed and never kept with a count of
  // 0.
  if (isZeroCount(entry)) return deleteData(userId, dbid);
  // An entry without a usable count says nothing about the stack: it is left as it is.
  if (!json::toNumber(json::member(entry, "count"))) return false;
  if (!countFits(entry)) return true;
  auto existing = store.queryRecords("SELECT data FROM item WHERE dbid = ?", {LocalStore::bindOf(dbid)});
  if (existing.empty()) {
    // A stack is created only from an entry that names its item.
    if (json::isEmpty(either(entry, "itemid", "itemId"))) return false;
    Value fresh = entry;
    if (json::isEmpty(either(fresh, "dbid", "dbId"))) fresh["dbid"] = dbid;
    return insertData(userId, fresh);
  }
  Value stack = existing.front();
  // Only the count changes; the record's other fields and the quality and power columns stay. The
  // count goes into both the JSON and the column, because getData reads the first and holdings the
  // second.
  stack["count"] = LocalStore::numberValue(json::member(entry, "count"));
  return store.exec("UPDATE item SET count = ?, data = ? WHERE dbid = ?",
                    {LocalStore::bindOf(stack["count"]), stack.dump(), LocalStore::bindOf(dbid)});
}

bool DBTableItem::deleteData(const Value& userId, const Value& dbid) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return false;
  return store.exec("DELETE FROM item WHERE dbid = ?", {LocalStore::bindOf(dbid)});
}

void DBTableItem::applyReplyItems(const Value& userId, const Value& items, EmptyEntry empty) {
  if (!items.is_array()) return;
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return;
  // The results of the single calls are not looked at, so an entry that is refused does not undo
  // the others. Each call runs store.use again, which returns early for the same player and leaves
  // the connection of this transaction open.
  store.transaction([&] {
    for (const auto& entry : items) {
      const Value& id = either(entry, "dbid", "dbId");
      if (json::isEmpty(id)) continue;
      if (isZeroCount(entry) || json::isEmpty(json::member(entry, "count"))) {
        if (empty == EmptyEntry::Deletes) deleteData(userId, id);
      } else {
        updateCount(userId, entry, id);
      }
    }
    return true;
  });
}

bool DBTableItem::replaceBag(const Value& userId, const Value& items) {
  auto& store = LocalStore::getInstance();
  if (!items.is_array() || !store.use(userId)) return false;
  return store.transaction([&] {
    if (!store.exec("DELETE FROM item", {})) return false;
    for (const auto& entry : items) {
      // Entries without an id are passed over here, because insertData answers false to a dbid of
      // 0 and that would give up the whole bag.
      if (json::isEmpty(either(entry, "dbid", "dbId")) || isZeroCount(entry)) continue;
      if (!insertData(userId, entry)) return false;
    }
    return true;
  });
}

bool DBTableItem::replaceStacks(const Value& userId, const Value& items) {
  auto& store = LocalStore::getInstance();
  if (!items.is_array() || !store.use(userId)) return false;
  return store.transaction([&] {
    for (const auto& entry : items) {
      const Value& id = either(entry, "dbid", "dbId");
      if (json::isEmpty(id)) continue;
      // insertData writes the whole record anew, so fields the entry does not carry are lost;
      // updateCount would keep them.
      bool ok = isZeroCount(entry) ? deleteData(userId, id) : insertData(userId, entry);
      if (!ok) return false;
    }
    return true;
  });
}
