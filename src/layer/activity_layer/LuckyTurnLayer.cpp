/*
 * Runs the lucky wheel's tab page: a grid of eight prize cells on the left, and on the right a
 * wheel whose stars an arrow collects. A spin starts the arrow at once and sends the request; the
 * reply sets the slot and update turns the arrow onto it. The star then flies to its cell, covers
 * fade, and only then is the spin button released. The list _stars is the source of the collected
 * count, which decides the open cells, the claim and whether the multiplier may change. The spin,
 * multiplier, refresh and claim handlers each ask busy() first.
 */
#include "src/layer/activity_layer/LuckyTurnLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/item/ItemNode.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/ActivityHub.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/layer/activity_layer/LuckGamesRecords.h"
#include "src/layer/pub/ShowReward.h"
#include "src/layer/pub/SourceLackPop.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/macro/Toast.h"
#include "src/network/http/ClientHttp.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = json::Value;

namespace {

constexpr const char* kSpinFailed = "网络请求失败";
constexpr float kCellSpacing = 94;
constexpr float kCellScale = 0.75f;
constexpr int kLuckCoin = 6;  // the lucky coins of SourceLackPop

std::string amount(double n) { return json::numberText(n); }

// Falls back to the current figure when the key is absent or unreadable, so a reply that carries
// only some totals leaves the others as they were.
double numberOr(const Value& reply, std::string_view key, double current) {
  return json::has(reply, key) ? json::toNumber(json::member(reply, key)).value_or(current) : current;
}

// The path comes without an extension, because the skeleton and its atlas share one base name.
std::shared_ptr<engine::SkeletonAnimation> effect(std::string_view path, std::string_view animation,
                                                  bool loop) {
  const std::string p(path);
  auto spine = engine::SkeletonAnimation::create(p + ".json", p + ".atlas");
  spine->setAnimation(0, animation, loop);
  return spine;
}

}  // namespace

// Construction and build are separate steps because shared_from_this and weak_from_this work only
// once a shared_ptr owns the object, which is not yet so in a constructor.
std::shared_ptr<LuckyTurnLayer> LuckyTurnLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<LuckyTurnLayer> page(new LuckyTurnLayer());
  page->build(params);
  return page;
}

// The three accessors count from 1 and return null outside 1 to 8. The pointers do not own their
// nodes, so code that removes a cover or a star must also clear its entry.
engine::Node* LuckyTurnLayer::cell(int i) const { return i >= 1 && i <= 8 ? _cells[i - 1] : nullptr; }
engine::Node* LuckyTurnLayer::cover(int i) const { return i >= 1 && i <= 8 ? _covers[i - 1] : nullptr; }
engine::Node* LuckyTurnLayer::star(int i) const { return i >= 1 && i <= 8 ? _starNodes[i - 1] : nullptr; }

