// VipDailyRewardLayer: the VIP daily salary tab of the recharge hub. The player's own salary
// (the `vipGongZi` row of the VIP level; VIP 0 sees VIP 1's and cannot claim) with its claim
// button or the claimed stamp, and the salaries of the levels as a list (17 rows up to VIP 11,
// the level plus one above). Whether today's salary waits is claim flag 8; a claim
// ("vipDayReward?") clears it. A finished payment (REFRESH_RECHARGE_MSG) redraws the page.
#pragma once

#include <memory>

#include "engine/platform/JsonValue.h"
#include "src/data/RewardEntry.h"
#include "src/layer/activity_layer/ActivityTab.h"

class VXPushButton;
namespace engine {
class Label;
}
namespace vx {
class VXTableView;
}

class VipDailyRewardLayer : public ActivityTabPage {
 public:
  static constexpr const char* kFigure = "res/activities/vipDailyReward/figure.png";
  static constexpr const char* kRulesPicture = "res/activities/vipDailyReward/rules.png";
  static constexpr const char* kTopBox = "res/activities/vipDailyReward/topBox.png";
  static constexpr const char* kRowBg = "res/activities/vipDailyReward/rowBg.png";
  static constexpr const char* kIconBg = "res/activities/vipDailyReward/iconBg.png";

  static std::shared_ptr<VipDailyRewardLayer> create(const ActivityTabParams& params);

  // Redraws what depends on the VIP level and the claim flag; nothing once cleaned up.
  void refreshUI();

  const RewardList& ownSalary() const { return _salary; }
  std::size_t listRows() const { return _listRows; }
  VXPushButton* claimButton() const { return _claim.get(); }
  engine::Node* claimedStamp() const { return _stamp.get(); }
  engine::Label* playerLine() const { return _line; }
  engine::Node* salaryIcons() const { return _icons; }
  vx::VXTableView* salaryList() const { return _list.get(); }

 private:
  VipDailyRewardLayer() = default;
  void build(const ActivityTabParams& params);
  void claim();
  void cleanup() override;

  bool _alive = false;
  bool _claiming = false;
  engine::json::Value _rows = engine::json::Value::array();
  RewardList _salary;
  std::size_t _listRows = 0;
  std::shared_ptr<VXPushButton> _claim;
  std::shared_ptr<engine::Node> _stamp;
  engine::Label* _line = nullptr;
  engine::Node* _icons = nullptr;
  std::shared_ptr<vx::VXTableView> _list;
};
