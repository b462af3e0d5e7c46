// WarehouseHeroUsePop: spends units of a hero-experience item on one owned hero. Built on the
// warehouse's quantity pop-up, with a row of the owned heroes above the chooser (the first one
// chosen at first). Confirm asks "useItem?" with the hero (`charType` 1, `petId`); an accepted
// use applies the hero's new values (`petProperty`) to the local store and hands the page the
// stack's new count; a refusal or a failed request is toasted and the pop-up stays.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/JsonValue.h"
#include "src/layer/warehouse_layer/WarehouseCountPop.h"

struct HeroUseParams {
  std::string dbid;
  std::int64_t itemid = 0;
  double effect = 0;  // experience per unit
  std::int64_t totalCount = 1;
  // {dbid, count}: the stack's new count.
  std::function<void(const engine::json::Value&)> callback;
};

class WarehouseHeroUsePop {
 public:
  static constexpr const char* kHeroRowName = "heroRow";
  static constexpr float kTileSize = 86;

  static std::shared_ptr<WarehouseCountPop> create(const HeroUseParams& params);
};
