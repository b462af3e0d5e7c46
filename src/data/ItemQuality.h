// ItemQuality: the quality scale of items, equipment, shards and heroes (1 white, 2 green,
// 3 blue, 4 purple, 5 orange, 6 red); above blue counts as precious.
#pragma once

#include <string>

namespace ItemQuality {

enum : int { White = 1, Green = 2, Blue = 3, Purple = 4, Orange = 5, Red = 6 };

constexpr bool isPrecious(int quality) { return quality > Blue; }

// The frame picture of a shard or chip ("res/quality/chip_<quality>.png"; 1 when unknown).
inline std::string chipFramePath(int quality) {
  return "res/quality/chip_" + std::to_string(quality > 0 ? quality : 1) + ".png";
}

}  // namespace ItemQuality
