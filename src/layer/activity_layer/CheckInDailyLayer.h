// CheckInDailyLayer: the daily-welfare tab of the month's check-in: the month's picture and
// title, the full-attendance reward with the number of days signed, and a grid of the month's
// days, five a row, each with its reward and status (signed, missed, today, not yet). Today's
// tile signs in at once ("doCheckInDaily?" with its day); a missed tile asks first, in a dialog
// over the hub that quotes the make-up cost, and sends `replenish` 1. The dialog closes on any
// reply and stays open after a transport failure. Every accepted reply carries the whole month
// again, which the page shows; a reply that completes the month's attendance opens a second
// reward pop-up with the full-attendance rewards. The server decides everything.
#pragma once

#include <memory>

#include "src/layer/activity_layer/ActivityTab.h"
#include "src/layer/activity_layer/DailyWelfareRecords.h"

class VXConfirmDialog;
namespace engine {
class Label;
class Sprite;
}
namespace vx {
class VXTableView;
}

class CheckInDailyLayer : public ActivityTabPage {
 public:
  static constexpr const char* kTileBg = "res/activities/checkin/checkin_item_bg_normal.png";
  static constexpr const char* kTileBgToday = "res/activities/checkin/checkin_item_bg_today.png";
  static constexpr const char* kCover = "res/activities/checkin/checkin_cover.png";
  static constexpr const char* kDone = "res/activities/checkin/checkin_done.png";
  static constexpr const char* kPast = "res/activities/checkin/checkin_past.png";
  static constexpr const char* kToday = "res/activities/checkin/checkin_today.png";
  static constexpr const char* kDialogName = "checkInMakeUpDialog";

  static std::shared_ptr<CheckInDailyLayer> create(const ActivityTabParams& params);

  const dailyWelfare::CheckInMonth& month() const { return _month; }
  vx::VXTableView* grid() const { return _grid.get(); }
  // The tile of a day entry (position from 0) while its row is in view.
  engine::Node* tile(std::size_t position) const;
  engine::Label* signedLabel() const { return _signed; }
  engine::Label* allDutyCount() const { return _allDutyCount; }
  engine::Sprite* allDutyIcon() const { return _allDutyIcon; }

 private:
  CheckInDailyLayer() = default;
  void build(const ActivityTabParams& params);
  void reloadData(const engine::json::Value& record);
  static void showFullAttendance(const engine::json::Value& reply);
  std::shared_ptr<engine::Node> makeTile(std::size_t position);
  void touchTile(std::size_t position);
  void makeUp(std::size_t position);
  void claim(std::size_t position, bool replenish);
  void closeDialog();

  dailyWelfare::CheckInMonth _month;
  std::shared_ptr<vx::VXTableView> _grid;
  engine::Label* _signed = nullptr;
  engine::Label* _allDutyCount = nullptr;
  engine::Sprite* _allDutyIcon = nullptr;
  std::weak_ptr<VXConfirmDialog> _dialog;
};
