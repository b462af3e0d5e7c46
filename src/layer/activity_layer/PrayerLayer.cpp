#include "src/layer/activity_layer/PrayerLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXRichLabelTTF.h"
#include "src/helper/NodeHelper.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/weaponshop_layer/WeaponShopDescPop.h"
#include "src/macro/Macro.h"
#include "src/macro/Toast.h"
#include "src/manager/GlobalScheduler.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/ClientHttp.h"

namespace json = engine::json;
using Value = json::Value;

namespace {

constexpr float kBoardStep = 80;
constexpr double kFlightDelay = 0.5;
constexpr double kFlightTime = 0.7;
constexpr double kShrinkTime = 0.65;
constexpr double kFlightRate = 2.2;
constexpr double kFrameTime = 0.15;

std::shared_ptr<ItemNode> rowIcon(const Value& row, bool amount) {
  ItemNodeParams params{._type_ = json::getInteger<int>(row, "typeA", 4), .itemId = json::getInteger<int>(row, "itemID")};
  if (amount) params.count = json::getNumber(row, "itemnum");
  auto icon = ItemNode::createWithParams(params);
  icon->setAnchorPoint({0.5f, 0.5f});
  return icon;
}

}  // namespace

std::shared_ptr<PrayerLayer> PrayerLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<PrayerLayer> page(new PrayerLayer());
  page->build(params);
  return page;
}

bool PrayerLayer::hintVisible() const { return _hintLabel && _hintLabel->isVisible(); }
bool PrayerLayer::countdownRunning() const { return _scheduler && _scheduler->isRunning(kCountdown); }

engine::Node* PrayerLayer::dayIcon(int slot) const {
  return _dayHolder ? _dayHolder->getChildByName("prayerDay" + std::to_string(slot)) : nullptr;
}
engine::Node* PrayerLayer::boardIcon(int slot) const {
  return slot >= 1 && slot <= static_cast<int>(_boardIcons.size()) ? _boardIcons[static_cast<std::size_t>(slot - 1)]
                                                                   : nullptr;
}

void PrayerLayer::takeRecord(const Value& record) {
  _curWishPoint = json::getInteger<int>(record, "curWishPoint");
  _canWishCount = json::getInteger<int>(record, "canWishCount");
  _state = json::getInteger<int>(record, "state");
  _diffTime = std::max(0, json::getInteger<int>(record, "diffTime"));
  _dayRevert = json::getInteger<int>(record, "dayRevert");
  _prayedIcons = json::member(record, "list").is_array() ? json::member(record, "list") : Value::array();
  _dates = Value::array();
  for (auto key : {"beginMonth", "beginDay", "endMonth", "endDay"}) _dates.push_back(json::getString(record, key));
  _prayData = Value::array();
  const int day = prayer::openDay(record);
  for (int i = (day - 1) * prayer::kSlotsPerDay; i < day * prayer::kSlotsPerDay; ++i) {
    if (i < static_cast<int>(_mywish.size())) _prayData.push_back(_mywish[static_cast<std::size_t>(i)]);
  }
}