void LuckyTurnLayer::build(const ActivityTabParams& params) {
  initTabPage(params);
  const Value& data = params.httpData;
  _stars = Value::array();
  const Value& sent = json::member(data, "starList");
  // The list is rebuilt as exactly eight entries of 1 or 0, which lets the later code index it by
  // slot without checking its size.
  for (int i = 0; i < luckTurn::kSlots; ++i) {
    // A window without a star list has every star on the wheel.
    const bool has = !sent.is_array() || i >= static_cast<int>(sent.size()) ||
                     json::toInteger<int>(sent[static_cast<std::size_t>(i)]).value_or(1) != 0;
    _stars.push_back(has ? 1 : 0);
  }
  _rewards = luckTurn::sortedRewards(json::member(data, "rewardList"));
  _turnCost = json::getNumber(data, "turnCost");
  _surplusCount = json::getNumber(data, "surplusCount");
  _refreshCost = json::getNumber(data, "refreshCost");
  _luckMoney = json::toNumber(gameUser().getLuckyMoney()).value_or(0);
  // Counted before the grid is built, since buildGrid decides by this number which cells get a
  // cover.
  _luckyStar = luckTurn::collectedStars(_stars);
  // With no star collected the multiplier starts at position 1. Otherwise the round is under way
  // and the server's rate is restored, so a rate of 100 gives position 3.
  _rateNum = _luckyStar == 0 ? 1 : luckTurn::rateNumOf(json::member(data, "rate"));

  const engine::Size size = getContentSize();
  auto grid = engine::Node::create();
  grid->setContentSize({size.width / 2, size.height});
  addChild(grid, 1, "luckyGrid");
  _grid = grid.get();
  buildGrid();

  const float gridX = size.width / 4;
  auto refresh = vx::createCommonButton({.endCallback = [this](auto&) { pressRefresh(); },
                                         .btnColor = "blue", .btnSize = engine::Size{150, 46}});
  refresh->setPosition(gridX - 85, 138);
  addChild(refresh, 2, "luckyRefresh");
  _refresh = refresh.get();
  auto claim = vx::createCommonButton({.text = std::string(LANGUAGE_KEY_SPACEFETCH),
                                       .endCallback = [this](auto&) { pressClaim(); },
                                       .btnColor = "green", .btnSize = engine::Size{150, 46}});
  claim->setPosition(gridX + 85, 138);
  addChild(claim, 2, "luckyClaim");
  _claim = claim.get();
  const std::string vipLine = std::string(LANGUAGE_KEY_LUCKYTURN.level) + "lv" +
                              std::to_string(luckTurn::vipGroup(static_cast<int>(gameUser().getVip())));
  float y = 96;
  // The VIP line is followed by a gap of 24 and each description by 42, since descriptions may
  // wrap: the lines start at 96, 72 and 30.
  for (const std::string& line : {vipLine, LANGUAGE_KEY_LUCKYTURN.desc[1], LANGUAGE_KEY_LUCKYTURN.desc[2]}) {
    auto label = vx::createLabel({.text = line, .fontSize = 15, .anchor = {0, 1}});
    label->setPosition(48, y);
    label->setDimensions(size.width / 2 - 56, 0);
    addChild(label, 2, line == vipLine ? "luckyVip" : "luckyDesc");
    y -= line == vipLine ? 24 : 42;
  }

  // The wheel.
  auto wheel = vx::createSprite(kWheel, {0.5f, 0.5f});
  wheel->setPosition(size.width * 3 / 4, 200);
  addChild(wheel, 1, "luckyWheel");
  _wheel = wheel.get();
  const engine::Size ws = wheel->getContentSize();
  // The anchor near the image's lower end, not its middle, is the point laid on the wheel's
  // centre.
  auto arrow = vx::createSprite(kArrowImage, {0.5f, 0.1f});
  arrow->setPosition(ws.width / 2, ws.height / 2);
  wheel->addChild(arrow, 2, "luckyArrow");
  _arrow = arrow.get();
  // Needs _wheel, which is set above. Stars are added at order 1, below the arrow at 2 and the
  // spin button at 3.
  buildStars();
  auto spin = vx::createButton({.normalFile = "res/activities/luckyturn/lucky_spin.png",
                                .endCallback = [this](auto&) { pressSpin(); }});
  spin->setPosition(ws.width / 2, ws.height / 2);
  wheel->addChild(spin, 3, "luckySpin");
  _spin = spin.get();
  auto coin = vx::createSprite(kLuckIcon, {1, 0.5f});
  coin->setScale(0.6f);
  coin->setPosition(spin->getContentSize().width / 2, 12);
  spin->addChild(coin, 1);
  auto cost = vx::createLabel({.text = "", .fontSize = 18, .anchor = {0, 0.5f}});
  cost->setPosition(spin->getContentSize().width / 2, 12);
  spin->addChild(cost, 1, "luckyCost");
  _cost = cost.get();

  auto balance = vx::createLabel({.text = "", .fontSize = 20, .anchor = {0, 0.5f}});
  balance->setPosition(size.width / 2 + 10, size.height - 22);
  addChild(balance, 2, "luckyBalance");
  _balance = balance.get();
  auto rate = vx::createCommonButton({.endCallback = [this](auto&) { pressRate(); },
                                      .btnColor = "blue", .btnSize = engine::Size{110, 40}});
  rate->setPosition(size.width - 62, size.height - 24);
  addChild(rate, 2, "luckyRate");
  _rate = rate.get();
  // The multiplier can change only before the first star of a round; pressRate tests the same
  // condition.
  _rate->setEnable(_luckyStar == 0);
  auto chance = vx::createLabel({.text = "", .fontSize = 20});
  chance->setPosition(size.width * 3 / 4, 16);
  addChild(chance, 2, "luckyChance");
  _chance = chance.get();
  auto exchange = vx::createButton({.normalFile = "res/activities/luckyturn/lucky_exchange.png",
                                    .endCallback = [this](auto&) {
                                      vx::createRechargeVipLayer(hub());
                                    }});
  exchange->setPosition(size.width - 40, size.height - 84);
  addChild(exchange, 2, "luckyExchange");

  // The balance can change outside this page, so it is read again from the user data when this
  // event arrives.
  vx::addEventListenerWithNode({.name = CUSTOM_EVENT::REFRESH_UIANDDATA_DROPTURNBACK,
                                .callback =
                                    [this](engine::EventCustom&) {
                                      _luckMoney = json::toNumber(gameUser().getLuckyMoney()).value_or(0);
                                      showFigures();
                                    },
                                .node = this});
  showFigures();
  // Started last, when the arrow that update turns exists; while the phase is Idle the frames do
  // nothing.
  scheduleUpdate();
}

