// EquipShop: the equipment shop's levels (`EquipShopA`): the level whose band holds a player
// level, the goods pool of that level, and the cost of the n-th paid renewal of the stock.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/JsonFwd.h"

namespace EquipShop {

// The row whose band `unlocklvmin`..`unlocklvmax` holds the player level; an empty object when
// no band does.
engine::json::Value levelFor(const engine::json::Value& rows, int playerLevel);
// The n-th paid renewal (from 1): refreshconsume + (n - 1) * refreshincrement, at most
// higherlimit; nothing for n below 1.
std::optional<std::int64_t> renewalCost(const engine::json::Value& levelRow, int n);
// The goods of a pool (`EquipShopB` rows whose `stuffnumber` is the level's), in file order.
engine::json::Value poolOf(const engine::json::Value& goods, const engine::json::Value& levelRow);

// From the table store.
engine::json::Value levelFor(int playerLevel);
engine::json::Value poolFor(int playerLevel);

}  // namespace EquipShop
