// EquipRules: which hero may wear an equipment in which slot, and what strengthening and
// advancing a piece costs, from the ItemEquipList, ItemInfoList, ItemEquipUp and
// ItemEquipAdvance rows.
#pragma once

#include <optional>
#include <vector>

#include "engine/platform/JsonFwd.h"

// The price of one strengthening or advance step: gold plus an item, when itemCount > 0.
struct EquipCost {
  double gold = 0;
  std::int64_t itemId = 0;
  double itemCount = 0;
};

class EquipRules {
 public:
  static constexpr int kMinQuality = 1;
  static constexpr int kMaxQuality = 6;

  // The hero types that may wear the equipment (`herotype`); {1} when it has no row.
  static std::vector<int> wearerTypes(const engine::json::Value& equipRow);
  // The slot (`equippos`) the equipment goes into; 0 when it has no row.
  static int slot(const engine::json::Value& equipRow);
  // Whether the equipment goes into slot `slot` of a hero of type `heroType`.
  static bool fitsSlot(const engine::json::Value& equipRow, int heroType, int slot);
  // Whether a hero of `heroLevel` can wear the item now (ItemInfoList `levelfloor`).
  static bool wearableAtLevel(const engine::json::Value& itemRow, int heroLevel);

  // The ItemEquipUp row that buys strengthening level `level` + 1, by position; an empty record
  // past the table.
  static const engine::json::Value& strengthenRow(const engine::json::Value& upRows, int level);
  // Strengthening a piece of `quality` from `level` to `level` + 1, priced by `upRow` (the row of
  // the next level): only while the player's level is above `level`; nothing without a row or
  // a cost for that quality.
  static std::optional<EquipCost> strengthenCost(const engine::json::Value& upRow, int quality,
                                                 int level, int playerLevel);

  // Advancing a piece of `quality` from `stage` to `stage` + 1, priced by `advanceRow` (the
  // ItemEquipAdvance row of the next stage): only below the equipment's `advancetopvalue`. The
  // gold is the row's `goldprice` times the quality's advance gold coefficient.
  static std::optional<EquipCost> advanceCost(const engine::json::Value& advanceRow,
                                              const engine::json::Value& equipRow, int quality,
                                              int stage, double goldCoefficient);
};
