// PlayerLevel: what the player's level gives: the highest hero level (PlayerInfoList) and the
// experience an "a#b" reward is worth at that level (HeroExpList).
#pragma once

#include <string_view>

#include "engine/platform/JsonFwd.h"

class PlayerLevel {
 public:
  // `maxlevel` of the PlayerInfoList row of `playerLevel`; 0 when the table has no such row.
  static int heroLevelCap(const engine::json::Value& playerInfoRows, int playerLevel);

  // An experience reward "a#b": a plus b percent of `lordexperience` of the player's HeroExpList
  // row (an empty record when there is none: the fixed part alone). A plain number is a.
  static double experienceReward(std::string_view reward, const engine::json::Value& expRow);
};