void PrayerLayer::build(const ActivityTabParams& params) {
  initTabPage(params);
  _scheduler = GlobalScheduler::create(shared_from_this());
  for (const auto& row : gameData().getDataFromCSV("Mywish")) {
    if (row.is_object()) _mywish.push_back(row);
  }
  takeRecord(params.httpData);
  _openDay = prayer::openDay(params.httpData);

  const engine::Size size = getContentSize();
  const float top = size.height;
  auto pointCaption = vx::createSprite(kPointCaption, {0, 0.5f});
  pointCaption->setPosition(20, top - 26);
  addChild(pointCaption, 1);
  auto points = vx::createLabel({.text = "", .fontSize = 22, .anchor = {0, 0.5f}});
  points->setPosition(140, top - 26);
  addChild(points, 1, "prayerPoints");
  _points = points.get();
  auto hint = VXRichLabelTTF::createWithParams({.fontSize = 18, .anchor = {0, 0.5f}, .pos = {20, top - 62}});
  addChild(hint, 1, "prayerHint");
  _hintLabel = hint.get();
  auto countCaption = vx::createSprite(kCountCaption, {0, 0.5f});
  countCaption->setPosition(size.width / 2 - 90, top - 26);
  addChild(countCaption, 1);
  auto count = vx::createLabel({.text = "", .fontSize = 22, .anchor = {0, 0.5f}});
  count->setPosition(size.width / 2 + 30, top - 26);
  addChild(count, 1, "prayerCount");
  _count = count.get();
  auto picture = vx::createSprite(kTopPicture, {0.5f, 0.5f});
  picture->setPosition(size.width - 90, top - 34);
  addChild(picture, 1);
  auto cost = vx::createLabel({.text = LANGUAGE_KEY_PRAYER[3], .fontSize = 15});
  cost->setPosition(size.width - 110, top - 80);
  addChild(cost, 1, "prayerCost");

  auto days = engine::Node::create();
  addChild(days, 1, "prayerDays");
  _dayHolder = days.get();
  buildDayIcons();
  auto dates = vx::createLabel({.text = "", .fontSize = 18});
  dates->setPosition(size.width / 2, 156);
  addChild(dates, 1, "prayerDates");
  _datesLabel = dates.get();

  auto board = engine::Node::create();
  board->setPosition(size.width / 2 - kBoardStep * (prayer::kBoardSlots - 1) / 2, 96);
  addChild(board, 2, "prayerBoard");
  _board = board.get();
  for (int i = 1; i <= prayer::kBoardSlots; ++i) {
    auto frame = vx::createSprite(kSlotFrame, {0.5f, 0.5f});
    frame->setPosition(boardSlot(i));
    board->addChild(frame, 0);
  }
  auto button = vx::createCommonButton({.endCallback = [this](auto&) { claim(); },
                                        .btnColor = "green", .btnSize = engine::Size{150, 46}});
  button->setPosition(size.width / 2, 30);
  addChild(button, 2, "prayerClaim");
  _claim = button.get();
  refreshUI(false, true);
}

engine::Vec2 PrayerLayer::boardSlot(int slot) const {
  return {kBoardStep * static_cast<float>(slot - 1), 0};
}

void PrayerLayer::buildDayIcons() {
  _dayHolder->removeAllChildren();
  const engine::Size size = getContentSize();
  for (int i = 1; i <= static_cast<int>(_prayData.size()); ++i) {
    auto icon = rowIcon(_prayData[static_cast<std::size_t>(i - 1)], false);
    icon->setScale(kDayIconScale);
    const int column = (i - 1) % 5;
    icon->setPosition(size.width / 2 + (static_cast<float>(column) - 2) * 96, i <= 5 ? size.height - 122 : size.height - 204);
    icon->setTouchShowTip(false);
    icon->setName("prayerDay" + std::to_string(i));
    _dayHolder->addChild(icon, 1);
    auto touch = vx::createButton({.normalNode = engine::Node::create(),
                                   .endCallback = [this, i](auto&) { touchDay(i); },
                                   .touchSize = engine::Size{ItemNode::kSize, ItemNode::kSize}});
    touch->setPosition(icon->getPosition());
    _dayHolder->addChild(touch, 2, "prayerDayTouch" + std::to_string(i));
  }
}

void PrayerLayer::setHint(const std::string& text, bool visible) {
  _hint = visible ? text : "";
  _hintLabel->setString(text);
  _hintLabel->setVisible(visible);
}

void PrayerLayer::refreshUI(bool animation, bool timer) {
  if (!_scheduler) return;
  if (timer) {
    switch (prayer::hintOf(static_cast<int>(gameUser().getLevel()), _curWishPoint, _dayRevert)) {
      case prayer::Hint::LevelTooLow:
        setHint(LANGUAGE_KEY_PRAYER[1], true);
        break;
      case prayer::Hint::Hidden:
        setHint("", false);
        _scheduler->removeCallback(kCountdown);
        break;
      case prayer::Hint::DayLimit:
        setHint(LANGUAGE_KEY_PRAYER[2], true);
        _scheduler->removeCallback(kCountdown);
        break;
      case prayer::Hint::Countdown:
        setHint(LANGUAGE_KEY_PRAYERTIMER(_diffTime), true);
        _backoff.onCountdown(_diffTime);
        if (_diffTime > 0) {
          _scheduler->addCallback(kCountdown, {.cdTime = _diffTime,
                                               .perCall = [this](int left) {
                                                 if (left > 0) setHint(LANGUAGE_KEY_PRAYERTIMER(left), true);
                                               },
                                               .endCall = [this] { countdownEnded(); }});
        } else {
          _scheduler->removeCallback(kCountdown);
          countdownEnded();
        }
        break;
    }
  }
  _points->setString(std::to_string(_curWishPoint));
  _count->setString(std::to_string(_canWishCount));
  _datesLabel->setString(LANGUAGE_PRAYER_DAYS(_dates[0], _dates[1], _dates[2], _dates[3]));
  if (animation) {
    flyToBoard();
  } else {
    rebuildBoard();
  }
  if (_state == 1) {
    _claim->setEnable(true);
    _claim->setText(LANGUAGE_KEY_FETCHREWARD);
  } else {
    _claim->setEnable(false);
    _claim->setText(LANGUAGE_KEY_PRAYER[6]);
  }
}