void LuckyTurnLayer::buildGrid() {
  // This destroys the nodes behind _cells and _covers, so the loop below must overwrite all eight
  // entries of both.
  _grid->removeAllChildren();
  const engine::Size size = _grid->getContentSize();
  for (int i = 1; i <= luckTurn::kSlots; ++i) {
    // A list shorter than eight still gets all eight holders, because flyStar takes its
    // destination from a cell whether or not a prize lies in it.
    const Value& row = i <= static_cast<int>(_rewards.size()) ? _rewards[static_cast<std::size_t>(i - 1)]
                                                             : json::member(Value(), "");
    const int column = (i - 1) % 4;
    // Four columns lie evenly about the middle: offsets run from -1.5 × 94 = -141 to 141. Cells 5
    // to 8 form the second row, 118 lower.
    const float x = size.width / 2 + (static_cast<float>(column) - 1.5f) * kCellSpacing;
    const float y = i <= 4 ? size.height - 60 : size.height - 178;
    auto holder = engine::Node::create();
    holder->setPosition(x, y);
    _grid->addChild(holder, 1, "luckyCell" + std::to_string(i));
    _cells[static_cast<std::size_t>(i - 1)] = holder.get();
    if (auto prize = luckTurn::prizeOf(row)) {
      auto item = ItemNode::createWithParams({._type_ = prize->rewardtype,
                                              .itemId = prize->id,
                                              .count = prize->num,
                                              .touchShowTip = true});
      item->setAnchorPoint({0.5f, 0.5f});
      item->setScale(kCellScale);
      holder->addChild(item, 1, "luckyItem");
      auto name = vx::createLabel({.text = item->_Name, .fontSize = 15});
      name->setPosition(0, -44);
      holder->addChild(name, 1, "luckyItemName");
      if (json::getInteger<int>(row, "rare") == 1) holder->addChild(effect(kRareSparkle, "animation", true), 2);
    }
    _covers[static_cast<std::size_t>(i - 1)] = nullptr;
    // Cell i opens at i stars: with 3 collected, cells 4 to 8 are covered, and each cover names
    // the number of stars it needs.
    if (i > _luckyStar) {
      auto cover = vx::createSprite(kRewardCover, {0.5f, 0.5f});
      const engine::Size cs = cover->getContentSize();
      auto need = vx::createSprite(kCoverNeed, {0.5f, 0.5f});
      need->setPosition(cs.width / 2, cs.height / 2 + 10);
      cover->addChild(need);
      auto number = vx::createLabel({.text = std::to_string(i), .fontSize = 20});
      number->setPosition(cs.width / 2 - 10, cs.height / 2 - 20);
      cover->addChild(number, 1, "luckyCoverNumber");
      auto small = vx::createSprite(kStarImage, {0.5f, 0.5f});
      small->setScale(0.4f);
      small->setPosition(cs.width / 2 + 14, cs.height / 2 - 20);
      cover->addChild(small, 1, "luckyCoverStar");
      holder->addChild(cover, 3, "luckyCover");
      _covers[static_cast<std::size_t>(i - 1)] = cover.get();
    }
  }
}

