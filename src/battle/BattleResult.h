// The outcome of one battle as the launcher receives it and sends it for validation: the
// outcome and stars, one report line per unit of the player team and of every enemy wave, the
// time taken and the random and super records from which the battle can be played again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/battle/BattleRecord.h"
#include "src/init/GameConstants.h"

// One unit's line: what it started and ended with and the damage it dealt.
struct UnitReport {
  std::string type = "player";  // "player" or "monster"
  std::int64_t id = 0;          // hero id of a hero, monster id of a monster
  std::int64_t heroid = 0;      // the hero id of the unit's model and script
  double hp_begin = 0;
  double sp_begin = 0;
  double hp_end = 0;
  double sp_end = 0;
  double hurt = 0;
  int standId = 0;  // k for the k-th unit of the player team, k + 100 in an enemy wave
  std::optional<std::int64_t> charId;  // the multiplayer copy only: who owns the hero

  engine::json::Value toJson() const;
  static UnitReport fromJson(const engine::json::Value& v);
  bool operator==(const UnitReport&) const = default;

  // The line of a wave never reached: built from its unit data, k counted from 1.
  static UnitReport pending(std::string type, std::int64_t id, double startHp, double startSp,
                            int k);
};

using ReportTable = std::vector<std::vector<UnitReport>>;

struct BattleResult {
  BattleType battleType = BattleType::PVE;
  int result = 0;  // BATTLE_RESULT: WIN 1, FAIL 0, TIMEOUT 2
  int star = 3;
  std::optional<std::int64_t> instancingid;
  ReportTable left;
  ReportTable right;
  int wave = 1;
  double battleCostTime = 0;
  RandomList randomList;
  SuperList superList;
  // Where each super of `superList` started: kept beside the record, which the launchers send
  // without it; `superStartsJson` writes it for a tool that replays the battle.
  SuperStartList superStarts;

  // Keys in this order: battleType, result, star, instancingid (only when given), left, right,
  // wave, battleCostTime, randomList, superList.
  engine::json::Value toJson() const;
  // The record with the super starts beside it, under the extra key "superStarts".
  engine::json::Value toJsonWithSuperStarts() const;
  // Reads a record as toJson writes it, and "superStarts" when present; nothing when it is no
  // object. With `superSkipped`, the first part of "superList" or "superStarts" that the reading
  // skipped is said there (SideHeroLists::fromJson), so that a replay can refuse such a record.
  static std::optional<BattleResult> fromJson(const engine::json::Value& v,
                                              std::string* superSkipped = nullptr);
  bool operator==(const BattleResult&) const = default;
};

// 3 less one per dead player unit, at least 1.
int battleStars(int deadPlayerUnits);
// The countdown's start value less the seconds left, kept within 0 .. start value.
double battleCostTime(double totalTime, double secondsLeft);
// A whole number is written without a fraction.
engine::json::Value jsonNumber(double n);
