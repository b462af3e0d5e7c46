/*
 * Computes whether a pack's claim pays double and builds the reward list for a given multiplier.
 * The two steps are separate: the caller passes the result of the first into the second. Item
 * quality comes in through a callback, so the list can be built without the table store.
 */
#include "src/data/PrivilegeGift.h"

#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/ItemInfo.h"
#include "src/data/ItemQuality.h"
#include "src/data/RewardString.h"

namespace json = engine::json;

namespace PrivilegeGift {

int claimMultiplier(const json::Value& giftRow, const PackState& state) {
  if (state.buyState == 1) return 1;
  std::int64_t times = json::getInt(giftRow, "times");
  std::int64_t period = json::getInt(giftRow, "fbei") + 1;
  // With 30 times, 28 left and a claim waiting, this is claim 3; an fbei of 2 makes the period 3,
  // so it pays double.
  std::int64_t claim = times - state.surplusCount + (state.rewardState == 1 ? 1 : 0);
  // A period of 0 would divide by zero, and claim 0 would pass the remainder test as a double.
  if (period < 1 || claim < 1) return 1;
  return claim % period == 0 ? 2 : 1;
}

RewardList claimRewards(const json::Value& giftRow, int multiplier, const ItemRank& rankOf) {
  RewardList out = RewardString::readF8(giftRow, {"tpye%", "typeid%", "num%", 5},
                                        RewardString::Stop::SkipAbsentType);
  for (auto& e : out) {
    e.num *= multiplier;
    if (e.rewardtype != RewardEntry::kItem) {
      e.isLightAct = true;
    } else {
      // With an empty callback the items stay unlit, while currencies are still lit.
      e.isLightAct = rankOf && ItemQuality::isPrecious(rankOf(e.id));
    }
  }
  return out;
}

RewardList claimRewards(const json::Value& giftRow, int multiplier) {
  return claimRewards(giftRow, multiplier, [](std::int64_t itemId) {
    return ItemInfo::read(gameData().getRowByPrimaryKey("ItemInfoList", std::to_string(itemId)))
        .quality;
  });
}

}  // namespace PrivilegeGift
