// HeroTableGroups: the hero tables whose rows stand in groups per hero (HeroGrowupList in star
// order, HeroAdvancePlusList in advance order, HeroAdvancedList by advance step), arranged the
// way the hero screens look them up.
#pragma once

#include <map>
#include <string>

#include "engine/platform/JsonFwd.h"

class HeroTableGroups {
 public:
  // Hero id text -> that hero's rows as a list, in file order.
  static std::map<std::string, engine::json::Value> byHero(const engine::json::Value& rows,
                                                           std::string_view heroColumn = "heroid");

  // Hero id text -> step text (`rank`) -> HeroAdvancedList row.
  static std::map<std::string, std::map<std::string, engine::json::Value>> advanceSteps(
      const engine::json::Value& rows);
};
