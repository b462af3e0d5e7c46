/*
 * Runs the wheel page from one parsed list reply kept in _data: create fills it, initUI builds the
 * page from it, and refreshData replaces it when the page is entered again. A spin goes from
 * getReard through onSpinReply, which stores balances and items at once, to turn, whose action
 * sequence calls stepDone after each step and endHandle at the end. _spinning stays set along that
 * path and blocks a second spin. Claims run beside it, with one flag per row in _claiming.
 */
#include "src/layer/timehero_layer/TimeHeroTurnLayer.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Scale9Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/images/Images.h"
#include "src/init/CustomEvent.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/GlobalScheduler.h"
#include "src/manager/PageFrame.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/http/VXHttp.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = json::Value;
using engine::Vec2;

namespace {

constexpr const char* kDir = "res/timehero/";
constexpr engine::Color3B kYellow{255, 220, 80};
constexpr float kRowWidth = 270;

std::string img(const char* name) {
  return std::string(kDir) + name;
}

std::shared_ptr<engine::Label> label(const std::string& text, float size,
                                     engine::Color3B color = {255, 255, 255}) {
  return VXLabel::createWithParams({.text = text, .fontSize = size, .color = color});
}

// A spin's or a claim's changed stacks: each entry's count is written into its stack; an entry
// of count 0 or without a count leaves its stack as it is.
void storeChangedCounts(const Value& bagItems) {
  DBTableItem::applyReplyItems(gameUser().getUserId(), bagItems,
                               DBTableItem::EmptyEntry::Skipped);
}

}  // namespace

// The points run clockwise from the upper right, so slot n sits at index n - 1 and its centre lies
// 22.5 + (n - 1) * 45 degrees from straight up: slot 3 at 112.5. stepDone relies on this order to
// turn an angle into a slot.
const std::vector<Vec2>& TimeHeroTurnLayer::slotPoints() {
  static const std::vector<Vec2> points = {{230, 291}, {298, 227}, {298, 140}, {230, 70},
                                           {140, 70},  {72, 140},  {72, 227},  {140, 291}};
  return points;
}

std::shared_ptr<TimeHeroTurnLayer> TimeHeroTurnLayer::create(const Value& data) {
  auto page = std::make_shared<TimeHeroTurnLayer>();
  page->initPage();
  // The reply is parsed before initUI, because the builders read the slots, rows, price and time
  // from _data.
  page->_data = TimeHero::WheelList::parse(data);
  page->initUI();
  return page;
}

// The order matters: the left column starts the countdown on _scheduler, the wheel is placed
// inside _mid, and the spin buttons take their positions from the size of _wheel.
void TimeHeroTurnLayer::initUI() {
  setName("TimeHeroTurnLayer");
  vx::buildBasePage(*this, {.bg = img("bg.png"), .isShadow = true});
  _scheduler = GlobalScheduler::create(shared_from_this());
  const auto size = getContentSize();
  _mid = vx::createSprite(img("mid.png"), {0.5f, 0.5f});
  _mid->setPosition(size.width / 2, (size.height - topBarHeight) / 2);
  addChild(_mid, 1, "midPanel");
  buildLeftColumn();
  buildWheel();
  buildSpinButtons();
  buildRightColumn();
}

void TimeHeroTurnLayer::buildLeftColumn() {
  const float area = getContentSize().height - topBarHeight;
  auto sign = vx::createSprite(img("sign.png"), {0.5f, 0.5f});
  sign->setPosition(140, area - 110);
  addChild(sign, 2, "eventSign");
  auto box = vx::createSprite(img("time.png"), {0.5f, 0.5f});
  box->setPosition(140, area / 2 - 40);
  addChild(box, 2, "timeBox");
  const auto boxSize = box->getContentSize();
  auto caption = label("活动剩余时间:", 20, kYellow);
  caption->setPosition(boxSize.width / 2, boxSize.height * 0.68f);
  box->addChild(caption, 1, "timeCaption");
  _timeValue = label("", 20);
  _timeValue->setPosition(boxSize.width / 2, boxSize.height * 0.32f);
  box->addChild(_timeValue, 1, "timeValue");
  startCountdown();
}

