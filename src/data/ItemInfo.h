// ItemInfo: one ItemInfoList row as the bag, hero and reward screens read it, with each cell's
// default for an item that has no row, and what using the item gives.
#pragma once

#include <string>

#include "engine/platform/JsonFwd.h"
#include "src/data/ItemQuality.h"

// The `type` column: the kind the warehouse filters and sorts by.
enum class ItemType { kUnknown = 0, kConsumable = 1, kShard = 2, kEquipment = 3, kFragment = 4 };

// The `effecttype` column: what using the item does.
enum class ItemEffectType {
  kNone = 0,
  kGold = 1,
  kDiamonds = 2,
  kStamina = 3,
  kPlayerExperience = 4,
  kHeroExperience = 5,
  kBox = 6,
  kBattleItem = 7,
  kJade = 8,
  kEnergy = 9,
  kVipUpgrade = 10,
  kVipUpgrade2 = 11,
  kChooseHeroShards = 13,
  kChooseItem = 14,
};

// The outcome of using some of an item.
struct ItemUse {
  ItemEffectType effect = ItemEffectType::kNone;
  bool usable = false;  // the warehouse offers a use (otherwise only selling)
  double amount = 0;    // the gain for the count used; the VIP level reached; the drop id
};

struct ItemInfo {
  bool found = false;  // the item has a row
  std::int64_t itemId = 0;
  std::string name;
  std::string description;
  std::string effect;
  std::int64_t resourceId = 0;
  int quality = 0;  // `rank`; 0 without a row
  ItemType type = ItemType::kUnknown;
  ItemEffectType effectType = ItemEffectType::kNone;
  double effectValue = 0;
  int levelFloor = 0;
  double price = 0;

  // Reads a row (an empty record for an item without one).
  static ItemInfo read(const engine::json::Value& row);

  // The quality a frame is drawn with: 1 when the item has none.
  int frameQuality() const { return quality > 0 ? quality : ItemQuality::White; }
  // Purple, orange and red count as precious (highlights, equipment glow).
  bool isPrecious() const { return ItemQuality::isPrecious(quality); }
  // What using `count` of the item gives.
  ItemUse use(double count) const;
};
