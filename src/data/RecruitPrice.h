// RecruitPrice: the diamond prices the recruitment pages show from `RecruitList` (row 1 the
// hero draw, row 2 the treasure draw): one draw at `costparam`, ten draws at nine times it.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/JsonFwd.h"

namespace RecruitPrice {

inline constexpr std::int64_t kHeroDraw = 1;
inline constexpr std::int64_t kTreasureDraw = 2;

// The price of `count` draws (1 or 10: ten cost (10 - 1) x costparam) from a RecruitList row;
// nothing for another count or a row without a price.
std::optional<std::int64_t> drawPrice(const engine::json::Value& recruitRow, int count);
// The same for the row of a draw kind in the table store.
std::optional<std::int64_t> drawPrice(std::int64_t recruitId, int count);

}  // namespace RecruitPrice
