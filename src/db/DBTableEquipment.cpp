/*
 * Keeps the pieces heroes wear, one row per stack id. Whatever the source, a record goes through
 * `insertData`, which brings it into the stored form, empties the hero's slot and writes the row;
 * `insertMultiData` and `replaceHeroItems` call it for each entry inside a transaction of their
 * own. The public methods that touch the store first select the given user.
 */
#include "src/db/DBTableEquipment.h"

#include "engine/platform/Json.h"
#include "src/db/LocalStore.h"
#include "src/db/StoredFields.h"

namespace json = engine::json;
using Value = engine::json::Value;

Value DBTableEquipment::storedForm(const Value& record) {
  Value out = Value::object();
  // Each of these four fields is looked up under the stored name and the reply's name, so a record
  // already in stored form can be passed in again.
  out["heroid"] = LocalStore::numberValue(either(record, "heroid", "petId"));
  out["itemid"] = LocalStore::numberValue(either(record, "itemid", "itemId"));
  out["dbid"] = LocalStore::numberValue(either(record, "dbid", "dbId"));
  out["bagindex"] = LocalStore::numberValue(either(record, "bagindex", "position"));
  out["power"] = LocalStore::numberValue(json::member(record, "power"));
  out["quality"] = LocalStore::numberValue(json::member(record, "quality"));
  copyEnhancement(record, out);
  return out;
}

namespace {

// One piece per slot of a hero: the other pieces the hero has stored in the slot of `stored` go,
// so the piece takes their place. A piece of no hero or of no slot stands beside any.
bool clearSlotFor(LocalStore& store, const Value& stored) {
  const Value& slot = stored["bagindex"];
  if (stored["heroid"] == 0 || json::isEmpty(slot) || slot == 0) return true;
  for (const auto& piece : store.queryRecords("SELECT data FROM equipment WHERE heroid = ?",
                                              {LocalStore::bindOf(stored["heroid"])})) {
    // The piece's own row is left to the REPLACE. If hero 5 wears piece 70 in slot 2, storing
    // piece 71 there deletes 70, while a piece in slot 3 stays.
    if (json::member(piece, "bagindex") != slot || json::member(piece, "dbid") == stored["dbid"]) {
      continue;
    }
    if (!store.exec("DELETE FROM equipment WHERE dbid = ?", {LocalStore::bindOf(piece["dbid"])})) {
      return false;
    }
  }
  return true;
}

}  // namespace

Value DBTableEquipment::getData(const Value& userId) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return Value::array();
  return LocalStore::asList(store.queryRecords("SELECT data FROM equipment ORDER BY rowid"));
}

bool DBTableEquipment::insertData(const Value& userId, const Value& record, const Value& dbid) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return false;
  Value stored = storedForm(record);
  // Set before the check below, so a record without an id of its own is accepted when the caller
  // gives one.
  if (!json::isEmpty(dbid)) stored["dbid"] = LocalStore::numberValue(dbid);
  if (stored["dbid"] == 0) return false;
  // Clearing and inserting belong together: apart, a failed insert could leave the slot empty with
  // the old piece gone.
  return store.transaction([&] {
    return clearSlotFor(store, stored) &&
           store.exec(
               "INSERT OR REPLACE INTO equipment (dbid, heroid, itemid, data) VALUES (?, ?, ?, ?)",
               {LocalStore::bindOf(stored["dbid"]), LocalStore::bindOf(stored["heroid"]),
                LocalStore::bindOf(stored["itemid"]), stored.dump()});
  });
}

bool DBTableEquipment::insertMultiData(const Value& userId, const Value& records) {
  auto& store = LocalStore::getInstance();
  if (!records.is_array() || !store.use(userId)) return false;
  return store.transaction([&] {
    // The results are not looked at, so a refused piece does not stop the rest, and true does not
    // mean that each one was stored.
    for (const auto& r : records) insertData(userId, r, Value());
    return true;
  });
}

bool DBTableEquipment::deleteData(const Value& userId, const Value& dbid) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return false;
  return store.exec("DELETE FROM equipment WHERE dbid = ?", {LocalStore::bindOf(dbid)});
}

bool DBTableEquipment::deleteDataByHeroid(const Value& userId, const Value& heroId) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return false;
  return store.exec("DELETE FROM equipment WHERE heroid = ?", {LocalStore::bindOf(heroId)});
}

bool DBTableEquipment::replaceHeroItems(const Value& userId, const Value& heroId,
                                        const Value& replyItems) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return false;
  return store.transaction([&] {
    // Deleting first is what removes pieces the reply no longer lists. A reply that is no list
    // leaves the hero with nothing worn and still counts as success.
    if (!deleteDataByHeroid(userId, heroId)) return false;
    if (!replyItems.is_array()) return true;
    for (const auto& item : replyItems) {
      Value record = item;
      // Only a missing hero is filled in; an entry that names its own hero is stored under that
      // one.
      if (json::isEmpty(either(record, "heroid", "petId"))) record["heroid"] = heroId;
      insertData(userId, record, Value());
    }
    return true;
  });
}
