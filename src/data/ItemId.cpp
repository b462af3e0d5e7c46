/*
 * Maps five item ids to a minimum player level and words the refusal from that same lookup, so the
 * limit and its message stay in step.
 */
#include "src/data/ItemId.h"

namespace ItemId {

std::optional<int> requiredPlayerLevel(std::int64_t itemId) {
  switch (itemId) {
    case 3950: return 15;
    case 3951: return 35;
    case 3952: return 55;
    case 3953: return 75;
    case 3954: return 110;
    default: return std::nullopt;
  }
}

std::string levelRefusal(std::int64_t itemId, int playerLevel) {
  auto level = requiredPlayerLevel(itemId);
  // An id without a limit passes like a sufficient level: 3951 refuses level 34 and accepts 35.
  if (!level || playerLevel >= *level) return "";
  return "需要等级达到" + std::to_string(*level) + "级";
}

}  // namespace ItemId
