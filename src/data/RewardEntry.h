// RewardEntry: one reward or cost as the reward pop-up and the item icons take it, decoded
// from a table cell or a server list. `num` is a real because the experience rule of the
// reward cells yields unrounded amounts.
#pragma once

#include <cstdint>
#include <vector>

struct RewardEntry {
  int rewardtype = 0;       // RewardType code
  std::int64_t id = 0;      // ItemId for type 4, else 0
  double num = 0;           // amount
  bool isLightAct = false;  // the icon sparkles
  std::int64_t dbId = 0;    // the player's own record, 0 when none

  bool operator==(const RewardEntry&) const = default;

  // The RewardType codes the tables give a meaning.
  static constexpr int kExp = 1;
  static constexpr int kGold = 2;
  static constexpr int kIngot = 3;
  static constexpr int kItem = 4;
  static constexpr int kFeicui = 6;
};

using RewardList = std::vector<RewardEntry>;
