// FirstRechargeLayer: the first tab of the recharge hub while the first-recharge gift is not
// claimed. It shows the gift of the `FirstTime` table and one control by the player's
// first-recharge state: 0 the go-to-recharge button, 1 the claim button ("fristPayReward?"), any
// other value the claimed stamp. A finished payment (REFRESH_RECHARGE_MSG) and a granted claim
// (property 458 in its reply) change the face while the page is open. It needs no data of the
// hub.
#pragma once

#include <memory>

#include "src/data/RewardEntry.h"
#include "src/layer/activity_layer/ActivityTab.h"

class VXPushButton;

class FirstRechargeLayer : public ActivityTabPage {
 public:
  static constexpr const char* kRechargeName = "goRecharge";
  static constexpr const char* kClaimName = "claimButton";
  static constexpr const char* kStampName = "claimedStamp";
  static constexpr const char* kIconName = "giftIcon";  // + the position from 1
  static constexpr const char* kSparkle = "res/vip/effect/effect";

  static std::shared_ptr<FirstRechargeLayer> create(const ActivityTabParams& params);

  const RewardList& gift() const { return _gift; }
  // Shows the control of the current first-recharge state; nothing once the page is gone.
  void refreshUI();
  void cleanup() override;

 private:
  FirstRechargeLayer() = default;
  void build(const ActivityTabParams& params);
  void claim();

  bool _exists = true;
  RewardList _gift;
  VXPushButton* _recharge = nullptr;
  VXPushButton* _claim = nullptr;
  engine::Node* _stamp = nullptr;
};
