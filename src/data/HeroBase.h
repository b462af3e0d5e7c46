// HeroBase: the readers' defaults for the base rows of battle units and draw results
// (HeroFoundationList and MonsterList rows, or a server record with the same columns).
#pragma once

#include "engine/platform/JsonFwd.h"

class HeroBase {
 public:
  static constexpr double kDefaultAngerCapacity = 1000;

  // `powermax`: the unit's anger capacity, 1000 when empty.
  static double angerCapacity(const engine::json::Value& row);
  // `beginanger`: a monster's anger at the start of a battle, 0 when empty.
  static double startAnger(const engine::json::Value& row);
  // `star`: a new hero's initial star count, 1 when empty.
  static int initialStar(const engine::json::Value& row);
  // A drawn hero of three initial stars or more gets the looping highlight.
  static bool drawHighlight(const engine::json::Value& row);
  // `scale`: the skeleton's display scale, 1 when not a number.
  static double displayScale(const engine::json::Value& row);
  // `mark` 1: a stage boss, shown with a ground ring.
  static bool isStageBoss(const engine::json::Value& row);
  // `res` 1: immune to control.
  static bool isControlImmune(const engine::json::Value& row);
};
