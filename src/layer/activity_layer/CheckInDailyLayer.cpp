/*
 * Builds the tab's widgets once and refills them from each record of the month. build parses the
 * record, lays out the picture, title, reward strip and grid, then lets reloadData fill them; an
 * accepted claim passes its reply to the same reloadData. The grid's handlers read _month, so a
 * new record has to be in place before the grid reloads. A touch goes from makeTile's button to
 * touchTile, which chooses by the day's status between a claim, the make-up dialog and the item
 * tip.
 */
#include "src/layer/activity_layer/CheckInDailyLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/images/Images.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/Macro.h"
#include "src/resource/Resource.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr const char* kAdvertPrefix = "res/activities/checkin/checkin_advertsp";
constexpr const char* kTitleBg = "res/activities/checkin/checkin_title_bg.png";
constexpr const char* kAllDuty = "res/activities/checkin/all_duty.png";
constexpr float kRightX = 280;
constexpr engine::Size kGridSize{566, 318};
constexpr engine::Size kRowSize{566, 112};
constexpr float kTileSide = 108;
constexpr float kStripIconSide = 36;  // the full-attendance reward's icon at most

// Reads a flag that may come as a boolean, a number or a text: true, 1 and "true" count as set,
// while 2 or "yes" does not.
bool truthy(const Value& v) {
  if (v.is_boolean()) return v.get<bool>();
  return json::toNumber(v) == 1.0 || (v.is_string() && v.get<std::string>() == "true");
}

}  // namespace

std::shared_ptr<CheckInDailyLayer> CheckInDailyLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<CheckInDailyLayer> page(new CheckInDailyLayer());
  page->build(params);
  return page;
}

void CheckInDailyLayer::build(const ActivityTabParams& params) {
  initTabPage(params);
  _month = dailyWelfare::CheckInMonth::parse(params.httpData);
  const engine::Size size = getContentSize();
  const float width = size.width - kRightX - 10;

  // The month's picture; a month out of 1 to 12 shows none.
  auto advert = vx::createSprite(
      _month.month > 0 ? kAdvertPrefix + std::to_string(_month.month) + ".png" : std::string(),
      {0, 0.5f});
  advert->setPosition(8, size.height / 2);
  addChild(advert, 0, "checkInAdvert");

  auto plate = vx::createSprite(kTitleBg, {0.5f, 0.5f});
  plate->setPosition(kRightX + width / 2, size.height - 26);
  addChild(plate, 0, "checkInTitlePlate");
  auto title = vx::createLabel({.text = LANGUAGE_KEY_TITLE_MONTH_REWARD(_month.month), .fontSize = 24});
  title->setPosition(kRightX + width / 2, size.height - 26);
  title->setName("checkInTitle");
  addChild(title, 1);

  const float stripY = size.height - 70;
  auto allDuty = vx::createSprite(kAllDuty, {0, 0.5f});
  allDuty->setPosition(kRightX, stripY);
  addChild(allDuty, 1, "allDutyStrip");
  // The ingot and the count below are starting values. reloadData overwrites them through the raw
  // pointers kept here, and they stay on show when the record lists no full-attendance reward.
  auto icon = vx::createSprite(IMAGE_KEY_HEADER_INGOT, {0.5f, 0.5f});
  icon->setPosition(kRightX + 140, stripY);
  icon->setName("allDutyIcon");
  _allDutyIcon = icon.get();
  addChild(icon, 1);
  auto count = vx::createLabel({.text = "1000", .fontSize = 20, .anchor = {0, 0.5f}});
  count->setPosition(kRightX + 162, stripY);
  count->setName("allDutyCount");
  _allDutyCount = count.get();
  addChild(count, 1);
  auto times = vx::createLabel({.text = std::string(LANGUAGE_TIPS_SIGNUPTIMES), .fontSize = 20, .anchor = {0, 0.5f}});
  times->setPosition(kRightX + 300, stripY);
  addChild(times, 1);
  auto signedDays = vx::createLabel({.text = "0", .fontSize = 20, .anchor = {0, 0.5f}});
  signedDays->setPosition(kRightX + 300 + times->getContentSize().width + 8, stripY);
  signedDays->setName("checkedDays");
  _signed = signedDays.get();
  addChild(signedDays, 1);

  _grid = vx::VXTableView::create(kGridSize);
  _grid->setName("checkInGrid");
  _grid->setDirection(engine::ScrollView::Direction::VERTICAL);
  _grid->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _grid->setPosition(kRightX, 4);
  _grid->setNumberOfCellsHandler([this](vx::VXTableView&) { return static_cast<long>(_month.gridRows()); });
  _grid->setCellSizeHandler([](vx::VXTableView&, long) { return kRowSize; });
  // The day's position is idx * 5 + k, so row 2 holds positions 10 to 14; with 31 days row 6 gets
  // position 30 alone and the loop stops there. Tile centres run 59, 170, 281, 392 and 503, which
  // puts the last tile's right edge at 557, inside the row's 566.
  _grid->setCellAtIndexHandler([this](vx::VXTableView& view, long idx) {
    auto cell = view.dequeueCell();
    if (!cell) cell = vx::VXTableViewCell::create(kRowSize);
    // A reused cell still carries the tiles of the row it showed before, whose buttons are bound
    // to other positions.
    cell->removeAllChildren();
    for (int k = 0; k < dailyWelfare::kCheckInTilesPerRow; ++k) {
      const auto position = static_cast<std::size_t>(idx * dailyWelfare::kCheckInTilesPerRow + k);
      if (position >= _month.days.size()) break;
      auto tile = makeTile(position);
      tile->setPosition(kTileSide / 2 + 5 + static_cast<float>(k) * (kTileSide + 3), kRowSize.height / 2);
      cell->addChild(tile);
    }
    return cell;
  });
  addChild(_grid, 1);
  // Has to come last, as it writes to the labels, the icon and the grid made above.
  reloadData(params.httpData);
}

