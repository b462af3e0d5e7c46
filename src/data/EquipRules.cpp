/*
 * Answers who may wear an equipment and what its next step costs, working only on the table rows
 * the caller passes in. A strengthening is priced in two calls: strengthenRow picks the row by
 * level, and strengthenCost reads that row's cells for the piece's quality. The empty record
 * handed out past the table has no gold cell, so the cost of a step beyond the last row comes out
 * as nothing.
 */
#include "src/data/EquipRules.h"

#include <algorithm>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/IdList.h"

namespace json = engine::json;

namespace {

// The quality becomes part of a column name, as in consume3, so it is checked before the name is
// built.
bool validQuality(int quality) {
  return quality >= EquipRules::kMinQuality && quality <= EquipRules::kMaxQuality;
}

// A static, because strengthenRow returns a reference that must outlive the call.
const json::Value& emptyRecord() {
  static const json::Value empty = json::Value::object();
  return empty;
}

}  // namespace

std::vector<int> EquipRules::wearerTypes(const json::Value& equipRow) {
  const json::Value& cell = json::member(equipRow, "herotype");
  if (json::isEmpty(cell)) return {1};
  std::vector<int> types;
  for (auto id : IdList::ids(cell)) types.push_back(static_cast<int>(id));
  return types;
}

int EquipRules::slot(const json::Value& equipRow) {
  return json::getInteger<int>(equipRow, "equippos");
}

// A hero type alone is not enough: the slot must match exactly and the type must be among the
// wearers.
bool EquipRules::fitsSlot(const json::Value& equipRow, int heroType, int slot) {
  if (EquipRules::slot(equipRow) != slot) return false;
  auto types = wearerTypes(equipRow);
  return std::find(types.begin(), types.end(), heroType) != types.end();
}

bool EquipRules::wearableAtLevel(const json::Value& itemRow, int heroLevel) {
  return heroLevel >= json::getInt(itemRow, "levelfloor");
}

// The level is used as a zero-based index: level 0 gives the first row, which buys level 1. The
// result refers into upRows, which must outlive it.
const json::Value& EquipRules::strengthenRow(const json::Value& upRows, int level) {
  if (!upRows.is_array() || level < 0 || static_cast<std::size_t>(level) >= upRows.size()) {
    return emptyRecord();
  }
  return upRows[static_cast<std::size_t>(level)];
}

std::optional<EquipCost> EquipRules::strengthenCost(const json::Value& upRow, int quality,
                                                    int level, int playerLevel) {
  if (playerLevel <= level || !validQuality(quality)) return std::nullopt;
  auto gold = json::toNumber(json::member(upRow, "consume" + std::to_string(quality)));
  if (!gold) return std::nullopt;
  EquipCost cost{*gold, 0, 0};
  std::int64_t need = json::getInt(upRow, "need");
  double num = json::getNumber(upRow, "num");
  // The item is optional: unless both its id and its count are at least 1, the step costs gold
  // alone.
  if (need >= 1 && num >= 1) {
    cost.itemId = need;
    cost.itemCount = num;
  }
  return cost;
}

std::optional<EquipCost> EquipRules::advanceCost(const json::Value& advanceRow,
                                                 const json::Value& equipRow, int quality,
                                                 int stage, double goldCoefficient) {
  // With an advancetopvalue of 5, stage 4 can still advance and stage 5 cannot.
  if (stage >= json::getInt(equipRow, "advancetopvalue") || !validQuality(quality)) {
    return std::nullopt;
  }
  auto price = json::toNumber(json::member(advanceRow, "goldprice"));
  if (!price) return std::nullopt;
  std::string index = std::to_string(quality);
  return EquipCost{*price * goldCoefficient, json::getInt(advanceRow, "consumables" + index),
                   json::getNumber(advanceRow, "num" + index)};
}
