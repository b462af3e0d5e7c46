// What the developer battle harness builds a battle from: up to five hero ids and either one
// wave of monster ids or a stage id (that stage's waves, stories and backgrounds). The harness
// battle is a PVE battle of 180 s without music, world buffs or helpers; units keep the order
// they were typed in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/battle/BattleParams.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"

namespace harness {

inline constexpr int kBattleTime = 180;
// A harness team holds at most what a line-up holds, and so does its wave of monsters: the
// dialog has as many boxes for each.
inline constexpr std::size_t kTeamBound = SelectHeroNewLayer::kTeamSize;

// The ids of the boxes that hold a whole number above 0, in order; the rest are skipped.
std::vector<std::int64_t> idsOfBoxes(const std::vector<std::string>& boxes);

// One wave of the monsters, backgrounds bg_10 to bg_14; the wave is there even when empty.
BattleParams manualParams(const std::vector<std::int64_t>& heroes,
                          const std::vector<std::int64_t>& monsters);
// The waves of a StageInfoList stage with their stories and backgrounds; a stage no row has, or
// one whose waves are all empty, gives no wave.
BattleParams stageParams(const std::vector<std::int64_t>& heroes, const std::string& stageId);

// Nothing to fight: no hero and no wave ("请添加人物").
bool nothingToFight(const BattleParams& params);
inline constexpr std::string_view kAddHeroToast = "请添加人物";

}  // namespace harness