// Replaces the whole month and refreshes what depends on it, apart from the picture and title,
// which build sets once. The month number is carried over, so it stays in step with those two
// whatever the new record says.
void CheckInDailyLayer::reloadData(const Value& record) {
  const int keepMonth = _month.month;
  _month = dailyWelfare::CheckInMonth::parse(record);
  _month.month = keepMonth;
  _signed->setString(json::toText(_month.checkedDays));
  // Every entry writes to the same label and icon, so of several the last stays on show; an empty
  // list leaves both as they were.
  for (const auto& entry : _month.allDuty) {
    _allDutyCount->setString(json::toText(entry.count));
    _allDutyIcon->setTexture(vx::resource.getRewardIconPath(
        entry.type, json::toInteger<long long>(entry.id).value_or(0)));
    // An item's picture is larger than the strip: it is drawn at the strip's height, so it stays
    // between the month title and the day grid.
    const engine::Size picture = _allDutyIcon->getContentSize();
    // The longer side decides, so proportions are kept: 72 by 60 gives 36 / 72 = 0.5, while 30 by
    // 30 stays at 1 and is not enlarged.
    const float longest = std::max(picture.width, picture.height);
    _allDutyIcon->setScale(longest > kStripIconSide ? kStripIconSide / longest : 1.f);
  }
  _grid->reloadData();
  if (_month.todayPosition() > dailyWelfare::kCheckInScrollDay) _grid->scrollToLastCell(false);
}

// Position 13 lies in row 13 / 5 = 2 and its tile is named checkInTile_14, as names count from 1.
// The result is null while the grid has no cell for that row, so callers have to check it.
engine::Node* CheckInDailyLayer::tile(std::size_t position) const {
  auto* cell = _grid->cellAtIndex(static_cast<long>(position / dailyWelfare::kCheckInTilesPerRow));
  if (!cell) return nullptr;
  return cell->getChildByName("checkInTile_" + std::to_string(position + 1));
}

// The callback captures the position and not the day, so a touch acts on the status _month holds
// at that moment.
std::shared_ptr<engine::Node> CheckInDailyLayer::makeTile(std::size_t position) {
  const dailyWelfare::CheckInDay& day = _month.days[position];
  auto button = vx::createButton({.normalFile = day.status == 3 ? kTileBgToday : kTileBg,
                                  .needSwallow = false,
                                  .endCallback = [this, position](engine::Touch&) { touchTile(position); }});
  button->setName("checkInTile_" + std::to_string(position + 1));
  const engine::Size size = button->getContentSize();
  // The icon's own tip is off, as touchTile decides whether a touch shows the tip or signs in.
  auto icon = ItemNode::createWithParams(
      {._type_ = day.type, .itemId = day.id, .count = day.count, .touchShowTip = false});
  icon->setAnchorPoint({0.5f, 0.5f});
  icon->setScale(0.85f);
  icon->setPosition(size.width / 2, size.height / 2);
  icon->setName("checkInIcon");
  button->addChild(icon, 1);
  auto add = [&](std::shared_ptr<engine::Node> node, engine::Vec2 at, const char* name, int z = 2) {
    node->setPosition(at);
    button->addChild(node, z, name);
  };
  const engine::Vec2 centre{size.width / 2, size.height / 2};
  const engine::Vec2 corner{size.width - 14, size.height - 14};
  switch (day.status) {
    case 1:
      add(vx::createSprite(kCover, {0.5f, 0.5f}), centre, "checkInCover");
      add(vx::createSprite(kDone, {0.5f, 0.5f}), centre, "checkInDone");
      break;
    case 2:
      add(vx::createSprite(kPast, {0.5f, 0.5f}), corner, "checkInPast");
      break;
    case 3:
      // Drawn at z 0, below the icon at 1; the other marks use the default 2 and lie above it.
      add(activityWidgets::loopingLight(), centre, "checkInRing", 0);
      add(vx::createSprite(kToday, {0.5f, 0.5f}), corner, "checkInToday");
      break;
    default:
      break;
  }
  return button;
}

