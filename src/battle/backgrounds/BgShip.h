// BgShip: the ship background: its first picture comes with the start sequence, the next ones
// with the scene's step at each wave change, which goes on without a sequence of its own.
#pragma once

#include "src/battle/backgrounds/BattleBackground.h"

class BgShip : public BattleBackground {
 public:
  static std::shared_ptr<BgShip> create();
  void startGuide(engine::Node* scene, Callback cb) override;
  void startFightEnd(engine::Node* scene, Callback cb) override;

  static constexpr double kGuideTime = 0.5;
  static constexpr double kEndTime = 1.0;

 protected:
  BgShip() = default;
};