void LuckyTurnLayer::buildStars() {
  const engine::Size ws = _wheel->getContentSize();
  for (int i = 1; i <= luckTurn::kSlots; ++i) {
    auto& slot = _starNodes[static_cast<std::size_t>(i - 1)];
    // Runs again after a claim, so a node left from the last round goes before its pointer is
    // replaced.
    if (slot) slot->removeFromParent();
    slot = nullptr;
    if (json::toInteger<int>(_stars[static_cast<std::size_t>(i - 1)]).value_or(1) == 0) continue;
    // Angles run clockwise from the top, hence sine for x and cosine for y: slot 1 at 0 degrees is
    // straight up, slot 3 at 90 is to the right. The arrow uses the same slotAngle, so it points
    // at the star.
    const double rad = luckTurn::slotAngle(i) * M_PI / 180;
    auto s = vx::createSprite(kStarImage, {0.5f, 0.5f});
    s->setPosition(ws.width / 2 + kSlotRadius * static_cast<float>(std::sin(rad)),
                   ws.height / 2 + kSlotRadius * static_cast<float>(std::cos(rad)));
    _wheel->addChild(s, 1, "luckyStar" + std::to_string(i));
    slot = s.get();
  }
}

void LuckyTurnLayer::showFigures() {
  _balance->setString(std::string(LANGUAGE_KEY_LUCKYTURN.myLucky) + ":" + amount(_luckMoney));
  _cost->setString(amount(_turnCost));
  _chance->setString(std::string(LANGUAGE_KEY_LUCKYTURN.starChance) + luckTurn::starChanceText(_luckyStar));
  // _rateNum is a position from 1 to 4, not the multiplier itself, and serves directly as the
  // index of the caption.
  _rate->setText(LANGUAGE_MULTIPLE_RATE[static_cast<std::size_t>(_rateNum)]);
  std::string caption(LANGUAGE_BTN_KEY.shuaxin);
  // The icon is removed on each call, as otherwise repeated calls would stack icons and one would
  // remain beside the remaining count.
  _refresh->removeChildByName("luckyRefreshCoin");
  if (_surplusCount > 0) {
    caption += amount(_surplusCount) + "/3";
  } else {
    auto coin = vx::createSprite(kLuckIcon, {0.5f, 0.5f});
    coin->setScale(0.5f);
    coin->setPosition(_refresh->getContentSize().width - 50, _refresh->getContentSize().height / 2);
    _refresh->addChild(coin, 2, "luckyRefreshCoin");
    caption += "    " + amount(_refreshCost);
  }
  _refresh->setText(caption);
}

// Takes over whatever totals a reply carries. The collected count comes from _stars and not from
// the reply, so callers must update _stars before calling this.
void LuckyTurnLayer::takeTotals(const HttpResponse& reply) {
  if (json::has(reply, "rewardList")) _rewards = luckTurn::sortedRewards(json::member(reply, "rewardList"));
  _turnCost = numberOr(reply, "turnCost", _turnCost);
  _surplusCount = numberOr(reply, "surplusCount", _surplusCount);
  _refreshCost = numberOr(reply, "refreshCost", _refreshCost);
  if (auto money = json::toNumber(json::member(reply, "luckMoney"))) {
    _luckMoney = *money;
    // The user data is updated along with the page's figure, because pressSpin checks the price
    // against the user data.
    gameUser().setLuckyMoney(*money);
  }
  _luckyStar = luckTurn::collectedStars(_stars);
}

void LuckyTurnLayer::setSpinEnabled(bool on) { _spin->setEnable(on); }

// --- Buttons ---

void LuckyTurnLayer::pressRate() {
  if (busy() || _luckyStar > 0) return;
  // Steps through the positions 1, 2, 3, 4 and back to 1.
  _rateNum = _rateNum % luckTurn::kRates + 1;
  showFigures();
}

