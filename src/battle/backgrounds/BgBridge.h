// BgBridge: the bridge background: it steps through its pictures itself, the first at the start
// sequence and the next at each wave change, while the surviving heroes walk back to their new
// stands (2 s).
#pragma once

#include "src/battle/backgrounds/BattleBackground.h"

class BgBridge : public BattleBackground {
 public:
  static std::shared_ptr<BgBridge> create();
  void startGuide(engine::Node* scene, Callback cb) override;
  void startFightNext(engine::Node* scene, const std::vector<engine::Node*>& oldEnemyTeam,
                      const std::vector<engine::Node*>& deadPlayerUnits, Callback cb) override;
  using BattleBackground::startFightNext;
  void startFightEnd(engine::Node* scene, Callback cb) override;

  static constexpr double kGuideTime = 0.5;
  static constexpr double kNextTime = 2.0;
  static constexpr double kEndTime = 1.0;

 protected:
  BgBridge() = default;
};
