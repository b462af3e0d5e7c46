// UnitData: a unit's merged data record (table row with the local store's, the server's or the
// stage's values over it), decoded once at the end of the unit's construction. The stats live
// in UnitStats; this keeps the identity, level and growth values and the fixed HP and MP values.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/JsonValue.h"

struct UnitData {
  long long heroid = 0;
  long long monsterid = 0;
  int level = 0;
  int star = 0;
  std::optional<int> advance;  // a monster's rank
  std::optional<int> rank;
  std::optional<double> powermax;
  double attackrange = 0;
  engine::json::Value charId;  // the owner's id, as the server names it; null for monsters
  double power = 0;
  std::optional<double> hp;
  std::optional<double> curHp;
  double beginanger = 0;
  std::optional<double> hprecover;
  std::optional<double> angerrecover;
  double antiangercost = 0;
  double suckblood = 0;
  int mark = 0;  // 1: stage boss
  int res = 0;   // 1: control-immune monster

  static UnitData parse(const engine::json::Value& merged);
};
