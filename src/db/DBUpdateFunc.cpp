/*
 * Applies player value updates to the live player record and copies the accepted ones into the
 * single userdata row. Both update methods check the table name and pass their accepted pairs to
 * storeValues, which reads the row, lays the new values over it and writes it back once. The
 * database is chosen by gameUser's id, so without a usable id the values reach only the live
 * record.
 */
#include "src/db/DBUpdateFunc.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/data/PropertyUpdate.h"
#include "src/db/LocalStore.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

bool isUserData(std::string_view table) {
  if (table == "userdata") return true;
  std::printf("local store: no player data table named %.*s\n", static_cast<int>(table.size()),
              table.data());
  return false;
}

// Keeps the (code, value) pairs whose code is a number in the stored player data, in one write.
void storeValues(const std::vector<std::pair<Value, Value>>& updates) {
  auto& store = LocalStore::getInstance();
  if (!store.use(gameUser().getUserId())) return;
  // This must follow store.use, since getUserData answers from whichever database is open.
  Value data = DBUpdateFunc::getUserData();
  bool changed = false;
  for (const auto& [code, value] : updates) {
    if (auto number = json::toNumber(code)) {
      // Code 12 and the text "12" share one key, and a later pair overwrites an earlier one.
      data[json::numberText(*number)] = value;
      changed = true;
    }
  }
  if (changed) store.exec("INSERT OR REPLACE INTO userdata (id, data) VALUES (1, ?)", {data.dump()});
}

}  // namespace

void DBUpdateFunc::UpdateProperty(std::string_view table, const Value& code, const Value& value) {
  if (!isUserData(table) || !json::toNumber(code)) return;
  // A value the player record refuses is stored nowhere.
  if (!gameUser().updateDataById(code, value)) return;
  storeValues({{code, value}});
}

void DBUpdateFunc::UpdateProperties(std::string_view table, const Value& list) {
  if (!isUserData(table) || !list.is_array()) return;
  std::vector<std::pair<Value, Value>> accepted;
  // The batch lives until the method returns, so its events go out after storeValues has written.
  vx::EventBatch batch;
  for (const auto& entry : list) {
    auto update = PropertyUpdate::parse(entry);
    if (!update || !json::toNumber(Value(update->code))) continue;
    Value code(update->code), value(update->value);
    // A value the player record refuses is stored nowhere.
    if (gameUser().updateDataById(code, value)) accepted.emplace_back(code, value);
  }
  storeValues(accepted);
}

Value DBUpdateFunc::getUserData() {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty()) return Value::object();
  auto found = store.queryRecords("SELECT data FROM userdata WHERE id = 1");
  return found.empty() ? Value::object() : found.front();
}
