/*
 * Stores each war spirit as JSON text, with its `godid` and `petid` repeated as columns for the
 * lookups. `getData` selects the user itself; the other two methods work on the store's current
 * user, which must be set before them.
 */
#include "src/db/DBTableArtifact.h"

#include "engine/platform/Json.h"
#include "src/db/LocalStore.h"

namespace json = engine::json;
using Value = engine::json::Value;

Value DBTableArtifact::getData(const Value& userId) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return Value::array();
  return LocalStore::asList(store.queryRecords("SELECT data FROM artifact ORDER BY rowid"));
}

Value DBTableArtifact::getDataByHeroid(const Value& heroId) {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty() || json::isEmpty(heroId)) return Value::object();
  // Should several spirits name the same hero, the first by rowid is given.
  auto found = store.queryRecords("SELECT data FROM artifact WHERE petid = ? ORDER BY rowid",
                                  {LocalStore::bindOf(heroId)});
  return found.empty() ? Value::object() : found.front();
}

bool DBTableArtifact::analysDataAndUpdate(const Value& entry) {
  auto& store = LocalStore::getInstance();
  const Value& godid = json::member(entry, "godid");
  if (store.currentUser().empty() || !json::toNumber(godid)) return false;
  auto existing = store.queryRecords("SELECT data FROM artifact WHERE godid = ?",
                                     {LocalStore::bindOf(godid)});
  Value record = existing.empty() ? Value::object() : existing.front();
  // Merges instead of replacing: fields the entry does not bring keep their stored value.
  for (auto it = entry.begin(); it != entry.end(); ++it) record[it.key()] = it.value();
  // Read from the merged record, so an entry without `petId` leaves the spirit bound to its hero.
  const Value& pet = json::member(record, "petId");
  auto petNumber = json::toNumber(pet);
  // A spirit bound to nobody carries no hero (a zero or missing petId).
  LocalStore::Bind petBind = petNumber && *petNumber != 0 ? LocalStore::bindOf(pet) : LocalStore::Bind(nullptr);
  return store.exec("INSERT OR REPLACE INTO artifact (godid, petid, data) VALUES (?, ?, ?)",
                    {LocalStore::bindOf(godid), petBind, record.dump()});
}
