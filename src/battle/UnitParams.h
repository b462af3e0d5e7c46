// UnitParams: the description of one battle unit that a launch screen (or the developer
// harness) hands the battle, and the factory completes with the skeleton number. The three
// records a server or stage sends (`data`, `monster`, `helps`) stay in their outside form here;
// the unit decodes them once when it is built.
#pragma once

#include <optional>

#include "engine/platform/JsonValue.h"
#include "src/battle/BattleConst.h"

struct UnitParams {
  long long id = 0;  // hero id for PLAYER units (assistants too), monster id for MONSTER units
  std::optional<ANIMAL_TYPE> _type;  // absent: PLAYER
  // A hero as a battle reply sends it: level, star, phase, curHp?, charId?, property (code text
  // -> value), skill (six levels in slot order).
  std::optional<engine::json::Value> data;
  // A monster as the battle start reply sends it: the monster-table columns plus curHp?.
  std::optional<engine::json::Value> monster;
  // An assistant hero lent by the stage: values over the hero-table row, with skilllevel.
  std::optional<engine::json::Value> helps;
  std::optional<long long> star;  // for the star visuals; absent: data's, else monster's, else 0
  double startHp = 0;             // 0: none
  double startMaxHp = 0;          // 0: none
  double startSp = 0;             // 0: none
  bool isWorldBoss = false;
  bool isNpc = false;
  bool isGuidingHero = false;           // 80000 maximum and starting HP
  std::optional<long long> resourceId;  // the skeleton number; written by the factory only
};
