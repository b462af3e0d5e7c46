// The table store's access points to the per-user local store.
#include <cstdio>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableArtifact.h"
#include "src/db/DBTableHero.h"
#include "src/db/DBTableItem.h"
#include "src/db/LocalStore.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

// A cell equals a condition value when both read as the same number, or as the same text.
bool cellMatches(const Value& cell, const Value& wanted) {
  // The numeric reading comes first, so a stored 5 matches a wanted "5"; text is compared only
  // when one side is no number.
  auto a = json::toNumber(cell);
  auto b = json::toNumber(wanted);
  if (a && b) return *a == *b;
  // A null cell is refused before the text comparison, so a record without the column cannot match
  // by way of its text.
  return !cell.is_null() && json::toText(cell) == json::toText(wanted);
}

// Stops at the first column that differs. An empty condition would match every record, which is
// why the caller tests for one first.
bool recordMatches(const Value& record, const Value& condition) {
  for (auto it = condition.begin(); it != condition.end(); ++it) {
    if (!cellMatches(json::member(record, it.key()), it.value())) return false;
  }
  return true;
}

}  // namespace

StaticTable GameData::getDataFromDynamicDB(const Value& userId, std::string_view table,
                                           const Value& condition) const {
  bool conditional = condition.is_object() && !condition.empty();
  if (table == "item") {
    return conditional ? DBTableItem::getData(userId, condition) : DBTableItem::getData(userId);
  }
  if (table == DB_TABLE_NAME_ARTIFACT) {
    // War spirits are filtered here, on the full list, while item conditions are handed on to
    // DBTableItem.
    Value all = DBTableArtifact::getData(userId);
    if (!conditional) return all;
    std::vector<Value> matches;
    for (auto& record : all) {
      if (recordMatches(record, condition)) matches.push_back(std::move(record));
    }
    return LocalStore::shapeMatches(std::move(matches));
  }
  std::printf("local store: no player table named %.*s\n", static_cast<int>(table.size()),
              table.data());
  return Value::object();
}

bool GameData::saveDataToDB(const Value& records, int kind) {
  // A single record object is wrapped in a list of one, so both savers below get the same form.
  Value list = records.is_object() ? Value::array({records}) : records;
  // The owner is the player held by gameUser(), so the login record must have set the user id
  // before anything is saved.
  Value userId = gameUser().getUserId();
  switch (kind) {
    case 1:
      return DBTableHero::saveHeroes(userId, list);
    case 2:
      return DBTableItem::replaceStacks(userId, list);
    default:
      std::printf("local store: no record kind %d\n", kind);
      return false;
  }
}
