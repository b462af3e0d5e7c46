// TotalRechargeLayer: the cumulative recharge tab of the recharge hub. A left column with the
// activity's dates and rules; a header strip with the go-to-recharge button, the claimed count
// "已领取充值奖励：n/m" and the bonus box (glowing and pulsing while a bonus row is claimable,
// opening TotalRechargePopLayer on a touch); below it the tier ladder of RechargeLadderPage,
// each tier titled and measured in yuan, with a claim button, the claimed stamp or the red
// not-reached button.
#pragma once

#include <memory>

#include "src/layer/activity_layer/RechargeLadderPage.h"
#include "src/layer/activity_layer/TotalRechargePopLayer.h"

class VXPushButton;
namespace engine {
class Label;
}

class TotalRechargeLayer : public RechargeLadderPage {
 public:
  static constexpr const char* kClaimedCountName = "claimedCount";
  static constexpr const char* kBoxName = "bonusBox";
  static constexpr const char* kGlowName = "bonusGlow";
  static constexpr const char* kRechargeName = "goRecharge";
  static constexpr int kPulseTag = 0x7017;

  static std::shared_ptr<TotalRechargeLayer> create(const ActivityTabParams& params);

  const TotalRechargePopLayer::Rows& bonusRows() const { return _bonus; }
  VXPushButton* bonusBox() const { return _box; }
  engine::Node* glow() const { return _glow; }
  bool isPulsing() const;

  void cleanup() override;

 protected:
  void render() override;
  void onRebuilt() override;

 private:
  TotalRechargeLayer() = default;
  void build(const ActivityTabParams& params);
  void openBonus();

  TotalRechargePopLayer::Rows _bonus;
  engine::Label* _claimedCount = nullptr;
  VXPushButton* _box = nullptr;
  engine::Node* _glow = nullptr;
};
