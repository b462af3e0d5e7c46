// BattleUIGoldCopyLayer: the gold copy's HUD: the copy level as its caption and the gold won so
// far: every player hit of the battle ("GOLD_COPY_GET_GOLD_NUM" {hurt_num}) earns its damage
// times the copy's gold rate, rounded down over the sum; the launcher's {killmoney} after a win
// adds the kill reward.
#pragma once

#include <optional>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "src/battle/hud/BattleUILayer.h"

// "GOLD_COPY_GET_GOLD_NUM": a player hit's damage and where it landed, or the kill reward.
struct GoldCopyGoldNum {
  std::optional<double> hurt_num;
  engine::Vec2 target;
  std::optional<long long> killmoney;
};

class BattleUIGoldCopyLayer : public BattleUILayer {
 public:
  static constexpr std::string_view kGoldEvent = "GOLD_COPY_GET_GOLD_NUM";

  static std::shared_ptr<BattleUIGoldCopyLayer> create(int timeLimit, double goldRate, int level,
                                                       engine::Node* battle);
  long long gold() const;

 private:
  BattleUIGoldCopyLayer() = default;
  void refresh();
  double _rate = 0.1;
  double _damage = 0;
  long long _killMoney = 0;
};
