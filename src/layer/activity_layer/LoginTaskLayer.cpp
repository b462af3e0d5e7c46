/*
 * Decodes the page data and reads the reward table once, then shows a single day at a time.
 * showDay derives the day's row, state and rewards, and redraw turns these into texts and icons,
 * so the widgets made in build are reused from day to day. An accepted claim marks its day in the
 * local data and calls showDay for the next, without fetching the page again.
 */
#include "src/layer/activity_layer/LoginTaskLayer.h"

#include <algorithm>
#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/SignInRewards.h"
#include "src/utils/SortPos.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityLayer.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/macro/Macro.h"
#include "src/macro/TextHelpers.h"
#include "src/network/http/ClientHttp.h"

namespace json = engine::json;

namespace {

constexpr const char* kBackground = "res/activities/logintask/logintask_bg.png";
constexpr const char* kTitleBand = "res/activities/logintask/title_band.png";
constexpr const char* kItemBg = "res/activities/logintask/item_bg.png";
constexpr const char* kDivider = "res/activities/logintask/divider.png";
constexpr float kLeftWidth = 310;
constexpr float kRewardSpacing = 120;

}  // namespace

std::shared_ptr<LoginTaskLayer> LoginTaskLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<LoginTaskLayer> page(new LoginTaskLayer());
  page->build(params);
  return page;
}

void LoginTaskLayer::open(const std::shared_ptr<engine::Node>& parent) {
  if (!parent) return;
  // The request may outlast the node, so the reply's handler holds it weakly and drops the reply
  // if the node is gone.
  std::weak_ptr<engine::Node> weak = parent;
  ClientHttp::httpActivity("loginTaskList?", parent, [weak](const HttpResponse& reply) {
    auto host = weak.lock();
    if (!host) return;
    auto page = create({.httpData = reply});
    page->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = host->getContentSize();
    page->setPosition(size.width / 2, size.height / 2);
    host->addChild(page, 10, kName);
  });
}

void LoginTaskLayer::build(const ActivityTabParams& params) {
  setName(kName);
  const engine::Size size = ActivityLayer::kTabPageSize;
  setContentSize(size);
  auto base = vx::createFunctionLayer(size);
  base->setAnchorPoint({0, 0});
  addChild(base, -1, "tabBase");
  _data = loginTask::decodePage(params.httpData);
  _rows = gameData().getDataFromCSV("loginrewordB");
  // A table that is not an array becomes an empty one, so that size() below means the number of
  // days and showDay falls back to an empty row.
  if (!_rows.is_array()) _rows = json::Value::array();

  auto picture = vx::createSprite(kPicture, {0, 0.5f});
  picture->setPosition(6, size.height / 2);
  addChild(picture, 0, "loginTaskPicture");
  const float right = size.width - kLeftWidth - 6;
  // The middle of the right-hand column; title, description and button are all centred on it.
  const float cx = kLeftWidth + right / 2;
  auto background = vx::getScaleNode(kBackground, {right, size.height - 10});
  background->setPosition(kLeftWidth, 5);
  addChild(background, 0, "loginTaskBackground");
  auto band = vx::getScaleNode(kTitleBand, {right - 30, 50});
  band->setPosition(kLeftWidth + 15, size.height - 70);
  addChild(band, 1);
  auto title = vx::createLabel({.fontSize = 24, .color = {255, 230, 120}});
  title->setPosition(cx, size.height - 45);
  addChild(title, 2, "loginTaskTitle");
  _title = title.get();
  auto strip = engine::Node::create();
  strip->setContentSize({right, 170});
  strip->setPosition(kLeftWidth, 160);
  addChild(strip, 2, "loginTaskStrip");
  _strip = strip.get();
  auto divider = vx::getScaleNode(kDivider, {right - 40, 4});
  divider->setPosition(kLeftWidth + 20, 140);
  addChild(divider, 1);
  auto description = vx::createLabel({.fontSize = 22});
  description->setPosition(cx, 110);
  addChild(description, 2, "loginTaskDescription");
  _description = description.get();
  auto button = vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.getReward),
                                        .endCallback = [this](engine::Touch&) { claim(); },
                                        .btnColor = std::string("green"),
                                        .btnSize = engine::Size{150, 56}});
  button->setPosition(cx, 52);
  addChild(button, 2, kClaimName);

  // Comes last because redraw writes to the title, strip and description through the pointers set
  // above.
  showDay(loginTask::currentDay(_data, static_cast<int>(_rows.size())));
}

