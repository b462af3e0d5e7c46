// ActivityDailyLayer: the daily rebate page, a full page for the seven server-switched rebate
// activities (login gift, recharge, spending, stone cutting, hero recruits, treasure draws, war
// spirits). A strip on the left lists the open ones; the right shows the current one's header
// picture, date range, time left and goals, each with its progress, rewards and a claim, go-to
// or not-finished button. The server counts the progress and decides each goal's state.
//
// No screen of the game opens it. An opener follows the protocol of open(): firstActivityId()
// computes the open list (kept for the pages built afterwards) and names its first activity,
// "totalActivateList?" fetches it, and the page is built from that reply and shown. A finished
// payment (REFRESH_RECHARGE_MSG) fetches the current activity again; a claim does too.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "src/layer/activity_layer/ActivityDailyRecords.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/manager/BasePageLayer.h"
#include "src/network/http/HttpRequest.h"

class VXPushButton;
namespace engine {
class Label;
class Sprite;
}  // namespace engine
namespace vx {
class VXTableView;
}

class ActivityDailyLayer : public BasePageLayer {
 public:
  static constexpr const char* kModulePath = cityScreens::ACTIVITY_DAILY;
  static constexpr const char* kName = "ActivityDailyLayer";
  static constexpr const char* kStripName = "rebateStrip";
  static constexpr const char* kTabName = "rebateTab";
  static constexpr const char* kListName = "rebateGoals";
  static constexpr const char* kGoalName = "rebateGoal";
  static constexpr const char* kTitleName = "rebateGoalTitle";
  static constexpr const char* kProgressName = "rebateGoalProgress";
  static constexpr const char* kClaimName = "rebateClaim";
  static constexpr const char* kGoName = "rebateGoTo";
  static constexpr const char* kNotReachedName = "rebateNotReached";
  static constexpr const char* kStampName = "rebateClaimed";
  static constexpr const char* kIconName = "rebateIcon";

  // Computes the open list and keeps it for the pages built afterwards; the first open
  // activity's ActivityId, or nothing when none is open.
  static std::optional<int> firstActivityId();
  // The open list of the last computation.
  static const std::vector<HubRow>& openActivities();
  // The page of the first open activity, built from its "totalActivateList?" reply.
  static std::shared_ptr<ActivityDailyLayer> create(const HttpResponse& reply);
  // The opener's protocol: no page while no activity is open or the fetch fails.
  static void open(const std::shared_ptr<engine::Node>& from);

  // Fetches the current activity again.
  void refreshData();
  // A tap on the strip's tab of a position (from 0).
  void switchTab(int position);
  // The time left: the given figure (else the held one) less one second, at least 0.
  void timer(std::optional<std::int64_t> figure = std::nullopt);

  int currentActivity() const;
  int currentPosition() const { return _current; }
  const std::vector<activityDaily::Goal>& goals() const { return _reply.goals; }
  std::int64_t secondsLeft() const { return _left; }
  vx::VXTableView* strip() const { return _strip.get(); }
  vx::VXTableView* goalList() const { return _list.get(); }
  VXPushButton* tabButton(int position) const;
  engine::Node* goalAt(long position) const;
  engine::Label* dateLabel() const { return _dates; }
  engine::Label* timeLabel() const { return _time; }
  engine::Sprite* header() const { return _header; }

  void cleanup() override;

 private:
  ActivityDailyLayer() = default;
  void build(const HttpResponse& reply);
  void applyReply(const HttpResponse& reply);
  std::shared_ptr<engine::Node> createGoal(const activityDaily::Goal& goal);
  void claim(const activityDaily::Goal& goal);
  void goTo();

  std::vector<HubRow> _activities;
  int _current = 0;   // position in the open list
  int _pending = -1;  // a tapped tab whose fetch is under way
  activityDaily::ActivityReply _reply;
  std::int64_t _left = 0;
  std::shared_ptr<vx::VXTableView> _strip;
  std::shared_ptr<vx::VXTableView> _list;
  engine::Sprite* _header = nullptr;
  engine::Label* _dates = nullptr;
  engine::Label* _time = nullptr;
  bool _alive = false;
};
