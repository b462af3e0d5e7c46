// StageWaves: the enemy waves of a stage row (`monsterID`, waves joined by "," and monster ids
// by "#") with the story of each wave (`storyID`, one entry per wave by position, 0 none).
#pragma once

#include <vector>

#include "engine/platform/Json.h"

class StageWaves {
 public:
  struct Wave {
    int position = 0;  // the wave's place in the cell, from 1
    std::vector<long long> monsters;
    long long storyId = 0;  // 0: no story
  };

  // The waves that hold a monster, in order. A piece that is a single number below 1 is an
  // empty wave and is left out, yet still takes its place in `storyID`.
  static std::vector<Wave> decode(const engine::json::Value& monsterCell,
                                  const engine::json::Value& storyCell);
  static std::vector<Wave> ofStage(const engine::json::Value& stageRow);
  // The ids of an "#"-joined list cell (a plain number is a one-entry list); an entry that is
  // no number above 0 reads as 0.
  static std::vector<long long> idList(const engine::json::Value& cell);
};
