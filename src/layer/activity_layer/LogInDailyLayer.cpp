/*
 * Keeps the parsed login record and the two reward layouts, and draws the day grid, the reward box
 * and its counter from them. Grid cells are recycled, so a tile's look is worked out from _record
 * when its cell is filled instead of being stored with the tile. Day claims start at a tile;
 * threshold claims arrive from the pop-up as a position in _thresholds. Both build their request
 * in claimOf, and an accepted reply updates _record first and then redraws the part it touches:
 * the day's tile, or the box with its counter.
 */
#include "src/layer/activity_layer/LogInDailyLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/SignInRewards.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/activity_layer/ActivityWidgets.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/Macro.h"

namespace json = engine::json;

namespace {

constexpr const char* kAdvert = "res/activities/logindaily/logindaily_advertsp.png";
constexpr const char* kTotalDayCaption = "res/activities/logindaily/logindaily_totalday.png";
constexpr const char* kBoxImage = "res/activities/logindaily/logindaily_box.png";
constexpr const char* kBoxLight = "res/activities/logindaily/logindaily_boxlight.png";
constexpr const char* kPanel = "res/activities/logindaily/logindaily_panel.png";
constexpr const char* kDayTitle = "res/activities/logindaily/logindaily_daytitle_";
constexpr const char* kDayClaimFailed = "网络请求失败";
constexpr float kRightX = 280;
constexpr engine::Size kGridSize{556, 300};
// With rows of 122 in a grid 300 high, about two and a half rows show at once, so a page of more
// than eight days has to scroll.
constexpr engine::Size kRowSize{556, 122};
constexpr float kBoxScale = 0.8f;

}  // namespace

std::shared_ptr<LogInDailyLayer> LogInDailyLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<LogInDailyLayer> page(new LogInDailyLayer());
  page->build(params);
  return page;
}

void LogInDailyLayer::build(const ActivityTabParams& params) {
  initTabPage(params);
  _record = dailyWelfare::LoginRecord::parse(params.httpData);
  auto layout = SignInRewards::consecutiveLayout();
  _days = std::move(layout.days);
  _thresholds = std::move(layout.cumulative);
  const engine::Size size = getContentSize();
  // The right column runs from kRightX to 10 short of the page's right edge; the box and the panel
  // are both placed from this width.
  const float width = size.width - kRightX - 10;

  auto advert = vx::createSprite(kAdvert, {0, 0.5f});
  advert->setPosition(8, size.height / 2);
  addChild(advert, 0, "loginAdvert");

  const float topY = size.height - 36;
  auto caption = vx::createSprite(kTotalDayCaption, {0, 0.5f});
  caption->setPosition(kRightX, topY);
  addChild(caption, 1);
  auto total = vx::createLabel({.text = std::to_string(_record.totalDay.value_or(0)), .fontSize = 24, .anchor = {0, 0.5f}});
  total->setPosition(kRightX + caption->getContentSize().width + 8, topY);
  total->setName("totalDay");
  addChild(total, 1);

  auto light = vx::createSprite(kBoxLight, {0.5f, 0.5f});
  // Low enough that the turning light, at any angle, stays on the page below the tab strip.
  const engine::Size ls = light->getContentSize();
  // A turning rectangle sweeps a circle whose radius is half its diagonal: a light of 60 by 80
  // reaches 50 from its centre. On a page 480 high the caption's height would put the centre at
  // 436, but the circle needs 480 - 50 = 430, so the lower value wins.
  const float reach = std::hypot(ls.width, ls.height) / 2;
  const engine::Vec2 boxAt{kRightX + width - 56, std::min(topY - 8, size.height - reach)};
  light->setPosition(boxAt);
  light->runAction(engine::RepeatForever::create(engine::RotateBy::create(15, 360)));
  light->setName("boxLight");
  // The child list owns the light; this plain pointer holds as long as the light stays a child of
  // the page.
  _light = light.get();
  addChild(light, 1);
  // The callback takes plain `this`: the page owns the button through _box, so a shared pointer in
  // here would form a cycle that keeps both alive.
  _box = vx::createButton({.normalFile = kBoxImage,
                           .endCallback = [this](engine::Touch&) { openList(); }});
  _box->setPosition(boxAt);
  _box->setName("loginBox");
  addChild(_box, 2);
  auto progress = vx::createLabel({.text = "", .fontSize = 20, .anchor = {1, 0.5f}});
  progress->setPosition(boxAt.x - 60, topY);
  progress->setName("loginProgress");
  _progress = progress.get();
  addChild(progress, 2);

  auto panel = vx::getScaleNode(kPanel, {width, kGridSize.height + 12});
  panel->setPosition(kRightX, 4);
  addChild(panel, 0);
  _grid = vx::VXTableView::create(kGridSize);
  _grid->setName("loginGrid");
  _grid->setDirection(engine::ScrollView::Direction::VERTICAL);
  _grid->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _grid->setPosition(kRightX + 5, 10);
  // One row more than the days need, so that the lowest tiles can scroll fully into view.
  _grid->setNumberOfCellsHandler([this](vx::VXTableView&) {
    // The division rounds up before the spare row is added: 7 days give (7 + 3) / 4 + 1 = 3 rows,
    // and no days at all still give the one empty row.
    return static_cast<long>((_days.size() + kTilesPerRow - 1) / kTilesPerRow + 1);
  });
  _grid->setCellSizeHandler([](vx::VXTableView&, long) { return kRowSize; });
  _grid->setCellAtIndexHandler([this](vx::VXTableView& view, long idx) {
    auto cell = view.dequeueCell();
    if (!cell) cell = vx::VXTableViewCell::create(kRowSize);
    // A dequeued cell still carries the tiles of the row it showed before; left in place they
    // would lie under the new ones and tile() could find the wrong day.
    cell->removeAllChildren();
    for (int k = 0; k < kTilesPerRow; ++k) {
      // Rows count from 0 and days from 1: row 1, column 2 is day 1 * 4 + 2 + 1 = 7.
      const int day = static_cast<int>(idx) * kTilesPerRow + k + 1;
      // Ends a partly filled last row and leaves the spare row empty; it also keeps makeTile
      // within _days, which it indexes without a check of its own.
      if (day > static_cast<int>(_days.size())) break;
      auto t = makeTile(day);
      t->setPosition(70 + static_cast<float>(k) * 138, kRowSize.height / 2);
      cell->addChild(t);
    }
    return cell;
  });
  addChild(_grid, 1);
  // Comes after the handlers are set, since the table asks them for its row count, sizes and
  // cells.
  _grid->reloadData();
  // Has to follow the creation of the light, the box and the counter, all of which it writes to
  // without a null check.
  refreshBox();
}