void LuckyTurnLayer::pressSpin() {
  if (busy()) return;
  // A balance below the price opens the source pop-up and sends nothing; the flags and the arrow
  // are still untouched here.
  if (_turnCost > json::toNumber(gameUser().getLuckyMoney()).value_or(0)) {
    if (hub()) hub()->addChild(SourceLackPop::create({.id = kLuckCoin}), 10);
    return;
  }
  _spinning = true;
  _rate->setEnable(false);
  setSpinEnabled(false);
  // The arrow starts before the reply is known. spinAngle works from the time since the press, so
  // the elapsed time must start at 0.
  _phase = Phase::Spinning;
  _elapsed = 0;
  _ease = 1;
  // The request can outlast the page, so the callbacks hold a weak reference and lock it on
  // arrival.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  ClientHttp::requestAsyncInGameWithParams(
      {.modules = "yaoTurnTable?",
       .params = Value{{"rate", _rateNum}},
       .successCallback =
           [weak](const HttpResponse& reply) {
             auto page = std::static_pointer_cast<LuckyTurnLayer>(weak.lock());
             if (page) return page->onSpinReply(reply);
             // The page has gone: the balance still follows the server.
             if (isResultOk(reply)) {
               if (auto money = json::toNumber(json::member(reply, "luckMoney"))) gameUser().setLuckyMoney(*money);
             }
           },
       .failedCallback =
           [weak] {
             if (auto page = std::static_pointer_cast<LuckyTurnLayer>(weak.lock())) page->onSpinFailed(kSpinFailed);
           },
       .loadingType = HTTP_LOADING_TYPE::NONE,
       .deliverAfterPageClosed = true});
}

void LuckyTurnLayer::onSpinReply(const HttpResponse& reply) {
  if (!isResultOk(reply)) return onSpinFailed(json::getString(reply, "msg"));
  const auto index = json::toInteger<int>(json::member(reply, "curIndex"));
  if (!index || *index < 0 || *index >= luckTurn::kSlots) {
    std::printf("lucky wheel: a spin reply names no slot 0 to 7; the arrow goes back\n");
    // The reply was accepted and may carry a new balance, so its totals are kept even though the
    // arrow has no slot to stop at.
    takeTotals(reply);
    showFigures();
    return onSpinFailed(LANGUAGE_TIPS_WEBERROR);
  }
  // The reply counts slots from 0, while the page's slots and accessors count from 1.
  _target = *index + 1;
  // Must come before takeTotals, which counts the zeros. The star's node stays on the wheel until
  // the arrow has stopped.
  _stars[static_cast<std::size_t>(_target - 1)] = 0;
  takeTotals(reply);
  showFigures();
  _from = _angle;
  // From 1080 degrees to slot 3 the turn is 450, which at 540 degrees a second lasts about 0.83 s.
  _turn = luckTurn::stopTurn(_angle, _target);
  _duration = _turn / luckTurn::kStopSpeed;
  _elapsed = 0;
  _phase = Phase::Stopping;
}

void LuckyTurnLayer::onSpinFailed(std::string_view toast) {
  // An empty message, as from a reply without a usable msg, is replaced by the general network
  // error.
  VXTOAST(toast.empty() ? std::string_view(LANGUAGE_TIPS_WEBERROR) : toast);
  _spinning = false;
  setSpinEnabled(true);
  _from = luckTurn::normalised(_angle);
  // The arrow goes on clockwise to the top: stopped at 1170 it is normalised to 90, turns another
  // 270 and needs 0.5 s. Already at 0, it goes straight to Idle.
  _turn = _from > 0 ? 360 - _from : 0;
  _duration = _turn / luckTurn::kStopSpeed;
  _elapsed = 0;
  _phase = _turn > 0 ? Phase::Returning : Phase::Idle;
  _angle = _from;
  // The multiplier stays locked: a failed first spin may have been counted by the server.
}

