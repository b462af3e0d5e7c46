#include "src/db/DBUpdateFunc.h"

#include <cstdio>

#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/db/LocalStore.h"

namespace json = engine::json;
using Value = engine::json::Value;

void DBUpdateFunc::UpdateProperty(std::string_view table, const Value& code, const Value& value) {
  if (table != "userdata") {
    std::printf("local store: no player data table named %.*s\n", static_cast<int>(table.size()),
                table.data());
    return;
  }
  auto number = json::toNumber(code);
  if (!number) return;
  // A value the player record refuses is stored nowhere.
  if (!gameUser().updateDataById(code, value)) return;
  auto& store = LocalStore::getInstance();
  if (store.use(gameUser().getUserId())) {
    Value data = getUserData();
    data[json::numberText(*number)] = value;
    store.exec("INSERT OR REPLACE INTO userdata (id, data) VALUES (1, ?)", {data.dump()});
  }
}

Value DBUpdateFunc::getUserData() {
  auto& store = LocalStore::getInstance();
  if (store.currentUser().empty()) return Value::object();
  auto found = store.queryRecords("SELECT data FROM userdata WHERE id = 1");
  return found.empty() ? Value::object() : found.front();
}