// Used for the first build and again after a refresh. With no time left it shows the ended text
// and registers nothing, so a countdown from an earlier list must be removed by the caller first.
void TimeHeroTurnLayer::startCountdown() {
  if (_data.diffTime <= 0) {
    _timeValue->setString(std::string(LANGUAGE_TIPS_WORDS249));
    return;
  }
  _timeValue->setString(LANGUAGE_KEY_CARNIVALTIME_DAY(static_cast<double>(_data.diffTime)));
  // The scheduler's callbacks hold the label weakly, so a tick that comes after the label is gone
  // does nothing.
  std::weak_ptr<engine::Label> value = _timeValue;
  // The 64-bit seconds are capped at 1 << 30 (1073741824) before the cast, so a huge value cannot
  // overflow the int.
  _scheduler->addCallback(
      _timeUpdateName, {.cdTime = static_cast<int>(std::min<std::int64_t>(_data.diffTime, 1 << 30)),
                        .perCall =
                            [value](int left) {
                              if (auto v = value.lock())
                                v->setString(LANGUAGE_KEY_CARNIVALTIME_DAY(left));
                            },
                        .endCall =
                            [value] {
                              if (auto v = value.lock())
                                v->setString(std::string(LANGUAGE_TIPS_WORDS249));
                            }});
}

void TimeHeroTurnLayer::buildWheel() {
  const auto mid = _mid->getContentSize();
  _wheel = vx::createSprite(img("turn_bg.png"), {0.5f, 0.5f});
  _wheel->setPosition(mid.width / 2, mid.height / 2 - 30);
  _mid->addChild(_wheel, 1, "wheel");
  const auto size = _wheel->getContentSize();
  const Vec2 centre{size.width / 2, size.height / 2};
  auto hub = vx::createButton({.normalFile = img("turn.png"), .pos = centre});
  _wheel->addChild(hub, 3, "hub");
  // The anchor at the middle of the lower edge puts the pivot on the wheel's centre, so rotating
  // the arrow swings its tip around the slots.
  _arrow = vx::createSprite("res/plugin/stageChapter/turn_arrow.png", {0.5f, 0});
  _arrow->setPosition(centre);
  _wheel->addChild(_arrow, 4, "arrow");
  _ring = vx::createSprite("res/common/common_selectHeroSp.png", {0.5f, 0.5f});
  _ring->setScale(0.75f);
  _ring->setVisible(false);
  _wheel->addChild(_ring, 2, "ring");
  // The ring gets a valid place on slot 1 while still hidden; turn makes it visible with the first
  // spin.
  moveRingTo(1);
  refreshItem();
}

// Rebuilds the eight holders from _data. The old ones are removed first, so a refresh does not
// stack new icons over old. An empty slot still gets its bare holder, which keeps _slotNodes and
// the names slot1 to slot8 in step with the slot numbers.
void TimeHeroTurnLayer::refreshItem() {
  for (auto& node : _slotNodes) node->removeFromParent();
  _slotNodes.clear();
  for (int k = 0; k < TimeHero::kSlots; ++k) {
    const auto& slot = _data.slots[static_cast<std::size_t>(k)];
    const Vec2 at = slotPoints()[static_cast<std::size_t>(k)];
    auto holder = engine::Node::create();
    holder->setPosition(at);
    if (slot) {
      auto icon = ItemNode::createWithParams(
          {._type_ = slot->itemType, .itemId = slot->itemId, .count = slot->itemCount});
      icon->setScale(0.75f);
      holder->addChild(icon, 0, "slotItem");
      auto sparkle = vx::createSprite("res/vip/effect/effect1.png", {0.5f, 0.5f});
      sparkle->setScale(0.6f);
      sparkle->runAction(
          engine::RepeatForever::create(getAnimation("res/vip/effect/effect", 1, 8, 0.1)));
      // The sparkle is created and animated for every filled slot, but shown only where the list
      // sets isXiyou.
      sparkle->setVisible(slot->isXiyou);
      holder->addChild(sparkle, 1, "sparkle");
    }
    _wheel->addChild(holder, 1, "slot" + std::to_string(k + 1));
    _slotNodes.push_back(holder);
  }
}

