// UnitStats: a unit's nineteen fighting stats. Each has the base value it was built with, an
// origin copy of that base and a buff extra; its current value is base plus extra. Buff effect
// codes 3 to 21 name the stats in the order of `kColumns`.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/platform/JsonFwd.h"

enum class Stat : std::size_t {
  physicalattack,
  physicaldefence,
  manaattack,
  manadefence,
  hit,
  dodge,
  crit,
  crittimes,
  anticrit,
  attackbreak,
  antiattack,
  physicalattackbreak,
  antiphysicalattack,
  manaattackbreak,
  antimanaattack,
  suckblood,
  heal,
  behealed,
  antiangercost,
};

class UnitStats {
 public:
  static constexpr std::size_t kCount = 19;
  // The data columns, in Stat order; buff effect code = position + 3.
  static constexpr std::array<std::string_view, kCount> kColumns = {"physicalattack",
                                                                    "physicaldefence",
                                                                    "manaattack",
                                                                    "manadefence",
                                                                    "hit",
                                                                    "dodge",
                                                                    "crit",
                                                                    "crittimes",
                                                                    "anticrit",
                                                                    "attackbreak",
                                                                    "antiattack",
                                                                    "physicalattackbreak",
                                                                    "antiphysicalattack",
                                                                    "manaattackbreak",
                                                                    "antimanaattack",
                                                                    "suckblood",
                                                                    "heal",
                                                                    "behealed",
                                                                    "antiangercost"};
  static constexpr int kFirstBuffCode = 3;

  UnitStats() = default;
  // Bases (and origins) from a data record's columns; an absent or unreadable cell is 0.
  static UnitStats fromData(const engine::json::Value& data);
  // Bases (and origins) of the columns `over` holds taken from it, the others kept: the same as
  // fromData of the record with `over` merged into it.
  void mergeFrom(const engine::json::Value& over);

  double now(Stat s) const { return at(s).base + at(s).extra; }
  double origin(Stat s) const { return at(s).origin; }
  double extra(Stat s) const { return at(s).extra; }
  // Adds `extra` to the stat that buff effect code `buffeffect` names; other codes change
  // nothing. False for those.
  bool setAttributesByBuff(int buffeffect, double extra);
  // Every base back to its origin, every extra to 0.
  void reset();
  bool operator==(const UnitStats&) const = default;

 private:
  struct Entry {
    double base = 0;
    double origin = 0;
    double extra = 0;
    bool operator==(const Entry&) const = default;
  };
  const Entry& at(Stat s) const { return entries_[static_cast<std::size_t>(s)]; }
  std::array<Entry, kCount> entries_{};
};
