#include "src/db/DBTableHeroSkill.h"

#include "engine/platform/Json.h"
#include "src/db/LocalStore.h"
#include "src/db/StoredFields.h"

using Value = engine::json::Value;

Value DBTableHeroSkill::getData(const Value& userId, const Value& condition) {
  auto& store = LocalStore::getInstance();
  auto hero = heroCondition(condition);
  if (!hero || !store.use(userId)) return Value::object();
  auto found = store.queryRecords("SELECT data FROM heroskill WHERE heroid = ?", {*hero});
  return found.empty() ? Value::object() : found.front();
}

bool DBTableHeroSkill::saveData(const Value& userId, const Value& heroId, const Value& record) {
  auto& store = LocalStore::getInstance();
  if (!record.is_object() || !store.use(userId)) return false;
  return store.exec("INSERT OR REPLACE INTO heroskill (heroid, data) VALUES (?, ?)",
                    {LocalStore::bindOf(heroId), record.dump()});
}