void PrayerLayer::countdownEnded() {
  const double delay = _backoff.nextDelay();
  if (delay <= 0) return refreshData();
  scheduleOnce([this](float) { refreshData(); }, delay, "prayerRefetch");
}

void PrayerLayer::rebuildBoard() {
  for (auto* icon : _boardIcons) icon->removeFromParent();
  _boardIcons.clear();
  int slot = 0;
  for (const auto& w : _prayedIcons) {
    if (slot == prayer::kBoardSlots) {
      std::printf("wish page: the wished list holds more than ten entries; the board shows ten\n");
      break;
    }
    const auto pos = json::toInteger<int>(w);
    ++slot;
    if (!pos || *pos < 1 || *pos > static_cast<int>(_mywish.size())) {
      auto empty = engine::Node::create();
      _board->addChild(empty, 1);
      _boardIcons.push_back(empty.get());
      continue;
    }
    auto icon = rowIcon(_mywish[static_cast<std::size_t>(*pos - 1)], true);
    icon->setScale(kBoardIconScale);
    icon->setTouchShowTip(true);
    icon->setPosition(boardSlot(slot));
    icon->setName("prayerBoardIcon");
    _board->addChild(icon, 1);
    _boardIcons.push_back(icon.get());
  }
  _prayedNums = static_cast<int>(_boardIcons.size());
}

void PrayerLayer::touchDay(int slot) {
  if (_canWishCount <= 0) {
    VXTOAST(LANGUAGE_KEY_PRAYER[4]);
    return;
  }
  if (_curWishPoint <= 0) {
    VXTOAST(LANGUAGE_KEY_PRAYER[5]);
    return;
  }
  const Value& row = _prayData[static_cast<std::size_t>(slot - 1)];
  auto pop = WeaponShopDescPop::create({.sData = Value{{"_type_", json::getInteger<int>(row, "typeA")},
                                                      {"itemId", json::getInteger<int>(row, "itemID")}},
                                        .sPrayId = slot,
                                        .sPrayDay = _openDay,
                                        .parentLayer = std::static_pointer_cast<PrayerLayer>(shared_from_this()),
                                        .removeLayout = true});
  LayerManager::addLayout(pop, {.noHide = true});
  pop->show();
}

void PrayerLayer::takeWish(const Value& record) {
  for (auto [key, field] : {std::pair{"curWishPoint", &_curWishPoint}, {"canWishCount", &_canWishCount},
                            {"state", &_state}, {"dayRevert", &_dayRevert}}) {
    if (auto n = json::toInteger<int>(json::member(record, key))) *field = *n;
  }
  if (auto n = json::toInteger<int>(json::member(record, "diffTime"))) _diffTime = std::max(0, *n);
  if (json::member(record, "list").is_array()) _prayedIcons = json::member(record, "list");
}

void PrayerLayer::createAnimationIcon(int index) {
  if (index < 1 || index > static_cast<int>(_prayData.size())) return;
  removeAnimationIcon();
  const engine::Size size = getContentSize();
  auto cover = vx::createDialog();
  cover->setOpacity(150);
  cover->setPosition(convertToNodeSpace({0, 0}));  // the whole screen, wherever the page lies
  addChild(cover, 50, kCoverName);
  auto light = vx::createSprite();
  light->setPosition(size.width / 2, size.height / 2 + 40);
  light->runAction(engine::RepeatForever::create(getAnimation(kLightFrames, 1, 12, kFrameTime)));
  addChild(light, 51, "prayerLight");
  _light = light.get();
  auto icon = rowIcon(_prayData[static_cast<std::size_t>(index - 1)], true);
  icon->setScale(1.4f);
  icon->setPosition(size.width / 2, size.height / 2 + 40);
  addChild(icon, 52, "prayerMoveIcon");
  _moveIcon = icon.get();
}

