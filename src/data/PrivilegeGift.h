// PrivilegeGift: the rules of the privilege packs (`TeGift`): which claim is doubled and the
// reward list of one claim, as the privilege-pack page shows it before and after a claim.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

namespace PrivilegeGift {

// The server's state of one pack in the pack list.
struct PackState {
  int buyState = 1;     // 1 not bought
  int rewardState = 0;  // 1 a claim is waiting
  std::int64_t surplusCount = 0;
};

// 1 or 2: a bought pack's claim number k is times - surplus (+ 1 while a claim waits); every
// (fbei + 1)-th claim pays double. A pack not bought shows single amounts.
int claimMultiplier(const engine::json::Value& giftRow, const PackState& state);

// The quality (`rank`) of an item by id; 0 when unknown.
using ItemRank = std::function<int(std::int64_t itemId)>;

// One entry per filled slot 1 to 5 (an empty slot is skipped), amounts times the multiplier;
// currencies always sparkle, items above quality 3.
RewardList claimRewards(const engine::json::Value& giftRow, int multiplier, const ItemRank& rankOf);

// The same with the qualities of the item catalogue in the table store.
RewardList claimRewards(const engine::json::Value& giftRow, int multiplier);

}  // namespace PrivilegeGift
