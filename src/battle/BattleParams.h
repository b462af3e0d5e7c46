// BattleParams: the one record a launch screen hands the battle scene: the teams, the enemy
// waves with their stories, the backgrounds, music, time limit and world buffs of the battle,
// its type and the callback that receives the result. WaveEntry: one enemy wave.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/battle/BattleRecord.h"
#include "src/battle/BattleResult.h"
#include "src/battle/UnitParams.h"
#include "src/init/GameConstants.h"

struct WaveEntry {
  std::vector<UnitParams> team;  // sorted by the launcher by attack range, shortest first
  std::optional<std::string> storyId;  // shown once during the wave
};

struct BattleParams {
  std::vector<std::string> bgList;   // one background per wave
  std::optional<std::string> bgm;    // none: no music
  std::optional<int> battleTime;     // the countdown's start, whole seconds (required, > 0)
  std::optional<std::int64_t> instancingid;
  std::vector<std::vector<UnitParams>> teamListLeft;  // only the first team fights
  std::vector<WaveEntry> teamListRight;               // the enemy waves in fighting order
  BattleType battleType = BattleType::PVE;
  std::function<void(const BattleResult&)> battleEndCallback;
  std::function<void()> replayEndCallback;
  std::optional<bool> isAuto;  // default: getAutoState of the battle type
  int isGuide = -1;            // tutorial number; -1 for an ordinary battle
  bool showSpeed = true;
  std::optional<int> bgType;   // a BATTLE_GUIDEBG_TYPE; TYPE_NORMAL
  std::string worldBuff = "0#0#0";
  std::string worldBuffDamage = "0#0";
  engine::json::Value helps = engine::json::Value::array();
  RandomList randomRecord;
  SuperList superRecord;
  // Where each recorded super started, beside `superRecord` (the battle record leaves it out):
  // a replay given it starts every super exactly there.
  SuperStartList superStarts;
  std::optional<bool> isReplaying;

  // Whether any enemy wave has a unit. A wave without units counts as cleared at once; the
  // launches keep it in the list, so that the record has one entry per wave the server sent.
  bool hasEnemyUnit() const {
    for (const auto& wave : teamListRight)
      if (!wave.team.empty()) return true;
    return false;
  }
};