void LoginTaskLayer::showDay(int day) {
  const int rows = static_cast<int>(_rows.size());
  // Keeps the day within the table: with 30 rows, 31 becomes 30 and 0 becomes 1. The inner max is
  // for an empty table, where the upper bound would be 0, below the lower one, which std::clamp
  // does not allow; the day is then 1 and its row an empty object.
  _day = std::clamp(day, 1, std::max(rows, 1));
  _row = _day <= rows ? _rows[static_cast<std::size_t>(_day - 1)] : json::Value::object();
  // State and rewards depend on the _day and _row just set, and redraw reads all four, so this
  // order matters.
  _state = loginTask::stateAt(_data, _day);
  _rewards = SignInRewards::loginTaskRewards(_row);
  redraw();
}

void LoginTaskLayer::redraw() {
  const int days = json::getInteger<int>(_row, "days");
  const int level = json::getInteger<int>(_row, "level");
  _title->setString(LANGUAGE_LOGINTASK_DESC(loginTask::dayWord(days, _data.totalDay), level));
  // Picks which description fits, from the day's conditions, the claim state, the player's current
  // level and the number of days. The result is used below as an index without a range check, so
  // each value it can return needs a text in loginTaskDescTextJq.
  const int entry = loginTask::descriptionEntry(days, level, _data, _state,
                                                static_cast<int>(gameUser().getLevel()),
                                                static_cast<int>(_rows.size()));
  _description->setString(LANGUAGE_KEY_ACTIVITIES.loginTaskDescTextJq[static_cast<std::size_t>(entry)]);

  // Clears the holders, icons and names of the day shown before; the strip itself stays.
  _strip->removeAllChildren();
  const engine::Size size = _strip->getContentSize();
  // The spots are read by reward index, so there must be one for each reward. They lie 16 above
  // the strip's middle, which leaves room for the names underneath.
  const auto spots = SortPos::sortFromMiddle({size.width / 2, size.height / 2 + 16},
                                             static_cast<int>(_rewards.size()), kRewardSpacing);
  for (std::size_t i = 0; i < _rewards.size(); ++i) {
    const RewardEntry& r = _rewards[i];
    auto holder = vx::createSprite(kItemBg, {0.5f, 0.5f});
    holder->setPosition(spots[i]);
    _strip->addChild(holder, 0, kRewardName);
    // A reward type of 0 is shown as an ordinary item.
    auto icon = ItemNode::createWithParams({._type_ = r.rewardtype == 0 ? RewardEntry::kItem : r.rewardtype,
                                            .itemId = r.id,
                                            .count = r.num,
                                            .touchShowTip = true});
    icon->setAnchorPoint({0.5f, 0.5f});
    const engine::Size hs = holder->getContentSize();
    icon->setPosition(hs.width / 2, hs.height / 2);
    holder->addChild(icon, 1, "loginTaskIcon");
    // The text comes from the icon, which must therefore exist first. The label goes on the strip,
    // not the holder, so its place is counted from the holder's spot: half the holder's height
    // plus 16 below.
    auto name = vx::createLabel({.text = icon->_Name, .fontSize = 18});
    name->setPosition(spots[i].x, spots[i].y - hs.height / 2 - 16);
    _strip->addChild(name, 1, "loginTaskRewardName");
  }
}

// Sends the `days` value of the row shown. The reward list is turned into a value when the request
// is made, so the pop-up still shows the claimed day's rewards although showDay has replaced
// _rewards by then.
void LoginTaskLayer::claim() {
  const int day = json::getInteger<int>(_row, "days");
  auto self = std::static_pointer_cast<LoginTaskLayer>(shared_from_this());
  // The claim raises REFRESH_TOP_INFO when properties came, as every claim does: its properties
  // are currencies (gold, diamonds), and a bar left unrefreshed would show the balances from
  // before the claim until some other change refreshed it.
  activity::sendClaim({.endpoint = "loginTaskReward?",
                       .params = json::Value{{"day", day}},
                       .page = self,
                       .options = {.popUpLast = true, .rowStateFirst = true},
                       .rewards = activity::rewardListValue(_rewards),
                       .rowState = [this, day](const HttpResponse&) {
                         // The server's list can be shorter than the table, so a day outside it is
                         // not marked; day 5 is entry 4.
                         if (day >= 1 && day <= static_cast<int>(_data.list.size())) {
                           _data.list[static_cast<std::size_t>(day - 1)].state = loginTask::kClaimed;
                         }
                         // Follows the marking because on the last day the page stays where it is:
                         // with 30 rows, claiming day 30 asks for 31, is held at 30 and must then
                         // read the new claimed state.
                         showDay(day + 1);
                       }});
}

void LoginTaskLayer::cleanup() {
  // Takes the large picture out of the texture cache when the page goes, so it does not stay there
  // for a page that is rarely shown. The base cleanup must still run, since this override replaces
  // it.
  engine::TextureCache::getInstance().removeTextureForKey(kPicture);
  engine::Node::cleanup();
}