void PrayerLayer::removeAnimationIcon() {
  for (const char* name : {"prayerMoveIcon", "prayerLight", kCoverName}) {
    if (auto* n = getChildByName(name)) n->removeFromParent();
  }
  _moveIcon = nullptr;
  _light = nullptr;
}

void PrayerLayer::flyToBoard() {
  const int s = static_cast<int>(_prayedIcons.size());
  if (!_moveIcon || s < 1 || s > prayer::kBoardSlots) {
    // Nothing to fly (or no free slot on the board): show the list as it stands.
    removeAnimationIcon();
    return rebuildBoard();
  }
  const engine::Vec2 to = convertToNodeSpace(_board->convertToWorldSpace(boardSlot(s)));
  auto flight = [&](float scale) {
    return engine::Spawn::create({engine::EaseIn(engine::MoveTo::create(kFlightTime, to), kFlightRate),
                                  engine::EaseIn(engine::ScaleTo::create(kShrinkTime, scale), kFlightRate)});
  };
  engine::Node* icon = _moveIcon;
  _moveIcon = nullptr;
  icon->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kFlightDelay), flight(kBoardIconScale), engine::CallFunc::create([this, icon, s] {
         auto kept = icon->shared_from_this();
         icon->removeFromParent();
         icon->setPosition(boardSlot(s));
         icon->setName("prayerBoardIcon");
         if (auto* item = dynamic_cast<ItemNode*>(icon)) item->setTouchShowTip(true);
         _board->addChild(kept, 1);
         _boardIcons.push_back(icon);
         ++_prayedNums;
         auto impact = vx::createSprite();
         impact->setPosition(boardSlot(s));
         impact->runAction(engine::Sequence::create(
             {getAnimation(kImpactFrames, 1, 7, kFrameTime), engine::RemoveSelf::create()}));
         _board->addChild(impact, 2, "prayerImpact");
       })}));
  if (_light) {
    engine::Node* light = _light;
    _light = nullptr;
    light->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFlightDelay),
         engine::Spawn::create({flight(0.2f), engine::FadeOut::create(kFlightTime)}),
         engine::CallFunc::create([this, light] {
           light->removeFromParent();
           if (auto* cover = getChildByName(kCoverName)) cover->removeFromParent();
         })}));
  }
}

void PrayerLayer::claim() {
  if (_state != 1) return;
  // The pop-up shows what the claim applies: the wished rows are the page's, not the server's.
  activity::sendClaim({.endpoint = "wishReward?",
                       .params = Value::object(),
                       .page = shared_from_this(),
                       .options = {.properties = activity::ClaimProperties::DBUpdateProperty},
                       .rewardsFromGains = true,
                       .rowState = [this](const HttpResponse& reply) {
                         if (auto n = json::toInteger<int>(json::member(reply, "canWishCount"))) _canWishCount = *n;
                         _prayedIcons = Value::array();
                         _state = 0;
                         refreshUI(false, false);
                       }});
}

void PrayerLayer::refreshData() {
  if (!_scheduler) return;
  std::weak_ptr<engine::Node> weak = weak_from_this();
  ClientHttp::requestAsyncInGameWithParams(
      {.modules = "wishState?",
       .successCallback =
           [weak](const HttpResponse& reply) {
             auto page = std::static_pointer_cast<PrayerLayer>(weak.lock());
             if (!page || !page->_scheduler) return;
             if (!isResultOk(reply)) {
               VXTOAST(json::getString(reply, "msg"));
               return;
             }
             page->takeRecord(reply);
             const int day = prayer::openDay(reply);
             if (day != page->_openDay) {
               page->_openDay = day;
               page->buildDayIcons();
             }
             page->refreshUI(false, true);
           },
       .failedCallback = [] { VXTOAST(LANGUAGE_TIPS_WEBERROR); },
       .loadingType = HTTP_LOADING_TYPE::CIRCLE,
       .loadingParent = weak});
}

void PrayerLayer::cleanup() {
  if (_scheduler) _scheduler->destroy();
  _scheduler.reset();
  _boardIcons.clear();
  auto& cache = engine::TextureCache::getInstance();
  for (const char* path : {kPointCaption, kCountCaption, kTopPicture, kSlotFrame}) cache.removeTextureForKey(path);
  for (const auto& [prefix, last] : {std::pair{kLightFrames, 12}, std::pair{kImpactFrames, 7}}) {
    for (int i = 1; i <= last; ++i) cache.removeTextureForKey(std::string(prefix) + std::to_string(i) + ".png");
  }
  ActivityTabPage::cleanup();
}
