// DBTableHero: the player's owned heroes (`HeroRecord`) in the local store, keyed by hero id. A reply's hero entry is kept whole, with `heroid`
// and `star` filled from its `id` and `starLevel`.
#pragma once

#include "engine/platform/JsonFwd.h"

class DBTableHero {
 public:
  using Value = engine::json::Value;

  // Every owned hero, as a list.
  static Value getData(const Value& userId);
  // Heroes matching {heroid = id}: empty record, the record, or a list.
  static Value getData(const Value& userId, const Value& condition);
  // One hero of the open player's database; an empty record when not owned (id 0 included).
  static Value getDataByID(const Value& heroId);
  // Stores heroes from reply entries (`addPets`, or a list holding `petInfo`); an existing
  // record of the same hero is replaced. A hero the hero table does not know (when it is loaded),
  // or with a level or stars out of range (ValueBounds), is printed and left out. An entry's skill
  // levels replace the hero's skill record (DBTableHeroSkill::saveFromReply); without them the
  // stored skill record stays.
  static bool saveHeroes(const Value& userId, const Value& entries);
  // Applies one value code to one hero: 200-316 to its attribute column, 407 power, 415 star,
  // 400 level, 413/414 experience and its cap, 416 rank level. False when the hero is not stored
  // or the code is not a hero value, and for a level, stars, experience, base attribute (200-204)
  // or power out of range (ValueBounds).
  static bool updateDataByPropId(const Value& userId, int propertyId, const Value& value,
                                 const Value& heroId);

  static Value storedForm(const Value& entry);
};
