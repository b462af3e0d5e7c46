/*
 * Finds the shop level for a player level and derives from its row the goods pool and the renewal
 * price. The overloads taking only a player level fetch the tables and pass them to the ones
 * above.
 */
#include "src/data/EquipShop.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/TableRows.h"

namespace json = engine::json;

namespace EquipShop {

json::Value levelFor(const json::Value& rows, int playerLevel) {
  if (rows.is_array()) {
    // Both ends of a band count, the first matching row wins, and a row lacking either bound is
    // passed over.
    for (const auto& row : rows) {
      auto low = json::toNumber(json::member(row, "unlocklvmin"));
      auto high = json::toNumber(json::member(row, "unlocklvmax"));
      if (low && high && *low <= playerLevel && playerLevel <= *high) return row;
    }
  }
  return json::Value::object();
}

std::optional<std::int64_t> renewalCost(const json::Value& levelRow, int n) {
  if (n < 1 || !json::has(levelRow, "refreshconsume")) return std::nullopt;
  // With a base of 20, an increment of 10 and a limit of 50, the third renewal costs 40 and the
  // sixth 50 instead of 70.
  std::int64_t cost = json::getInt(levelRow, "refreshconsume") +
                      (n - 1) * json::getInt(levelRow, "refreshincrement");
  if (json::has(levelRow, "higherlimit"))
    cost = std::min(cost, json::getInt(levelRow, "higherlimit"));
  return cost;
}

json::Value poolOf(const json::Value& goods, const json::Value& levelRow) {
  if (!json::has(levelRow, "stuffnumber")) return json::Value::array();
  return table_rows::rowsWhere(goods, "stuffnumber", json::getNumber(levelRow, "stuffnumber"));
}

json::Value levelFor(int playerLevel) {
  return levelFor(gameData().getDataFromCSV("EquipShopA"), playerLevel);
}

json::Value poolFor(int playerLevel) {
  return poolOf(gameData().getDataFromCSV("EquipShopB"), levelFor(playerLevel));
}

}  // namespace EquipShop