void TimeHeroTurnLayer::buildSpinButtons() {
  const auto size = _wheel->getContentSize();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // _prices is filled in loop order, single spin first and ten spins second; refreshData picks its
  // factor by that position.
  _prices.clear();
  for (int count : {1, 10}) {
    const float x = count == 1 ? 40 : size.width - 40;
    auto button = vx::createButton({.normalFile = img("lucky_draw_nomal.png"),
                                    .selectedFile = img("lucky_draw_select.png"),
                                    .text = count == 1 ? "转 一 次" : "转 十 次",
                                    .fontSize = 22,
                                    .endCallback =
                                        [weak, count](engine::Touch&) {
                                          if (auto self = weak.lock())
                                            static_cast<TimeHeroTurnLayer&>(*self).getReard(count);
                                        },
                                    .pos = Vec2{x, size.height + 40}});
    _wheel->addChild(button, 5, count == 1 ? "spinOneBtn" : "spinTenBtn");
    (count == 1 ? _oneBtn : _tenBtn) = button;
    auto price = engine::Node::create();
    price->setPosition(x - 20, size.height + 88);
    auto icon = vx::createSprite(IMAGE_KEY_HEADER_INGOT, {1, 0.5f});
    icon->setScale(0.8f);
    price->addChild(icon);
    // Ten spins are priced as nine: with a price of 20 the labels read 20 and 180. A missing price
    // counts as 0 here, and the node is then hidden below.
    auto figure = getCommonWhiteBMFontLabel(Value(_data.price.value_or(0) * (count == 1 ? 1 : 9)));
    figure->setAnchorPoint({0, 0.5f});
    figure->setPosition(4, 0);
    price->addChild(figure, 0, "priceValue");
    price->setVisible(_data.price.has_value());  // a list without a price shows none
    _wheel->addChild(price, 5, count == 1 ? "spinOnePrice" : "spinTenPrice");
    _prices.push_back(price);
  }
}

void TimeHeroTurnLayer::buildRightColumn() {
  const auto size = getContentSize();
  const float area = size.height - topBarHeight;
  auto column = vx::createSprite(img("right_bg.png"), {0.5f, 0.5f});
  column->setPosition(size.width - 152, area / 2);
  addChild(column, 2, "rightColumn");
  const auto col = column->getContentSize();
  auto title = vx::createSprite(img("lucky_draw_title.png"), {0.5f, 0.5f});
  title->setPosition(col.width / 2 - 30, col.height - 40);
  column->addChild(title, 1, "countTitle");
  _countValue = label(std::to_string(_data.turnCount), 24, kYellow);
  _countValue->setAnchorPoint({0, 0.5f});
  _countValue->setPosition(col.width / 2 + title->getContentSize().width / 2 - 20, col.height - 40);
  column->addChild(_countValue, 1, "turnCount");
  _list = engine::ListView::create({kRowWidth, kListHeight});
  _list->setBounceable(true);
  _list->setPosition((col.width - kRowWidth) / 2, col.height - 80 - kListHeight);
  column->addChild(_list, 1, "rewardRows");
  refreshTableView();
}

