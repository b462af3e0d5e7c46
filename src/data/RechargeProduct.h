// RechargeProduct: the product record handed to the native payment call, built from a row of
// the `recharge` table, and the boost packs of a ranking race. The amount passed beside the
// record is always the product's price.
#pragma once

#include <string>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

namespace RechargeProduct {

// The whole row with `configId`, `needGold` 1, `needRMB` (the price) and `describe` added.
engine::json::Value wholeRow(const engine::json::Value& rechargeRow);
// Only `configId`, `needGold`, `needRMB` and `describe` of the row.
engine::json::Value shortForm(const engine::json::Value& rechargeRow);
// The JSON text the payment call takes.
std::string toText(const engine::json::Value& product);
// The amount argument of the payment call: the row's price in yuan.
double paymentAmount(const engine::json::Value& rechargeRow);

// The boost packs of a ranking race (kind 1 experience, 2 advancement, 3 power): the rows whose
// `typeA` is the kind plus 3, in file order.
engine::json::Value boostPacks(const engine::json::Value& rechargeRows, int raceSign);
// A boost pack's contents from `miaoshu2`.
RewardList packContents(const engine::json::Value& rechargeRow);

// From the table store: the boost packs of a race, and the product a privilege pack of
// `costType` 2 buys (the short form of the `recharge` row its `costID` names; an empty object
// when there is none).
engine::json::Value boostPacks(int raceSign);
engine::json::Value privilegePackProduct(const engine::json::Value& teGiftRow);

}  // namespace RechargeProduct
