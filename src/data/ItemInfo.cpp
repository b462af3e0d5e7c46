/*
 * Converts a loosely typed table row into a plain record once, then works out what a use gives
 * from that record alone.
 */
#include "src/data/ItemInfo.h"

#include "engine/platform/Json.h"

namespace json = engine::json;

ItemInfo ItemInfo::read(const json::Value& row) {
  ItemInfo info;
  // The cells below are read either way, so this flag is what tells a missing row from a row full
  // of zeros.
  info.found = row.is_object() && !row.empty();
  info.itemId = json::getInt(row, "itemid");
  info.name = json::getString(row, "name");
  info.description = json::getString(row, "description");
  info.effect = json::getString(row, "effect");
  info.resourceId = json::getInt(row, "resourceid");
  info.quality = json::getInteger<int>(row, "rank");
  info.type = static_cast<ItemType>(json::getInt(row, "type"));
  // The cast does not check the code: a 12, which has no enumerator, is kept and reaches the
  // default branch of use().
  info.effectType = static_cast<ItemEffectType>(json::getInt(row, "effecttype"));
  info.effectValue = json::getNumber(row, "effectvalue");
  info.levelFloor = json::getInteger<int>(row, "levelfloor");
  info.price = json::getNumber(row, "price");
  return info;
}

ItemUse ItemInfo::use(double count) const {
  // Starts as usable with no gain; only the default branch withdraws the use.
  ItemUse result{effectType, true, 0};
  switch (effectType) {
    case ItemEffectType::kGold:
    case ItemEffectType::kDiamonds:
    case ItemEffectType::kStamina:
    case ItemEffectType::kPlayerExperience:
    case ItemEffectType::kHeroExperience:
    case ItemEffectType::kJade:
    case ItemEffectType::kEnergy:
      // Quantities scale with the count: a value of 50 used 3 times gives 150.
      result.amount = effectValue * count;
      break;
    case ItemEffectType::kVipUpgrade:
    case ItemEffectType::kVipUpgrade2:
    case ItemEffectType::kChooseHeroShards:
    case ItemEffectType::kChooseItem:
      // Here the value names a level or a drop, not a quantity, so multiplying it by the count
      // would point at the wrong one.
      result.amount = effectValue;
      break;
    case ItemEffectType::kBox:
      break;
    default:  // no use, a battle item, or a code this client does not know
      result.usable = false;
      break;
  }
  return result;
}
