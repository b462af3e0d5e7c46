// WaveMonsterList: the `monsterID` cell of the stage tables: waves joined by ",", the monster ids
// of one wave joined by "#". Only the developer test battle builds waves from it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/JsonFwd.h"

namespace WaveMonsterList {

struct Wave {
  std::vector<std::int64_t> monsters;
  std::optional<std::int64_t> storyId;  // the stage's storyID entry at the wave's position
};

// The waves that hold at least one monster; a wave's story comes from its own position in the
// `storyID` list (0, a negative id, missing or no number: none), also when earlier waves were empty.
std::vector<Wave> parse(const engine::json::Value& monsterCell, const engine::json::Value& storyCell);

}  // namespace WaveMonsterList
