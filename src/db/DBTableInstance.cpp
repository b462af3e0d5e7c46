/*
 * Reads and writes the reset count of each elite stage in the eliteresets table, after switching
 * the store to the given player's database.
 */
#include "src/db/DBTableInstance.h"

#include "engine/platform/Json.h"
#include "src/db/LocalStore.h"

namespace json = engine::json;

bool DBTableInstance::updateEliteResetTimes(const Value& userId, const Value& stageId, int count) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return false;
  if (json::isEmpty(stageId)) {
    // This update has no WHERE and touches only rows already there; a stage without a row gets
    // none and still reads as 0.
    return store.exec("UPDATE eliteresets SET resets = ?", {std::int64_t{count}});
  }
  return store.exec("INSERT OR REPLACE INTO eliteresets (instancingid, resets) VALUES (?, ?)",
                    {LocalStore::bindOf(stageId), std::int64_t{count}});
}

int DBTableInstance::getEliteResetTimes(const Value& userId, const Value& stageId) {
  auto& store = LocalStore::getInstance();
  if (!store.use(userId)) return 0;
  auto n = store.queryInt("SELECT resets FROM eliteresets WHERE instancingid = ?",
                          {LocalStore::bindOf(stageId)});
  return n ? static_cast<int>(*n) : 0;
}
