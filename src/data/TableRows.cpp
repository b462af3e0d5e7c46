/*
 * Filters, wraps, looks up and sorts rows held as JSON; sortClaimedLast reorders the caller's list
 * in place, while the others return new values.
 */
#include "src/data/TableRows.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"

namespace json = engine::json;

namespace table_rows {

json::Value rowsWhere(const json::Value& rows, std::string_view column, double value) {
  json::Value out = json::Value::array();
  if (!rows.is_array()) return out;
  for (const auto& row : rows) {
    auto cell = json::toNumber(json::member(row, column));
    // A cell that is absent or no number never matches, not even when the value sought is 0.
    if (cell && *cell == value) out.push_back(row);
  }
  return out;
}

json::Value asList(const json::Value& result) {
  if (result.is_array()) return result;
  json::Value out = json::Value::array();
  // An empty object, as findOne gives for no match, becomes no rows and not one blank row.
  if (result.is_object() && !result.empty()) out.push_back(result);
  return out;
}

json::Value findOne(std::string_view table, const json::Value& condition) {
  json::Value row = gameData().getDataFromCSV(table, condition);
  return row.is_object() ? row : json::Value::object();
}

void sortClaimedLast(json::Value& rows) {
  if (!rows.is_array()) return;
  std::stable_sort(rows.begin(), rows.end(), [](const json::Value& a, const json::Value& b) {
    bool ca = json::getInt(a, "state") == 2;
    bool cb = json::getInt(b, "state") == 2;
    // If just one row is claimed, a goes first when b is the claimed one. Ids 1 (state 2), 5
    // (state 0) and 3 (state 1) end up as 3, 5, 1.
    if (ca != cb) return cb;
    return json::getInt(a, "id") < json::getInt(b, "id");
  });
}

}  // namespace table_rows
