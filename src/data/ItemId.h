// ItemId: the conventions of item ids: hero shards (1000 + hero id), the exchange tokens, VIP
// cards (2400 + N), the level-bound items 3950 to 3954 and the evolution stone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ItemId {

inline constexpr std::int64_t kEquipExchangeToken = 2301;
inline constexpr std::int64_t kHeroExchangeStone = 2302;
inline constexpr std::int64_t kEvolutionStone = 9000;
inline constexpr const char* kEvolutionStoneImage = "res/item/props9000.jpg";

// The shard item of a hero, and the hero of a shard (hero ids stay below 100).
constexpr std::int64_t shardOfHero(std::int64_t heroId) { return 1000 + heroId; }
constexpr std::int64_t heroOfShard(std::int64_t shardId) { return shardId % 100; }

// VIP cards 2400 to 2417: card N is usable while the VIP level is below N; from level N on it
// can only be sold.
constexpr bool isVipCard(std::int64_t itemId) { return itemId >= 2400 && itemId <= 2417; }
constexpr bool vipCardUsable(std::int64_t itemId, int vipLevel) {
  return isVipCard(itemId) && vipLevel < itemId - 2400;
}

// The player level from which a level-bound item (3950 to 3954) may be used.
std::optional<int> requiredPlayerLevel(std::int64_t itemId);
// The refusal shown when a level-bound item is used below its level; "" when it may be used.
std::string levelRefusal(std::int64_t itemId, int playerLevel);

}  // namespace ItemId
