// BgNormal: the normal background: one picture per wave, entered at set-up and at each wave
// change; its sequences are short pauses on the current picture.
#pragma once

#include "src/battle/backgrounds/BattleBackground.h"

class BgNormal : public BattleBackground {
 public:
  static std::shared_ptr<BgNormal> create();
  void startGuide(engine::Node* scene, Callback cb) override;
  void startFightNext(engine::Node* scene, Callback cb) override;
  using BattleBackground::startFightNext;
  void startFightEnd(engine::Node* scene, Callback cb) override;

  static constexpr double kGuideTime = 0.5;
  static constexpr double kNextTime = 0.5;
  static constexpr double kEndTime = 1.0;

 protected:
  BgNormal() = default;
};
