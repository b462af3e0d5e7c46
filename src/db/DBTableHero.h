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
  // or with any hero value out of its range (valueFits), is printed and left out. An entry's skill
  // levels replace the hero's skill record (DBTableHeroSkill::saveFromReply); without them the
  // stored skill record stays.
  static bool saveHeroes(const Value& userId, const Value& entries);
  // Applies one value code to one hero: 200-316 to its attribute column, 407 power, 415 star,
  // 400 level, 413/414 experience and its cap, 416 rank level. False when the hero is not stored
  // or the code is not a hero value, and for a value out of its range (valueFits).
  static bool updateDataByPropId(const Value& userId, int propertyId, const Value& value,
                                 const Value& heroId);
  // Whether a value of the code is one a hero can have: a level, stars or advance level in range
  // (ValueBounds); experience, power and the base attributes (200-204) whole numbers up to
  // 2,000,000,000; the rates (300-314) numbers from 0 to 10,000 (per cent), the recovery points
  // (315, 316) from 0 to 2,000,000,000. Any value of a code that is no hero value; nothing
  // (null, "") fits every code.
  static bool valueFits(int propertyId, const Value& value);

  static Value storedForm(const Value& entry);
};
