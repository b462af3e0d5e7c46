// WareouseSellPop: the sale pop-up of a warehouse stack: the quantity (1 up to the owned count),
// the unit price and the total, and confirm, which asks "sellItem?" to sell that many. On an
// accepted sale it hands the page {silver (the new gold total), dbId, itemCount (the stack's new
// count)} and then refreshes the currency bars; a refusal or a failed request is toasted and
// the pop-up stays.
#pragma once

#include <functional>
#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/layer/warehouse_layer/WarehouseCountPop.h"

class WareouseSellPop {
 public:
  static constexpr const char* kEndpoint = "sellItem?";
  using SellCallback = std::function<void(const engine::json::Value& result, const engine::json::Value&)>;

  static std::shared_ptr<WarehouseCountPop> create(const WarehouseItem& item, SellCallback callback);
};
