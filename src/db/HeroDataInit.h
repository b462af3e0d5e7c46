// HeroDataInit: the display records of the player's owned heroes, each the stored hero laid over
// the hero's HeroFoundationList row, for the hero list, details and line-up screens.
#pragma once

#include "engine/platform/JsonFwd.h"

class HeroDataInit {
 public:
  using Value = engine::json::Value;

  // Hero id text -> display record of every owned hero (an empty map when none).
  static Value InitHeroDataAllOwnHero();
  // The display record of one owned hero; an empty record when the hero is not owned.
  static Value InitHeroDataSelectHero(const Value& heroId);
  // The display record of one stored hero: its static row with every stored field laid over it,
  // and heroid, level, curexp, maxexp, star, rank, advance, power, type and name always present.
  static Value displayRecord(const Value& stored);
};