void LuckyTurnLayer::update(float dt) {
  if (_phase == Phase::Idle) return;
  _elapsed += dt;
  switch (_phase) {
    case Phase::Spinning:
      _angle = luckTurn::spinAngle(_elapsed);
      // Rises by 0.1 each half second up to 1.4, so 1.2 s of spinning gives 1.2. Only the
      // Returning phase uses it, which makes the way back depend on how long the arrow spun.
      _ease = 1.0 + 0.1 * std::min(4.0, std::floor(_elapsed / 0.5));
      break;
    case Phase::Stopping:
      if (_elapsed >= _duration) {
        // The exact slot angle replaces the last interpolated one, since a frame seldom falls on
        // the end time. The phase becomes Idle before arrowStopped, so the next frame cannot start
        // the star's flight again.
        _angle = luckTurn::slotAngle(_target);
        _arrow->setRotation(static_cast<float>(_angle));
        _phase = Phase::Idle;
        return arrowStopped();
      }
      _angle = _from + _turn * (_elapsed / _duration);
      break;
    case Phase::Returning:
      if (_elapsed >= _duration) {
        _angle = 0;
        _phase = Phase::Idle;
        break;
      }
      // An exponent below 1 starts fast and slows towards the end: with an ease of 1.4, half the
      // time covers about 61% of the turn.
      _angle = _from + _turn * std::pow(_elapsed / _duration, 1.0 / _ease);
      break;
    case Phase::Idle:
      break;
  }
  // _angle keeps counting full rounds during a spin; only the value given to the node is brought
  // within one round.
  _arrow->setRotation(static_cast<float>(luckTurn::normalised(_angle)));
}

void LuckyTurnLayer::arrowStopped() {
  showFigures();
  flyStar(_target);
}

void LuckyTurnLayer::flyStar(int slot) {
  engine::Node* s = star(slot);
  // The star is missing when the reply names a slot already emptied. Nothing will fly then, so the
  // controls are released here instead of in starArrived.
  if (!s) {
    _spinning = false;
    setSpinEnabled(true);
    return;
  }
  // The entry is cleared at once, but the node lives on in the wheel, where starArrived finds it
  // by name.
  _starNodes[static_cast<std::size_t>(slot - 1)] = nullptr;
  // The star flies to the cell it opens, the one numbered by the new count: the third star goes to
  // cell 3, whichever slot it came from.
  const int n = std::clamp(_luckyStar, 1, luckTurn::kSlots);
  auto burst = effect(kStarEffect, "atk1", false);
  burst->setPosition(s->getContentSize().width / 2, s->getContentSize().height / 2);
  s->addChild(burst, 1, "luckyStarBurst");
  std::weak_ptr<engine::Node> weakStar = s->weak_from_this();
  // The burst gets 0.8 s before the trail and the flight begin.
  s->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.8), engine::CallFunc::create([this, weakStar, slot, n] {
         auto flying = weakStar.lock();
         if (!flying) return;
         flying->removeChildByName("luckyStarBurst");
         auto trail = engine::ParticleSystem::create(kTrail);
         trail->setPosition(flying->getContentSize().width / 2, flying->getContentSize().height / 2);
         flying->addChild(trail, 1);
         // The star is a child of the wheel and the cell belongs to the grid, so the cell's
         // position is converted through world space into the wheel's.
         const engine::Vec2 to = _wheel->convertToNodeSpace(cell(n)->convertToWorldSpace({0, 0}));
         const engine::Vec2 from = flying->getPosition();
         const double distance = std::hypot(to.x - from.x, to.y - from.y);
         flying->runAction(engine::Sequence::create(
             {engine::MoveTo::create(distance / kStarSpeed, to),
              engine::CallFunc::create([this, slot, n] { starArrived(slot, n); })}));
       })}));
}

void LuckyTurnLayer::starArrived(int slot, int n) {
  engine::Node* flown = _wheel->getChildByName("luckyStar" + std::to_string(slot));
  if (flown) flown->setVisible(false);
  // Read before the loop below clears the entries, because the effect and the choice at the end
  // still need it.
  engine::Node* lastCover = cover(n);
  if (lastCover) {
    if (auto* small = lastCover->getChildByName("luckyCoverStar")) {
      auto atk = effect(kStarEffect, "atk2", false);
      atk->setScale(1.3f);
      atk->setPosition(small->getPosition());
      lastCover->addChild(atk, 2);
    }
  }
  // Goes over all cells up to n, not just the last, so an earlier cover still standing is opened
  // too. Each entry is cleared before the fade, since RemoveSelf will destroy the node.
  for (int i = 1; i <= n; ++i) {
    engine::Node* c = cover(i);
    if (!c) continue;
    _covers[static_cast<std::size_t>(i - 1)] = nullptr;
    c->runAction(engine::Sequence::create({engine::FadeOut::create(1), engine::RemoveSelf::create()}));
  }
  auto finish = [this, slot] {
    if (auto* f = _wheel->getChildByName("luckyStar" + std::to_string(slot))) f->removeFromParent();
    _spinning = false;
    setSpinEnabled(true);
  };
  // With a cover to open, the effect gets 0.8 s before the star is removed and spinning allowed
  // again; without one there is nothing to wait for.
  if (lastCover) {
    runAction(engine::Sequence::create({engine::DelayTime::create(0.8), engine::CallFunc::create(finish)}));
  } else {
    finish();
  }
}

