// DailyRechargeLayer: the continuous-recharge tab of the recharge hub. Today's goal in diamonds
// (today's `LianXuChongZhi` row), what was recharged today, the days recharged in a row and
// today's four rewards, with one control: the recharge button while the goal is not met, the
// claim button ("receiveContinuousPayReward?") once it is, the claimed stamp after the claim.
// The milestone button opens DailyRechargePop over the same state record. A finished payment
// (REFRESH_RECHARGE_MSG) fetches the state again.
#pragma once

#include <memory>

#include "src/data/RewardEntry.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/DailyRechargeRecords.h"

class VXPushButton;
namespace engine {
class Label;
}

class DailyRechargeLayer : public ActivityTabPage {
 public:
  static constexpr const char* kFigure = "res/activities/dailyRecharge/figure.png";
  static constexpr const char* kGoalTitle = "res/activities/dailyRecharge/goal_title.png";
  static constexpr const char* kGoalFont = "res/activities/dailyRecharge/bigword.fnt";
  static constexpr const char* kRewardBox = "res/activities/dailyRecharge/reward_box.png";
  static constexpr const char* kMilestoneButton = "res/activities/dailyRecharge/milestone_btn.png";
  static constexpr const char* kRechargeUp = "res/activities/firstrecharge/recharge_up.png";
  static constexpr const char* kRechargeDown = "res/activities/firstrecharge/recharge_down.png";
  static constexpr const char* kFetchUp = "res/activities/firstrecharge/fetch_up.png";
  static constexpr const char* kFetchDown = "res/activities/firstrecharge/fetch_down.png";
  static constexpr const char* kControlName = "dailyRechargeControl";

  static std::shared_ptr<DailyRechargeLayer> create(const ActivityTabParams& params);

  const dailyRecharge::State& state() const { return *_state; }
  const RewardList& todayRewards() const { return _today; }
  engine::Node* control() const { return getChildByName(kControlName); }
  VXPushButton* milestoneButton() const { return _milestones.get(); }
  engine::Label* daysLabel() const { return _days; }
  engine::Label* rechargedLabel() const { return _recharged; }
  engine::Label* goalLabel() const { return _goal; }

  void refreshButton();
  void getTadayReward();
  void rewardList();
  void request();

 private:
  DailyRechargeLayer() = default;
  void initData(const engine::json::Value& reply);
  void initUI();
  void drawToday();
  void cleanup() override;

  std::shared_ptr<dailyRecharge::State> _state = std::make_shared<dailyRecharge::State>();
  engine::json::Value _todayRow;
  RewardList _today;
  bool _claiming = false;
  std::shared_ptr<VXPushButton> _milestones;
  engine::Label* _days = nullptr;
  engine::Label* _recharged = nullptr;
  engine::Label* _goal = nullptr;
  engine::Node* _rewardBox = nullptr;
};
