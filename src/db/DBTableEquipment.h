// DBTableEquipment: the items each hero wears (`EquipmentRecord`), keyed by the item's stack id.
// Reply entries ({petId, itemId, dbId, position, power, quality, property}) are turned into the
// stored form (heroid, itemid, dbid, bagindex, ...).
#pragma once

#include "engine/platform/JsonFwd.h"

class DBTableEquipment {
 public:
  using Value = engine::json::Value;

  // Every worn item of the player, as a list.
  static Value getData(const Value& userId);
  // Stores one worn item under the given stack id (the record's own id when `dbid` is empty), in
  // place of any other piece its hero wears in its slot: a hero never wears two in one slot.
  static bool insertData(const Value& userId, const Value& record, const Value& dbid);
  static bool insertMultiData(const Value& userId, const Value& records);
  static bool deleteData(const Value& userId, const Value& dbid);
  static bool deleteDataByHeroid(const Value& userId, const Value& heroId);
  // A one-key equip: the hero's worn items become exactly the reply's entries.
  static bool replaceHeroItems(const Value& userId, const Value& heroId, const Value& replyItems);

  static Value storedForm(const Value& record);
};