void CheckInDailyLayer::touchTile(std::size_t position) {
  // The position was fixed when the tile was made, and reloadData may since have put in a month
  // with fewer entries.
  if (position >= _month.days.size()) return;
  switch (_month.days[position].status) {
    case 3:
      claim(position, false);
      return;
    case 2:
      makeUp(position);
      return;
    default:
      if (auto* t = tile(position)) {
        if (auto* icon = dynamic_cast<ItemNode*>(t->getChildByName("checkInIcon"))) icon->showTip();
      }
      return;
  }
}

// Asks before a paid sign-in. A dialog left from an earlier tap is removed first, so _dialog has
// just one to track, and nothing opens without a hub to carry it.
void CheckInDailyLayer::makeUp(std::size_t position) {
  if (!hub()) return;
  closeDialog();
  // The confirm button keeps the dialog open until the reply has come.
  auto dialog = VXConfirmDialog::createWithParams(
      {.msg = LANGUAGE_KEY_CHECKIN_COST(_month.cost), .isHide = false});
  // The dialog holds this callback, so a shared pointer to itself in it would form a cycle and
  // keep it alive; the raw pointer avoids that.
  VXConfirmDialog* raw = dialog.get();
  dialog->setCallbackLeft([raw] { raw->hide(); });
  // The dialog hangs on the hub and can outlast the page; with the page gone, a late confirm does
  // nothing.
  std::weak_ptr<engine::Node> weak = shared_from_this();
  dialog->setCallbackRight([weak, position] {
    if (auto page = std::static_pointer_cast<CheckInDailyLayer>(weak.lock())) page->claim(position, true);
  });
  hub()->addChild(dialog, 100, kDialogName);
  _dialog = dialog;
}

void CheckInDailyLayer::closeDialog() {
  if (auto dialog = _dialog.lock()) dialog->removeFromParent();
  _dialog.reset();
}

// The second pop-up of a claim that completed the month: the reply's full-attendance rewards.
void CheckInDailyLayer::showFullAttendance(const Value& reply) {
  // Works from the reply alone, without _month or any other page state, so it can also run when no
  // page is left.
  if (!truthy(json::member(reply, "isallduty"))) return;
  // A list with no reward to show opens no pop-up.
  const auto rewards = dailyWelfare::CheckInMonth::parse(reply).allDutyRewards();
  if (rewards.empty()) {
    std::printf("check-in: the full-attendance flag came with no reward to show\n");
    return;
  }
  ShowReward::create(activity::rewardListValue(rewards));
}

// The request carries the day entry's own number, not its position: making up day 5 sends day 5
// with replenish 1, while today's sign-in leaves replenish out. The rewards for the pop-up are
// taken from _month here, before a reply replaces it.
void CheckInDailyLayer::claim(std::size_t position, bool replenish) {
  const dailyWelfare::CheckInDay& day = _month.days[position];
  Value params{{"day", day.day}};
  if (replenish) params["replenish"] = 1;
  auto self = std::static_pointer_cast<CheckInDailyLayer>(shared_from_this());
  activity::sendClaim(
      {.endpoint = "doCheckInDaily?",
       .params = std::move(params),
       .page = self,
       .options = {.itemsKey = "items",
                   .properties = activity::ClaimProperties::DBUpdateProperty,
                   .items = activity::ClaimItems::ReplaceItems,
                   .rowStateAfterPopUp = true,
                   .itemsFirst = true,
                   .topBarRefreshAlways = true,
                   .mainCityRefresh = true},
       .rewards = activity::rewardListValue(day.rewards()),
       .rowState =
           [this](const HttpResponse& reply) {
             reloadData(reply);
             showFullAttendance(reply);
           },
       // The full-attendance pop-up opens also when the page has gone meanwhile.
       .stateStep =
           [weak = std::weak_ptr<CheckInDailyLayer>(self)](const HttpResponse& reply) {
             // While the page lives, rowState opens this pop-up; the test keeps it from opening
             // twice.
             if (weak.expired()) showFullAttendance(reply);
           },
       .networkError = LANGUAGE_KEY_ERROR_NETWORK,
       .answered = [this] { closeDialog(); }});
}
