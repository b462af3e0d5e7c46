// DBTableHeroSkill: each owned hero's skill levels in the local store: one field per skill slot
// followed by "lv" (talentlv, skillidlv, skillid0lv ... skillid3lv), 0 for a skill not learned.
#pragma once

#include "engine/platform/JsonFwd.h"

class DBTableHeroSkill {
 public:
  using Value = engine::json::Value;
  // That hero's skill record ({talentlv, skillidlv, ..., skillid3lv}); empty when none.
  static Value getData(const Value& userId, const Value& condition);
  // Replaces a hero's skill record.
  static bool saveData(const Value& userId, const Value& heroId, const Value& record);
};