void LuckyTurnLayer::pressRefresh() {
  if (busy()) return;
  // The prizes can be exchanged only before the first star of a round, so a press after that shows
  // a toast and sends nothing.
  if (_luckyStar > 0) {
    VXTOAST(LANGUAGE_KEY_LUCKYTURN.getStarToast);
    return;
  }
  _refreshing = true;
  std::weak_ptr<engine::Node> weak = weak_from_this();
  activity::sendClaim({.endpoint = "refreshTurnTable?",
                       .params = Value::object(),
                       .page = std::static_pointer_cast<engine::Node>(shared_from_this()),
                       .options = {.properties = activity::ClaimProperties::UpdateDataById},
                       .rowState = [this](const HttpResponse& reply) {
                         // takeTotals replaces the prize rows, which buildGrid then reads, so this
                         // order matters.
                         takeTotals(reply);
                         buildGrid();
                         showFigures();
                       },
                       .settled = [this] { _refreshing = false; }});
}

void LuckyTurnLayer::pressClaim() {
  if (busy()) return;
  _claiming = true;
  // Locked while the claim runs, so the multiplier shown stays the one used for the amounts below.
  _rate->setEnable(false);
  const int multiplier = luckTurn::multiplierOf(_rateNum);
  RewardList shown;
  // The first _luckyStar rows are the cells buildGrid leaves uncovered: 3 stars claim prizes 1 to
  // 3. A prize of 5 at position 3 is shown as 5 × 100 = 500.
  for (int i = 0; i < _luckyStar && i < static_cast<int>(_rewards.size()); ++i) {
    auto prize = luckTurn::prizeOf(_rewards[static_cast<std::size_t>(i)]);
    if (!prize) continue;
    prize->num *= multiplier;
    shown.push_back(*prize);
  }
  // True when prize rows exist but none can be shown, as with no stars collected; the reply
  // handler then opens the pop-up with an empty list itself.
  const bool emptyPopUp = shown.empty() && !_rewards.empty();
  activity::sendClaim({.endpoint = "turnTableReward?",
                       .params = Value::object(),
                       .page = std::static_pointer_cast<engine::Node>(shared_from_this()),
                       .options = {.topBarRefreshAlways = true},
                       .rewards = activity::rewardListValue(shown),
                       .rowState = [this, emptyPopUp](const HttpResponse& reply) {
                         if (emptyPopUp) ShowReward::create(Value::array());
                         _phase = Phase::Idle;
                         _angle = 0;
                         _arrow->setRotation(0);
                         setSpinEnabled(true);
                         // The new round begins with all eight stars back. This must precede
                         // takeTotals, which then counts 0, and the two rebuilds, which draw full
                         // stars and covered cells from that state.
                         for (auto& s : _stars) s = 1;
                         takeTotals(reply);
                         buildStars();
                         buildGrid();
                         _rate->setEnable(true);
                         showFigures();
                       },
                       .settled = [this] {
                         _claiming = false;
                         // A refused claim leaves the stars and so the multiplier as they were.
                         _rate->setEnable(_luckyStar == 0);
                       }});
}

// Stops the updates first, then drops the wheel's own textures from the cache, and leaves the rest
// to the base class.
void LuckyTurnLayer::cleanup() {
  unscheduleUpdate();
  auto& cache = engine::TextureCache::getInstance();
  for (const char* path : {kRewardCover, kCoverNeed, kWheel, kArrowImage, kStarImage}) cache.removeTextureForKey(path);
  ActivityTabPage::cleanup();
}
