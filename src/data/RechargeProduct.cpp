/*
 * Shapes recharge rows into product objects, picks the packs of a race and decodes a pack's
 * contents. The short product form is the base: the whole-row form lays it over the row, and the
 * privilege pack uses it after finding its recharge row by cost id.
 */
#include "src/data/RechargeProduct.h"

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/RewardString.h"
#include "src/data/TableRows.h"

namespace json = engine::json;

namespace RechargeProduct {

engine::json::Value shortForm(const json::Value& rechargeRow) {
  json::Value out = json::Value::object();
  out["configId"] = json::getInt(rechargeRow, "id");
  // Fixed at 1, not read from the row.
  out["needGold"] = 1;
  out["needRMB"] = json::getInt(rechargeRow, "rmb");
  out["describe"] = json::getString(rechargeRow, "miaoshu");
  return out;
}

engine::json::Value wholeRow(const json::Value& rechargeRow) {
  json::Value out = rechargeRow.is_object() ? rechargeRow : json::Value::object();
  json::Value added = shortForm(rechargeRow);
  // The short form is written last, so its keys win over columns of the same name.
  for (auto& [key, value] : added.items()) out[key] = value;
  return out;
}

std::string toText(const json::Value& product) {
  // The replace handler swaps invalid UTF-8 for a substitute character; the default handler would
  // throw.
  return product.dump(-1, ' ', false, json::Value::error_handler_t::replace);
}

double paymentAmount(const json::Value& rechargeRow) {
  return json::getNumber(rechargeRow, "rmb");
}

engine::json::Value boostPacks(const json::Value& rechargeRows, int raceSign) {
  // Race sign 1 selects the rows with typeA 4.
  return table_rows::rowsWhere(rechargeRows, "typeA", raceSign + 3);
}

RewardList packContents(const json::Value& rechargeRow) {
  return RewardString::decodeF1(json::member(rechargeRow, "miaoshu2"));
}

engine::json::Value boostPacks(int raceSign) {
  return boostPacks(gameData().getDataFromCSV("recharge"), raceSign);
}

engine::json::Value privilegePackProduct(const json::Value& teGiftRow) {
  json::Value row = table_rows::findOne("recharge", {{"id", json::getInt(teGiftRow, "costID")}});
  // Returns before shortForm(), which would fill in keys even for an empty row and hide from the
  // caller that nothing was found.
  if (row.empty()) return row;
  return shortForm(row);
}

}  // namespace RechargeProduct