VXPushButton* LogInDailyLayer::tile(int day) const {
  // Integer division rounds towards zero, so day 0 would give (0 - 1) / 4 = 0 and search the first
  // row. Days 1 to 4 are in row 0, day 5 starts row 1.
  if (day < 1) return nullptr;
  auto* cell = _grid->cellAtIndex((day - 1) / kTilesPerRow);
  if (!cell) return nullptr;
  return dynamic_cast<VXPushButton*>(cell->getChildByName("loginTile_" + std::to_string(day)));
}

// Builds the parts that stay the same for a day (title, icon) and leaves everything that depends
// on the claim state to applyTileState. `day` must lie between 1 and the number of days.
std::shared_ptr<VXPushButton> LogInDailyLayer::makeTile(int day) {
  auto button = vx::createButton({.normalFile = kDayBg,
                                  .selectedFile = kDayBg,
                                  .needSwallow = false,
                                  .endCallback = [this, day](engine::Touch&) { claimDay(day); }});
  button->setName("loginTile_" + std::to_string(day));
  const engine::Size size = button->getContentSize();
  auto title = vx::createSprite(kDayTitle + std::to_string(day) + ".png", {0.5f, 1});
  title->setPosition(size.width / 2, size.height - 4);
  button->addChild(title, 1);
  const Value& row = _days[static_cast<std::size_t>(day - 1)];
  auto icon = ItemNode::createWithParams({._type_ = json::getInteger<int>(row, "reward1type"),
                                          .itemId = json::getInt(row, "reward1id"),
                                          .count = json::getNumber(row, "reward1count")});
  icon->setAnchorPoint({0.5f, 0.5f});
  icon->setScale(0.8f);
  icon->setPosition(size.width / 2, size.height / 2 - 10);
  icon->setName("loginIcon");
  button->addChild(icon, 1);
  // Runs after the icon has been added, because applyTileState finds it by the name "loginIcon" to
  // switch its tip.
  applyTileState(*button, day);
  return button;
}

// Serves a new tile and one already on screen alike: the three overlays are taken off before the
// state's own are added. When a claimable day becomes claimed, the light goes and the cover and
// stamp come, with nothing left from the state before.
void LogInDailyLayer::applyTileState(VXPushButton& tile, int day) {
  const auto state = _record.dayState(day);
  const engine::Size size = tile.getContentSize();
  tile.removeChildByName("loginCover");
  tile.removeChildByName("loginStamp");
  tile.removeChildByName("loginLight");
  tile.setStateNormal(state == dailyWelfare::LoginDayState::Claimable ? kDayBgLit : kDayBg);
  tile.setClickable(state == dailyWelfare::LoginDayState::Claimable);
  auto* icon = dynamic_cast<ItemNode*>(tile.getChildByName("loginIcon"));
  // The item tip is offered on locked days alone; a claimable tile takes its touch for the claim.
  if (icon) icon->setTouchShowTip(state == dailyWelfare::LoginDayState::Locked);
  const engine::Vec2 centre{size.width / 2, size.height / 2 - 10};
  if (state == dailyWelfare::LoginDayState::Claimed) {
    // The cover sits above the icon (2 over 1) and the stamp above the cover (3), so the stamp is
    // not hidden by it.
    auto cover = vx::createSprite(kCover, {0.5f, 0.5f});
    cover->setPosition(size.width / 2, size.height / 2);
    tile.addChild(cover, 2, "loginCover");
    auto stamp = activityWidgets::claimedStamp();
    stamp->setPosition(size.width / 2, size.height / 2);
    tile.addChild(stamp, 3, "loginStamp");
  } else if (state == dailyWelfare::LoginDayState::Claimable) {
    auto light = activityWidgets::loopingLight();
    light->setPosition(centre);
    tile.addChild(light, 2, "loginLight");
  }
}

