#include "src/db/DBTableItem.h"

#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/ValueBounds.h"
#include "src/db/LocalStore.h"
#include "src/db/StoredFields.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

bool isZeroCount(const Value& entry) {
  auto n = json::toNumber(json::member(entry, "count"));
  return n && *n == 0;
}

// False (and a printed line) for an entry whose count is set but no count a stack can have.
bool countFits(const Value& entry) {
  const Value& count = json::member(entry, "count");
  if (json::isEmpty(count) || ValueBounds::kCount.read(count)) return true;
  std::printf("local store: stack %s has the count %.40s no stack can have; left out\n",
              json::toText(either(entry, "dbid", "dbId")).c_str(), count.dump().c_str());
  return false;
}

}  // namespace

Value DBTableItem::storedForm(const Value& entry) {
  Value out = Value::object();
  out["dbid"] = LocalStore::numberValue(either(entry, "dbid", "dbId"));
  out["itemid"] = LocalStore::numberValue(either(entry, "itemid", "itemId"));
  out["count"] = LocalStore::numberValue(json::member(entry, "count"));
  // An equipment stack's quality and power, when the entry tells them.
  for (const char* key : {"quality", "power"}) {
    if (!json::isEmpty(json::member(entry, key))) out[key] = LocalStore::numberValue(entry[key]);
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
    for (auto it = found->second.begin(); it != found->second.end(); ++it) stack[it.key()] = it.value();
  }
  return LocalStore::asList(std::move(stacks));
}

Value DBTableItem::getData(const Value& userId, const Value& condition) {
  if (!condition.is_object() || condition.empty()) return getData(userId);
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return Value::object();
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
  if (!found.is_array()) found = found.empty() ? Value::array() : Value::array({found});
  double sum = 0;
  for (const auto& stack : found) sum += engine::json::getNumber(stack, "count");
  return sum;
}

Value DBTableItem::getDataByID() {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty()) return Value::array();
  return LocalStore::asList(store.queryRecords("SELECT data FROM item ORDER BY rowid"));
}

bool DBTableItem::insertData(const Value& userId, const Value& entry) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return false;
  if (!countFits(entry)) return true;
  Value stored = storedForm(entry);
  if (stored["dbid"] == 0) return false;
  return store.exec("INSERT OR REPLACE INTO item (dbid, itemid, data) VALUES (?, ?, ?)",
                    {LocalStore::bindOf(stored["dbid"]), LocalStore::bindOf(stored["itemid"]),
                     stored.dump()});
}

bool DBTableItem::updateCount(const Value& userId, const Value& entry, const Value& dbid) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return false;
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
  stack["count"] = LocalStore::numberValue(json::member(entry, "count"));
  return store.exec("UPDATE item SET data = ? WHERE dbid = ?",
                    {stack.dump(), LocalStore::bindOf(dbid)});
}

bool DBTableItem::deleteData(const Value& userId, const Value& dbid) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return false;
  return store.exec("DELETE FROM item WHERE dbid = ?", {LocalStore::bindOf(dbid)});
}

void DBTableItem::applyReplyItems(const Value& userId, const Value& items) {
  if (!items.is_array()) return;
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return;
  store.transaction([&] {
    for (const auto& entry : items) {
      const Value& id = either(entry, "dbid", "dbId");
      if (json::isEmpty(id)) continue;
      if (isZeroCount(entry) || json::isEmpty(json::member(entry, "count"))) {
        deleteData(userId, id);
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
      bool ok = isZeroCount(entry) ? deleteData(userId, id) : insertData(userId, entry);
      if (!ok) return false;
    }
    return true;
  });
}
