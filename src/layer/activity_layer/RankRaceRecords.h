// The rank race's reply ("allRank?") decoded once, for both tabs of the rank-race hub: the race
// kind with its rules picture and standings caption, the time left until settlement, the
// description, the player's own place and the leaders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"

namespace rankRace {

using Value = engine::json::Value;

struct Leader {
  std::string charName;
  std::int64_t exp = 0;
};

struct Race {
  bool hasData = false;  // result 0; any other result: the server gives no race data
  std::string msg;
  int sign = 0;          // 1 experience, 2 advance, 3 power
  std::int64_t diffTime = 0;  // seconds until settlement; 0 or less: settled
  std::string des;
  std::string myRank;    // shown as sent
  std::vector<Leader> list;

  static Race parse(const Value& reply);
};

// The rules picture and the standings caption of a race kind; empty for a kind the client
// does not know.
std::string rulesImage(int sign);
std::string standingsCaption(int sign);

}  // namespace rankRace