// The part shared by day and threshold claims; callers add their own rowState, and claimDay its
// network error text. `day` is what the server gets under that name: the streak day for one, the
// threshold's `rewardday` for the other.
activity::ClaimRequest LogInDailyLayer::claimOf(std::string endpoint, const Value& row, int day) {
  const RewardEntry reward = dailyWelfare::loginPopUpReward(row);
  return {.endpoint = std::move(endpoint),
          .params = Value{{"day", day}},
          .page = shared_from_this(),
          .options = {.itemsKey = "items", .popUpLast = true, .topBarRefreshAlways = true},
          .rewards = activity::rewardListValue({reward}),
          // The pop-up's entry carries the dbId of the reply's last item.
          .showReward = [](const Value& rewards, const HttpResponse& reply) {
            // The rewards come in read-only, so the dbId goes into a copy. claimOf passes a single
            // reward, which is why entry 0 is the one to fill.
            Value list = rewards;
            const Value& items = json::member(reply, "items");
            // Without an `items` array, or with an empty one, the reward is shown with no dbId
            // added; back() must not be called on an empty array.
            if (items.is_array() && !items.empty()) list[0]["dbId"] = json::member(items.back(), "dbId");
            ShowReward::create(list);
          }};
}

void LogInDailyLayer::claimDay(int day) {
  // Asks the record again, so a touch that arrives after the day was claimed sends nothing.
  if (_record.dayState(day) != dailyWelfare::LoginDayState::Claimable) return;
  auto claim = claimOf("continueLoginReward?", _days[static_cast<std::size_t>(day - 1)], day);
  claim.networkError = kDayClaimFailed;
  claim.rowState = [this, day](const HttpResponse& reply) {
    // The record changes before the tile is redrawn, as applyTileState reads the state from it. If
    // the day has scrolled out of view tile() is null, and the cell handler draws the new state
    // when the row returns.
    _record.takeClaimedDays(json::member(reply, "conLoginRewardDay"));
    if (auto* t = tile(day)) applyTileState(*t, day);
  };
  activity::sendClaim(std::move(claim));
}

void LogInDailyLayer::httpToGetTotalReward(int position, std::function<void()> done) {
  // Positions count from 1, so position 3 is _thresholds[2]. One outside the list sends nothing
  // and never calls `done`.
  if (position < 1 || position > static_cast<int>(_thresholds.size())) return;
  const Value& row = _thresholds[static_cast<std::size_t>(position - 1)];
  auto claim = claimOf("totalLoginReward?", row, json::getInteger<int>(row, "rewardday"));
  claim.rowState = [this, done = std::move(done)](const HttpResponse& reply) {
    if (done) done();
    // The reply's list replaces the stored thresholds instead of being added to them; entries that
    // cannot be read as integers are skipped.
    _record.claimedThresholds.clear();
    const Value& claimed = json::member(reply, "totalLoginRewardDay");
    if (claimed.is_array()) {
      for (const auto& v : claimed) {
        if (auto n = json::toInteger<int>(v)) _record.claimedThresholds.insert(*n);
      }
    }
    refreshBox();
  };
  activity::sendClaim(std::move(claim));
}

// Works on copies, so the states are computed afresh at each call and _thresholds stays as loaded.
// The order must not change: the pop-up reports a row by its position, which httpToGetTotalReward
// looks up in _thresholds.
LogInDailyLayer::Value LogInDailyLayer::thresholdRows() const {
  Value rows = Value::array();
  for (const auto& row : _thresholds) {
    Value r = row;
    r["rewardState"] = dailyWelfare::thresholdState(row, _record);
    rows.push_back(std::move(r));
  }
  return rows;
}

// Light, pulse and counter come from one loginBox result and so cannot disagree. With 12 total
// days and a shown threshold of 15 the text ends in ":12/15"; a missing total counts as 0.
void LogInDailyLayer::refreshBox() {
  const auto box = dailyWelfare::loginBox(_thresholds, _record);
  _light->setVisible(box.claimable);
  activityWidgets::pulseBox(*_box, box.claimable, kPulseTag, kBoxScale);
  _progress->setString(std::string(LANGUAGE_KEY_ACTIVITIES.totalRewardTextJq) + ":" +
                       std::to_string(_record.totalDay.value_or(0)) + "/" +
                       std::to_string(box.shownThreshold));
}

void LogInDailyLayer::openList() {
  // The pop-up is added to the hub, not to this page, so without a hub nothing opens. The page is
  // still passed as the parent that will receive the claims.
  if (!hub()) return;
  auto pop = LoginDailyRewardPopLayer::create(thresholdRows(), shared_from_this());
  hub()->addChild(pop, 100);
}
