// ValueBounds: the range each kind of number from outside must lie in before the client stores
// it or computes with it: countdowns, prices, counts, balances, levels. A number outside its
// range is refused like a malformed one: the reader gives nothing and the caller leaves it out.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/platform/JsonFwd.h"
#include "src/data/HeroStarUp.h"

struct ValueRange {
  std::int64_t low = 0;
  std::int64_t high = 0;

  // The whole number `v` stands for (a number or a numeric text) when it lies in [low, high];
  // nothing for a fraction, a number outside or anything else.
  std::optional<std::int64_t> read(const engine::json::Value& v) const;
  // The same for the member `key` of `obj` (nothing when it is absent).
  std::optional<std::int64_t> member(const engine::json::Value& obj, std::string_view key) const;

  bool operator==(const ValueRange&) const = default;
};

namespace ValueBounds {
// Seconds to an event, or since it (a countdown run out): ten years either way.
inline constexpr ValueRange kCountdown{-315'360'000, 315'360'000};
// One purchase's price in any currency; a hundred of them still add up within 64 bits.
inline constexpr ValueRange kPrice{0, 2'000'000'000};
// Items in one stack or of one kind in a reward, stamina, energy, points that are counted.
inline constexpr ValueRange kCount{0, 2'000'000'000};
// A currency balance or a sum of points (gold, diamonds, jade, experience, honour ...): whole
// numbers a double holds exactly, as the player record gives them.
inline constexpr ValueRange kBalance{0, 9'007'199'254'740'991};
// The player's level (0 until the login record sets it) and VIP level.
inline constexpr ValueRange kLevel{0, 999};
inline constexpr ValueRange kVipLevel{0, 99};
// A hero's stars: the star-up table prices the steps up to its top star.
inline constexpr ValueRange kStar{0, HeroStarUp::kTopStar};
// A hero's advance level: the advance table (HeroAdvancedList) prices the steps up to 16.
inline constexpr ValueRange kAdvance{0, 16};
}  // namespace ValueBounds
