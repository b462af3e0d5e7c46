// UnitData: a unit's merged data record (table row with the local store's, the server's or the
// stage's values over it), decoded once at the end of the unit's construction. The stats live
// in UnitStats; this keeps the identity, level and growth values and the fixed HP and MP values.
//
// UnitRecord: a unit's base record (a hero or monster table row, or a monster record from a
// reply) decoded once, with what the unit reads only from the base besides; a table row's record
// is kept while the tables stand (GameData::generation), and the values a unit merges over it
// are merged into a copy, column by column.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/JsonValue.h"
#include "src/battle/UnitStats.h"
#include "src/data/SkillLevelList.h"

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
  // Takes every column `over` holds (one holding null too) from `over`, the others kept: the
  // same as parsing the record with `over` merged into it.
  void mergeFrom(const engine::json::Value& over);
  bool operator==(const UnitData&) const = default;

 private:
  template <class CellOf>
  void read(const CellOf& cellOf);
};

struct UnitRecord {
  UnitData data;
  UnitStats stats;
  std::string attackprocess;               // the cell as text
  double scale = 1;                        // the cell as a number; 1 when empty or no number
  std::optional<std::int64_t> monsterid;   // when the cell is a whole number
  std::optional<SkillLevelList::Entries> skilllevel;  // when the cell is not empty

  static UnitRecord parse(const engine::json::Value& record);
  // As UnitData::mergeFrom, for every part of the record.
  void mergeFrom(const engine::json::Value& over);
  bool operator==(const UnitRecord&) const = default;

 private:
  template <class CellOf>
  void read(const CellOf& cellOf);
};
