/*
 * Lists the milestones for days recharged in a row and claims their rewards. create copies the
 * shared record's milestones into _rows, which the table reads each time it builds a cell;
 * getReward claims one row. A successful claim has two marks to set: the pop-up's own row, while
 * it is open, and the milestone in the page's record, through the record's callback, even after
 * the pop-up closed.
 */
#include "src/layer/activity_layer/DailyRechargePop.h"

#include <cstdio>
#include <string>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "src/data/RechargeRewards.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/PackTabWidgets.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/PageFrame.h"

namespace json = engine::json;

namespace {
constexpr engine::Size kPanelSize{700, 460};
// The list is 460 - 70 = 390 high, so three rows of 120 and a quarter of the fourth fit at once,
// and it is placed (700 - 660) / 2 = 20 from the panel's left edge.
constexpr engine::Size kRowSize{660, 120};
}  // namespace

std::shared_ptr<DailyRechargePop> DailyRechargePop::create(std::shared_ptr<dailyRecharge::State> state) {
  std::shared_ptr<DailyRechargePop> pop(new DailyRechargePop());
  pop->init({.isRemoveLayout = true});
  pop->setName(kName);
  // The record must be set before initData reads it, and _rows filled before initUI, whose
  // reloadData asks for the row count.
  pop->_state = std::move(state);
  pop->initData();
  pop->initUI();
  pop->show();
  return pop;
}

void DailyRechargePop::initData() {
  // Sorts the shared record itself, so the page's list takes this order too.
  _state->sortMilestones();
  for (const auto& m : _state->list) {
    json::Value row = RechargeRewards::dailyRechargeRow(m.configId);
    if (row.empty()) {
      std::printf("continuous recharge: milestone row %lld is not in the table; not shown\n",
                  static_cast<long long>(m.configId));
      // A skipped milestone makes positions in _rows differ from those in the record's list;
      // claims therefore go by configId.
      continue;
    }
    _rows.push_back({.id = m.configId,
                     .state = m.state,
                     .need = json::member(row, "needcanshu"),
                     .rewards = RechargeRewards::dailyRechargeRewards(row)});
  }
}

void DailyRechargePop::initUI() {
  const engine::Size screen = getContentSize();
  auto panel = vx::getScaleNode(kPanel, kPanelSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(screen.width / 2, screen.height / 2);
  auto title = vx::createLabel({.text = std::string(LANGUAGE_RECHARGE_POPTITLE), .fontSize = 26, .color = {255, 220, 120}});
  title->setPosition(kPanelSize.width / 2, kPanelSize.height - 28);
  panel->addChild(title, 1, "popTitle");
  auto close = vx::createBtnClose([this] { hide(); });
  close->setPosition(kPanelSize.width - 10, kPanelSize.height - 10);
  close->setName("closeButton");
  panel->addChild(close, 3);
  _list = packWidgets::verticalList({kRowSize.width, kPanelSize.height - 70}, kRowSize,
                                    [this] { return static_cast<long>(_rows.size()); },
                                    [this](engine::TableViewCell& cell, long idx) {
                                      initCell(cell, static_cast<std::size_t>(idx));
                                    });
  _list->setName("milestoneList");
  _list->setPosition((kPanelSize.width - kRowSize.width) / 2, 14);
  panel->addChild(_list, 2);
  _list->reloadData();
  popNode = panel;
  addContent(panel);
}

void DailyRechargePop::initCell(engine::Node& cell, std::size_t position) {
  const Row& row = _rows[position];
  auto bg = vx::getScaleNode("res/activities/dailyRecharge/milestone_row.png", {kRowSize.width, kRowSize.height - 6});
  cell.addChild(bg, 0);
  auto days = vx::createLabel({.text = LANGUAGE_DAILYRECHARGE_DAYS2(json::toText(row.need)), .fontSize = 20, .anchor = {0, 1}});
  days->setPosition(14, kRowSize.height - 12);
  cell.addChild(days, 1, "milestoneDays");
  auto progress = vx::createLabel({.text = json::toText(_state->curPayDay) + "/" + json::toText(row.need),
                                   .fontSize = 20,
                                   .color = {0, 252, 255},
                                   .anchor = {0, 1}});
  // Placed by the width of the text before it: a label 120 wide starts at 14 and ends at 134, and
  // the progress starts at 150, a gap of 16.
  progress->setPosition(days->getContentSize().width + 30, kRowSize.height - 12);
  cell.addChild(progress, 1, "milestoneProgress");
  packWidgets::addRewardIcons(cell, packWidgets::slotsOf(row.rewards),
                              {.centre = {kRowSize.width / 2 - 50, 48}, .spacing = 84, .scale = 0.72f});
  const engine::Vec2 at{kRowSize.width - 80, kRowSize.height / 2};
  if (row.state == dailyRecharge::kClaimed) {
    auto stamp = activityWidgets::claimedStamp();
    stamp->setPosition(at);
    cell.addChild(stamp, 2, "claimedStamp");
    return;
  }
  std::shared_ptr<VXPushButton> button;
  // The button captures the position rather than the row, and getReward looks the row up again
  // when tapped.
  if (row.state == dailyRecharge::kClaimable) {
    button = vx::createCommonButton({.text = std::string(LANGUAGE_KEY_SPACEFETCH),
                                     .needSwallow = false,
                                     .endCallback = [this, position](engine::Touch&) { getReward(position); },
                                     .btnColor = std::string("green")});
  } else {
    button = vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.noAchieve),
                                     .needSwallow = false,
                                     .endCallback = [](engine::Touch&) { VXTOAST(LANGUAGE_BTN_KEY.noAchieve); },
                                     .btnColor = std::string("red")});
  }
  button->setPosition(at);
  cell.addChild(button, 2, "milestoneButton");
}

void DailyRechargePop::getReward(std::size_t position) {
  if (_claiming || position >= _rows.size()) return;
  // Tested again at the tap, since a button may outlast the state it was drawn for.
  if (_rows[position].state != dailyRecharge::kClaimable) return;
  _claiming = true;
  // Copied out because stateStep may run when the pop-up, and _rows with it, is gone.
  const std::int64_t id = _rows[position].id;
  activity::sendClaim(
      {.endpoint = "receiveContinuousPayDayReward?",
       .params = json::Value{{"configId", id}},
       .page = shared_from_this(),
       .options = {.properties = activity::ClaimProperties::DBUpdateProperty},
       .rewards = activity::rewardListValue(_rows[position].rewards),
       .rowState = [this, position](const HttpResponse&) {
         _rows[position].state = dailyRecharge::kClaimed;
         // Builds the cells anew, so the claimed row gets its stamp in place of the button.
         _list->reloadData();
       },
       .stateStep = [state = _state, id](const HttpResponse&) {
         // Runs before rowState and also after the pop-up closed, so it captures the record and
         // the id, not this. The page's callback then marks the milestone in the record the page
         // holds now.
         if (state->callback) state->callback(id);
       },
       .settled = [this] { _claiming = false; }});
}