// Builds one row from its current state, so a changed state shows only after the list is rebuilt.
// _claiming must already be as long as the rows, which refreshTableView ensures before it calls
// this.
std::shared_ptr<engine::Node> TimeHeroTurnLayer::makeRow(std::size_t index) {
  const auto& row = _data.rows[index];
  auto node = engine::Node::create();
  // Three rows fill the visible list: 370 / 3 is about 123 high, of which the top 32 hold the
  // caption and the remaining 91 or so the strip with icon and button.
  const float h = kListHeight / 3;
  node->setContentSize({kRowWidth, h});
  node->setName("rewardRow");
  auto caption = label(LANGUAGE_GET_REWARD_TRUN(static_cast<double>(row.times)), 18, kYellow);
  caption->setPosition(kRowWidth / 2, h - 14);
  node->addChild(caption, 1, "rowCaption");
  auto strip = engine::Scale9Sprite::create(img("item_bg.png"));
  strip->setPreferredSize({kRowWidth, h - 32});
  strip->setAnchorPoint({0, 0});
  node->addChild(strip, 0, "rowStrip");
  // A row whose first reward could not be read keeps its caption and its button or mark, only
  // without an icon.
  if (row.first) {
    auto icon = ItemNode::createWithParams(
        {._type_ = row.first->rewardtype, .itemId = row.first->id, .count = row.first->num});
    icon->setScale(0.9f);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(52, (h - 32) / 2);
    node->addChild(icon, 1, "rowReward");
  }
  const Vec2 right{kRowWidth - 62, (h - 32) / 2};
  if (row.state == TimeHero::RewardRow::kClaimable) {
    std::weak_ptr<engine::Node> weak = weak_from_this();
    auto button =
        vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.getReward),
                                .fontSize = 22,
                                .endCallback =
                                    [weak, index](engine::Touch&) {
                                      if (auto self = weak.lock())
                                        static_cast<TimeHeroTurnLayer&>(*self).claim(index);
                                    },
                                .pos = right,
                                .btnSize = engine::Size{102, 46}});
    // A row rebuilt while its claim is still under way, for example because a spin ended
    // meanwhile, keeps its button disabled.
    button->setClickable(!_claiming[index]);
    node->addChild(button, 1, "claimBtn");
  } else {
    const char* mark =
        row.state == TimeHero::RewardRow::kClaimed ? "has_get.png" : "no_achieve.png";
    auto sprite = vx::createSprite(img(mark), {0.5f, 0.5f});
    sprite->setPosition(right);
    node->addChild(sprite, 1,
                   row.state == TimeHero::RewardRow::kClaimed ? "claimedMark" : "notYetMark");
  }
  return node;
}

// Rebuilds every row and scrolls back to the top. The resize keeps the flags of claims under way
// and gives added rows a false one; it has to come before makeRow, which reads them.
void TimeHeroTurnLayer::refreshTableView() {
  _claiming.resize(_data.rows.size(), false);
  _list->removeAllItems();
  for (std::size_t i = 0; i < _data.rows.size(); ++i) _list->pushBackItem(makeRow(i));
  _list->jumpToTop();
}

// --- Spinning ---

void TimeHeroTurnLayer::setSpinButtonsClickable(bool on) {
  _oneBtn->setClickable(on);
  _tenBtn->setClickable(on);
}

// _spinning is set before the request leaves and cleared on three ways out: a reply that is
// refused or too long, a failed request, and endHandle after a good spin. A path that skipped this
// would leave both buttons dead.
void TimeHeroTurnLayer::getReard(int count) {
  if (_spinning) return;
  _spinning = true;
  setSpinButtonsClickable(false);
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto page = [weak]() { return static_cast<TimeHeroTurnLayer*>(weak.lock().get()); };
  ClientHttp::requestAsyncInGameWithParams({
      .modules = "turnLimitPet?",
      .params = Value{{"sum", count}},
      .successCallback =
          [page](const HttpResponse& reply) {
            auto* self = page();
            if (!self) return;
            auto spin = TimeHero::SpinReply::parse(reply);
            // A refused spin, or one with a list too long to mean anything (toasted there),
            // leaves everything as it was.
            const bool refused = !spin.ok;
            // Only a refusal is toasted here, since replyListsFit has already reported a list that
            // is too long.
            if (refused || !vx::replyListsFit(reply)) {
              self->_spinning = false;
              self->setSpinButtonsClickable(true);
              if (refused) VXTOAST(msgOrNetworkText(spin.msg));
              return;
            }
            self->onSpinReply(spin);
          },
      .failedCallback =
          [page] {
            // The lock is released only if the page still exists, while the guide call and the
            // toast run either way.
            if (auto* self = page()) {
              self->_spinning = false;
              self->setSpinButtonsClickable(true);
            }
            GuideMarg::getInstance().tryReguide();
            VXTOAST(LANGUAGE_TIPS_WEBERROR);
          },
      .loadingType = HTTP_LOADING_TYPE::CIRCLE,
      .loadingParent = weak_from_this(),
      .targetNeedsToRetain = shared_from_this(),
      .maxListEntries = vx::kMaxItemEntries,
  });
}

