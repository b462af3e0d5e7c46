// WorldBossRewardPop: the reward overview of the world boss: one line per damage-ranking band
// of the reward table (BigBossReward), its places and what they pay.
#pragma once

#include <memory>

#include "src/gui/vx/VXDialog.h"

class WorldBossRewardPop : public VXDialog {
 public:
  static constexpr const char* kName = "worldBossRewardPop";
  static std::shared_ptr<WorldBossRewardPop> create();

 private:
  WorldBossRewardPop() = default;
};
