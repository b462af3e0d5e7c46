// LogInDailyLayer: the daily-welfare tab of the login streak and the total login days. A grid
// of the streak's days from `signinB`, four a row: days up to the highest claimed one show the
// stamp, days up to the streak's length can be claimed ("continueLoginReward?" with the day),
// later days are locked. The reward box beside the total login days glows and pulses while a
// cumulative threshold can be claimed; a touch opens the threshold list
// (LoginDailyRewardPopLayer), whose claims come back here ("totalLoginReward?" with the
// threshold's `rewardday`).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/DailyWelfareRecords.h"
#include "src/layer/activity_layer/LoginDailyRewardPopLayer.h"

class VXPushButton;
namespace engine {
class Label;
}
namespace vx {
class VXTableView;
}

class LogInDailyLayer : public ActivityTabPage, public CumulativeRewardParent {
 public:
  using Value = engine::json::Value;

  static constexpr const char* kDayBg = "res/activities/logindaily/logindaily_dayBg.png";
  static constexpr const char* kDayBgLit = "res/activities/logindaily/logindaily_dayrewardBg.png";
  static constexpr const char* kCover = "res/activities/logindaily/logindaily_coversp.png";
  static constexpr int kTilesPerRow = 4;
  static constexpr int kPulseTag = 0x10b0;

  static std::shared_ptr<LogInDailyLayer> create(const ActivityTabParams& params);

  const dailyWelfare::LoginRecord& record() const { return _record; }
  std::size_t streakDays() const { return _days.size(); }
  const std::vector<Value>& thresholds() const { return _thresholds; }
  vx::VXTableView* grid() const { return _grid.get(); }
  // The tile of a day while its row is in view.
  VXPushButton* tile(int day) const;
  VXPushButton* box() const { return _box.get(); }
  engine::Node* boxLight() const { return _light; }
  engine::Label* progress() const { return _progress; }
  // The threshold rows as the list pop-up gets them (with their rewardState).
  Value thresholdRows() const;

  void httpToGetTotalReward(int position, std::function<void()> done) override;

 private:
  LogInDailyLayer() = default;
  void build(const ActivityTabParams& params);
  std::shared_ptr<VXPushButton> makeTile(int day);
  void applyTileState(VXPushButton& tile, int day);
  void claimDay(int day);
  void refreshBox();
  void openList();
  activity::ClaimRequest claimOf(std::string endpoint, const Value& row, int day);

  dailyWelfare::LoginRecord _record;
  std::vector<Value> _days;
  std::vector<Value> _thresholds;
  std::shared_ptr<vx::VXTableView> _grid;
  std::shared_ptr<VXPushButton> _box;
  engine::Node* _light = nullptr;
  engine::Label* _progress = nullptr;
};