void TimeHeroTurnLayer::onSpinReply(const TimeHero::SpinReply& reply) {
  // Only the balances the reply carries change.
  auto& user = gameUser();
  // A null balance means the reply did not carry it, so the user's present value must stay rather
  // than be overwritten.
  if (!reply.ingot.is_null()) user.setIngot(reply.ingot);
  if (!reply.silver.is_null()) user.setGold(reply.silver);
  if (!reply.feicui.is_null()) user.setFeicui(reply.feicui);
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TOP_INFO);
  // The count label changes at once, but the rows wait for endHandle, so a reward does not become
  // claimable before the arrow has stopped.
  if (reply.turnCount) _countValue->setString(std::to_string(*reply.turnCount));
  // The items are the player's now, whatever happens to the page while the wheel turns.
  storeChangedCounts(reply.bagItems);
  // Makes the next onEnter skip its refetch once, so that entry does not replace _data with a new
  // list.
  _first = true;
  // Going straight to endHandle still shows the rewards and unlocks the buttons; returning without
  // it would leave _spinning set.
  if (!reply.index) return endHandle(reply);  // no slot named: nothing to turn to
  turn(reply);
}

// Takes a slot number from 1 to 8, not an index; 0 would read before the start of the points.
void TimeHeroTurnLayer::moveRingTo(int slot) {
  _ringSlot = slot;
  _ring->setPosition(slotPoints()[static_cast<std::size_t>(slot - 1)]);
}

void TimeHeroTurnLayer::turn(const TimeHero::SpinReply& reply) {
  _ring->setVisible(true);
  // The reply counts slots from 0 and the page from 1, so index 2 means slot 3. The caller has
  // checked that an index is present.
  const int target = *reply.index + 1;
  // The turn starts from the previous stop, so _lastTar may only be overwritten after this call.
  const auto t = TimeHero::Turn::between(_lastTar, target);
  _lastTar = target;
  // One sequence of every step, so that no frame is lost between two steps.
  const auto degrees = static_cast<float>(TimeHero::kStepDegrees);
  std::vector<engine::FiniteActionPtr> steps;
  for (int j = 1; j <= t.steps; ++j) {
    steps.push_back(engine::RotateBy::create(t.stepSeconds(j), degrees));
    // Each rotation is followed by its own callback, which keeps _arrowAngle equal to the angle
    // the arrow has really reached.
    steps.push_back(engine::CallFunc::create([this] { stepDone(); }));
  }
  steps.push_back(engine::DelayTime::create(TimeHero::kEndPause));
  // The capture copies the reply, because the one parsed in getReard's callback is gone long
  // before the wheel stops.
  steps.push_back(engine::CallFunc::create([this, reply] { endHandle(reply); }));
  _arrow->runAction(engine::Sequence::create(std::move(steps)));
}

// After each step: on a slot's centre (every second step) the ring moves there.
void TimeHeroTurnLayer::stepDone() {
  // The angle keeps growing over all turns and is only wrapped for the test below. Multiples of
  // 22.5 are exact in a double, so comparing with == is reliable here.
  _arrowAngle += TimeHero::kStepDegrees;
  const double within = std::fmod(_arrowAngle, 360.0);
  // Slot centres are the odd multiples of 22.5. At 427.5 the wrapped angle is 67.5, the remainder
  // 22.5, and 67.5 / 45 = 1.5 cuts to 1, giving slot 2. At 45 the remainder is 0 and the ring
  // stays.
  if (std::fmod(within, 45.0) == TimeHero::kStepDegrees) {
    moveRingTo(static_cast<int>(within / 45.0) + 1);
  }
}

// Common end of a spin, with or without a turn. reach has to run before the rebuild, so that rows
// the new count has earned appear with their claim button.
void TimeHeroTurnLayer::endHandle(const TimeHero::SpinReply& reply) {
  ShowReward::create(reply.configs);
  if (reply.turnCount) _data.reach(*reply.turnCount);
  refreshTableView();
  _spinning = false;
  setSpinButtonsClickable(true);
}

// --- Claims ---

