// CarnivalSevenDay: the seven-day carnival, a full page the main city's seven-day button opens.
// It lists the carnival's tasks (SevenDayTask) of one day (1 to 7) and one of that day's up to
// four categories, with each task's progress and rewards, a claim button for a finished task and
// a go-to button that jumps to the screen where a task is done; it counts down the activity's
// time left and keeps the day and category red points and the player's seven-day state in step
// with the claimable tasks. The server counts every task and decides its state.
//
// Every request raises the input shield and lifts it when it ends, whatever the outcome. The
// list is fetched again on REFRESH_TASKLIST (the chapter map, the world boss and the stone page
// raise it when they close) and when the player comes back from a go-to screen; a claim and a
// change of day or category work on the data the page holds.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "src/layer/activity_layer/CarnivalRecords.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/manager/BasePageLayer.h"
#include "src/network/http/HttpRequest.h"

class GlobalScheduler;
class VXPushButton;
namespace engine {
class Label;
}
namespace vx {
class VXTableView;
}

class CarnivalSevenDay : public BasePageLayer {
 public:
  static constexpr const char* kModulePath = cityScreens::CARNIVAL_SEVEN_DAY;
  static constexpr const char* kName = "CarnivalSevenDay";
  static constexpr const char* kCountdownName = "CARNIVAL_SEVENDAY";
  static constexpr const char* kListName = "carnivalTaskList";
  static constexpr const char* kRowName = "carnivalTaskRow";
  static constexpr const char* kClaimName = "carnivalClaim";
  static constexpr const char* kGoName = "carnivalGoTo";
  static constexpr const char* kStampName = "carnivalClaimed";
  static constexpr const char* kNotReachedName = "carnivalNotReached";
  static constexpr const char* kProgressName = "carnivalProgress";
  static constexpr const char* kIconName = "carnivalIcon";  // + the reward column
  static constexpr const char* kRedPointName = "redPoint";
  static constexpr const char* kArt = "res/activities/carnival/carnival_art.jpg";
  static constexpr const char* kTitle = "res/activities/carnival/carnival_title.png";

  // Raises the shield and asks for the list with the ring over `parent`; the page builds from
  // a good reply and shows itself. Until then it is on no stack; a failed request shows none.
  static std::shared_ptr<CarnivalSevenDay> create(const std::shared_ptr<engine::Node>& parent);

  // Applies a list reply: the data, the countdown.
  void updateSelfDatas(const HttpResponse& reply);
  // The day buttons' tap (days from 1); a day after today only toasts.
  void doSelectDay(int day);
  // The category buttons' tap (from 1); without force the selected one does nothing.
  void doSelectType(int category, bool force = false);
  // Rebuilds the rows and the red points; with fetch the list is asked for first.
  void refreshList(bool fetch);
  // Sets the state of the list entry of a task.
  void updateListState(std::int64_t configId, int state);
  // The entries of a day.
  std::vector<carnival::TaskEntry> getWebInfosByDay(int day) const;

  bool isBuilt() const { return _built; }
  const carnival::ListReply& reply() const { return _reply; }
  int selectedDay() const { return _day; }
  int selectedCategory() const { return _category; }
  const std::vector<carnival::TaskRow>& rows() const { return _rows; }
  vx::VXTableView* list() const { return _list.get(); }
  VXPushButton* dayButton(int day) const;
  VXPushButton* categoryButton(int category) const;
  engine::Label* countdownLabel() const { return _countdown; }
  // The row view of a list position (from 0), null while out of view.
  engine::Node* rowAt(long position) const;

  void cleanup() override;

 private:
  CarnivalSevenDay() = default;
  void build(const HttpResponse& reply);
  void buildButtons(engine::Node& art);
  std::shared_ptr<engine::Node> createCell(const carnival::TaskRow& row);
  void createIcons(engine::Node& cell, const carnival::TaskRow& row);
  void rebuildRows();
  void claim(const carnival::TaskRow& row);
  void goTo(const carnival::TaskRow& row);
  void shieldOn();
  void shieldOff();

  carnival::ListReply _reply;
  std::vector<carnival::TaskRow> _rows;
  int _day = 0;       // 0 until a day is selected
  int _category = 0;  // 0 until a category is selected
  std::array<VXPushButton*, carnival::kDays> _days{};
  std::array<VXPushButton*, carnival::kCategories> _categories{};
  std::shared_ptr<vx::VXTableView> _list;
  engine::Label* _countdown = nullptr;
  std::shared_ptr<GlobalScheduler> _timers;
  int _shields = 0;  // requests of the page under way
  bool _built = false;
  bool _alive = true;
};
