// FunctionUnlock: whether a game function (a FunctionInfoList row, found by its id as its
// position) is open for the player: by player level or by the highest cleared normal stage.
// While it is closed, its row's tip is what the player is told.
#pragma once

#include <string>

#include "engine/platform/JsonFwd.h"

// The player values the unlock rule compares.
struct PlayerProgress {
  int level = 0;         // the player level
  int instancingId = 0;  // the id of the highest cleared normal stage
};

struct UnlockStatus {
  bool open = false;
  bool hasRow = false;
  std::string tip;  // the row's tip; empty without a row
};

class FunctionUnlock {
 public:
  static constexpr int kByLevel = 1;
  static constexpr int kByStage = 2;

  // The rule on one row: type 1 opens at a player level of at least `unlockparam`, type 2 once
  // the highest cleared stage id is at least it; any other type, or no threshold, is closed.
  static bool isRowOpen(const engine::json::Value& row, const PlayerProgress& player);

  // Function `functionId` of the whole table (row N is function N); an id without a row is
  // closed.
  static UnlockStatus status(const engine::json::Value& functionRows, int functionId,
                             const PlayerProgress& player);

  // The hero screen's tabs open by stage progress against `unlockparam`, whatever the type.
  static bool isStageReached(const engine::json::Value& row, int instancingId);

  // The row of the function hosted by a main-city building; an empty object when none.
  static engine::json::Value buildingRow(const engine::json::Value& functionRows, int buildingId);
  // The tip of the function hosted by a main-city building; empty when there is none.
  static std::string buildingTip(const engine::json::Value& functionRows, int buildingId);

  // The gates that test a row themselves (the elite chapters, the difficult copy) refuse only
  // a failed level or stage test: a row of another unlock type lets the player through.
  enum class Gate { Pass, StageClosed, LevelClosed };
  static Gate inlineGate(const engine::json::Value& row, const PlayerProgress& player);
};