void TimeHeroTurnLayer::claim(std::size_t index) {
  // Ignores an index past the list and a second tap while the same row's claim is under way;
  // claims of different rows may overlap.
  if (index >= _data.rows.size() || _claiming[index]) return;
  _claiming[index] = true;
  // The button is disabled in place, since a full rebuild would also throw the list back to the
  // top. The cast gives null for a row without a claim button.
  if (auto* row = _list->getItem(index)) {
    if (auto* button = dynamic_cast<VXPushButton*>(row->getChildByName("claimBtn"))) {
      button->setClickable(false);
    }
  }
  const std::int64_t configId = _data.rows[index].configId;
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto page = [weak]() { return static_cast<TimeHeroTurnLayer*>(weak.lock().get()); };
  // Ends the row's claim and returns the page, or null if it is gone. The index is checked again
  // because a refresh may have brought a shorter list in the meantime.
  auto settle = [page, index] {
    auto* self = page();
    if (!self || index >= self->_claiming.size()) return self;
    self->_claiming[index] = false;
    return self;
  };
  VXHttp::requestAsyncInGameWithParams({
      .modules = "getLimitReward?",
      .params = Value{{"configId", configId}},
      .successCallback =
          [settle, index](const HttpResponse& reply) {
            // The flag is cleared before any rebuild, as makeRow would otherwise create the button
            // disabled again after a refusal.
            auto* self = settle();
            auto claimed = TimeHero::ClaimReply::parse(reply);
            const bool refused = !claimed.ok;
            if (refused || !vx::replyListsFit(reply)) {
              if (self) self->refreshTableView();
              if (refused) VXTOAST(msgOrNetworkText(claimed.msg));
              return;
            }
            // Items are stored and rewards shown even when the page has been closed; only the
            // row's change below needs the page.
            storeChangedCounts(claimed.bagItems);
            ShowReward::create(claimed.configs);
            if (!self || index >= self->_data.rows.size()) return;
            self->_data.rows[index].state = TimeHero::RewardRow::kClaimed;
            self->refreshTableView();
          },
      .failedCallback =
          [settle] {
            if (auto* self = settle()) self->refreshTableView();
            VXTOAST(LANGUAGE_TIPS_WEBERROR);
          },
      .targetNeedsToRetain = shared_from_this(),
  });
}

// --- Life ---

void TimeHeroTurnLayer::refreshData() {
  std::weak_ptr<engine::Node> weak = weak_from_this();
  ClientHttp::requestAsyncInGameWithParams({
      .modules = "limitPetList?",
      .successCallback =
          [weak](const HttpResponse& reply) {
            auto self = std::static_pointer_cast<TimeHeroTurnLayer>(weak.lock());
            if (!self || !isResultOk(reply)) return;
            // Slots, count, rows and time again; the arrow stays where it stands.
            self->_data = TimeHero::WheelList::parse(reply);
            self->_countValue->setString(std::to_string(self->_data.turnCount));
            self->refreshItem();
            for (std::size_t i = 0; i < self->_prices.size(); ++i) {
              auto* figure =
                  dynamic_cast<engine::Label*>(self->_prices[i]->getChildByName("priceValue"));
              if (figure)
                figure->setString(std::to_string(self->_data.price.value_or(0) * (i == 0 ? 1 : 9)));
              self->_prices[i]->setVisible(self->_data.price.has_value());
            }
            // The flags are set to the new list's length, all false, before the rows are built
            // from it.
            self->_claiming.assign(self->_data.rows.size(), false);
            self->refreshTableView();
            // The old countdown goes first. If the new list has no time left, startCountdown
            // registers nothing, and the old ticks would write over the ended text.
            self->_scheduler->removeCallback(_timeUpdateName);
            self->startCountdown();
          },
      .failedCallback = [] {},
      .targetNeedsToRetain = shared_from_this(),
  });
}

// The first entry after create needs no request, as the page was just built from a fresh reply.
// Later entries refetch unless a spin has set _first again.
void TimeHeroTurnLayer::onEnter() {
  BasePageLayer::onEnter();
  if (!_first) refreshData();
  _first = false;
}

void TimeHeroTurnLayer::cleanup() {
  // The flag makes repeated cleanup calls destroy the scheduler only once; the null check covers a
  // page whose initUI never ran.
  if (!_cleanedUp) {
    _cleanedUp = true;
    if (_scheduler) _scheduler->destroy(true);
  }
  BasePageLayer::cleanup();
}
