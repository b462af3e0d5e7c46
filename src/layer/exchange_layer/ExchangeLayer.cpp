/*
 * Builds a two-sided recruitment page and keeps both sides' waits for a free draw running. Setup
 * makes the panels and the hero controls, then asks the server for the countdowns; the first good
 * reply adds the treasure controls. Every new countdown ends in checkFreeExchange, which sets each
 * built side's look and restarts the one shared ticker. From there tick shows and lowers the
 * countdowns second by second until a side turns free. A draw locks its side's buttons, and an
 * accepted reply updates currency, stones and rewards before its new countdown is stored. Cleanup
 * must run to drop the listeners, because they hold a raw pointer to the page.
 */
#include "src/layer/exchange_layer/ExchangeLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/Director.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/ItemId.h"
#include "src/data/RecruitPrice.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/exchange_layer/RecruitDraw.h"
#include "src/layer/topBarLayer/TopBarLayer.h"
#include "src/macro/Macro.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"
#include "src/manager/ReplySync.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/http/HttpRequest.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"
#include "src/vx/RedPointName.h"

namespace json = engine::json;
using Value = json::Value;
using engine::Vec2;

namespace {

constexpr const char* kBackgroundSkeleton = "res/exchange/exchange_bg";
constexpr const char* kDiamondIcon = "res/common/common_gold.png";
constexpr const char* kRedPointImage = "res/common/heroList_redPoint.png";
constexpr engine::Size kDrawButtonSize{150, 54};
constexpr engine::Size kEntryTouchSize{100, 100};
constexpr float kButtonOffset = 105;  // each draw button's distance from the panel's centre
constexpr float kButtonsY = -150;     // below the panel's centre
// Like kButtonsY, this and the next three are offsets from the panel's vertical centre: negative
// lies below it, positive above.
constexpr float kPriceY = -200;
constexpr float kCountdownY = -95;
constexpr float kTipY = -50;
constexpr float kStoneY = 205;
constexpr engine::Color3B kGreen{60, 230, 60};
constexpr engine::Color3B kOrange{255, 160, 30};
constexpr engine::Color3B kPurple{200, 110, 255};
constexpr engine::Color3B kYellow{255, 220, 80};

std::shared_ptr<engine::Label> label(const std::string& text, float size, engine::Vec2 pos,
                                     engine::Color3B color = {255, 255, 255},
                                     engine::Vec2 anchor = {0.5f, 0.5f}) {
  return VXLabel::createWithParams(
      {.text = text, .fontSize = size, .pos = pos, .color = color, .anchor = anchor});
}

// A row of labels set one after another from `start`, left-aligned, each in its colour.
void addTextRow(
    engine::Node& parent, engine::Vec2 start,
    std::initializer_list<std::pair<std::shared_ptr<engine::Label>, const char*>> parts) {
  // x moves on by each label's width: from a start of 100, a label 50 wide puts the next one at
  // 150. The row is laid out once, so code that later changes a text must move the labels after
  // it, as setCountingLook and refreshRemainCount do.
  float x = start.x;
  for (const auto& [part, name] : parts) {
    part->setAnchorPoint({0, 0.5f});
    part->setPosition(x, start.y);
    x += part->getContentSize().width;
    parent.addChild(part, 2, name);
  }
}

std::string countdownText(std::int64_t seconds) {
  return getCdStringWithNumber(static_cast<double>(seconds));
}

}  // namespace

std::shared_ptr<ExchangeLayer> ExchangeLayer::create() {
  // Setup runs after make_shared because init uses weak_from_this and shared_from_this, which need
  // an owning shared_ptr and so can't work from the constructor.
  auto page = std::make_shared<ExchangeLayer>();
  page->initPage();
  page->init();
  return page;
}

TopBarLayer* ExchangeLayer::topBar() {
  // Null when no child has this name or when that child is of another type, so a caller has to
  // test the result before using it.
  return dynamic_cast<TopBarLayer*>(getChildByName("TopBarLayer"));
}

void ExchangeLayer::init() {
  setName("ExchangeLayer");
  vx::buildBasePage(*this, {.bg = kBackground});
  // The order below matters: the stone rows read the unlock rule, the hero flags choose each
  // panel's image and place, and initHeroUI adds its widgets to the panel that buildBackground
  // makes. The request goes last, so its reply finds the hero side complete.
  _unlock = ExchangeUnlockRule::fromTable();
  _hero.hero = true;
  _equip.hero = false;
  buildBackground();
  initHeroUI();
  requestOpening();
}

void ExchangeLayer::buildBackground() {
  const engine::Size size = getContentSize();
  // The skeleton and the panels are centred in the area left under the top bar, while the shade
  // covers the full height.
  const float areaHeight = size.height - topBarHeight;
  auto shade = engine::LayerColor::create({0, 0, 0, 128}, size.width, size.height);
  addChild(shade, 0, "shade");
  auto mist = engine::SkeletonAnimation::create(std::string(kBackgroundSkeleton) + ".json",
                                                std::string(kBackgroundSkeleton) + ".atlas", 1);
  mist->setTimeScale(0.5f);
  mist->setAnimation(0, "animation", true);
  mist->setPosition(size.width / 2, areaHeight / 2);
  addChild(mist, 0, "exchangeBg");
  for (Side* side : {&_hero, &_equip}) {
    side->panel = vx::createSprite(side->hero ? kHeroPanelImage : kEquipPanelImage, {0.5f, 0.5f});
    // The panels are centred at a quarter and three quarters of the width, so at a width of 960
    // they stand at x 240 and 720.
    side->panel->setPosition(size.width * (side->hero ? 0.25f : 0.75f), areaHeight / 2);
    addChild(side->panel, 1, side->hero ? "heroPanel" : "equipPanel");
  }
}

// Both draw buttons of a side with their prices, the discount badge and the free label.
void ExchangeLayer::buildDrawButtons(Side& side, std::int64_t recruitId) {
  auto& panel = *side.panel;
  const Vec2 mid{panel.getContentSize().width / 2, panel.getContentSize().height / 2};
  // The buttons belong to the page's own tree, so their callbacks hold it weakly; a shared pointer
  // here would make a cycle that keeps the page alive. The side's flag is copied, and a tap after
  // the page is gone does nothing.
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto draw = [weak, hero = side.hero](int times) {
    auto self = weak.lock();
    if (!self) return;
    auto& page = static_cast<ExchangeLayer&>(*self);
    hero ? page.doHttpRequest(times) : page.doHttpRequest_Equip(times);
  };
  for (int times : {1, 10}) {
    const float x = mid.x + (times == 1 ? -kButtonOffset : kButtonOffset);
    auto button = vx::createCommonButton(
        {.text = std::string(times == 1 ? LANGUAGE_BTN_KEY.chouyici : LANGUAGE_BTN_KEY.choushici),
         .endCallback = [draw, times](engine::Touch&) { draw(times); },
         .pos = Vec2{x, mid.y + kButtonsY},
         .btnColor = std::string(times == 1 ? "green" : "blue"),
         .btnSize = kDrawButtonSize});
    panel.addChild(button, 2, times == 1 ? "oneDrawBtn" : "tenDrawBtn");
    auto icon = vx::createSprite(kDiamondIcon, {1, 0.5f});
    // The icon is anchored at its right edge and the figure at its left edge, so the price grows
    // to the right from the button's centre line with a gap of 4 after the diamond. A price that
    // can't be found is shown as 0.
    icon->setPosition(x - 4, mid.y + kPriceY);
    panel.addChild(icon, 2, times == 1 ? "onePriceIcon" : "tenPriceIcon");
    auto figure =
        getCommonWhiteBMFontLabel(Value(RecruitPrice::drawPrice(recruitId, times).value_or(0)));
    figure->setAnchorPoint({0, 0.5f});
    figure->setPosition(x, mid.y + kPriceY);
    panel.addChild(figure, 2, times == 1 ? "onePrice" : "tenPrice");
    if (times == 1) {
      // The one-draw widgets are kept because showPrice switches between the price and the free
      // label. The ten draw has no free state, so its price needs no handle and stays visible.
      side.oneButton = button;
      side.onePrice = figure;
      side.onePriceIcon = icon;
      side.freeThisTime = label(std::string(LANGUAGE_BTN_KEY.bencimianfei), 16,
                                {kDrawButtonSize.width / 2, kDrawButtonSize.height + 16}, kGreen);
      button->addChild(side.freeThisTime, 3, "freeThisTime");
    } else {
      side.tenButton = button;
      RecruitDraw::addDiscountBadge(*button);
    }
  }
}

// The stones of a side, their exchange entry and its red point.
void ExchangeLayer::buildStoneRow(Side& side, const char* name, const char* icon,
                                  const char* entryImage, const char* entryPressed,
                                  const char* subPath) {
  auto& panel = *side.panel;
  const Vec2 mid{panel.getContentSize().width / 2, panel.getContentSize().height / 2};
  auto caption = label(std::string(name) + ":", 20, {}, kYellow);
  auto stoneIcon = vx::createSprite(icon, {0, 0.5f});
  side.stones = label("0", 20, {});
  caption->setAnchorPoint({0, 0.5f});
  caption->setPosition(mid.x - 190, mid.y + kStoneY);
  panel.addChild(caption, 2, "stoneName");
  // Each part starts where the one before it ends, so the caption's text and the icon's width
  // decide where the count begins. The count is last in the row and can grow without moving
  // anything.
  stoneIcon->setPosition(caption->getPosition().x + caption->getContentSize().width + 4,
                         mid.y + kStoneY);
  panel.addChild(stoneIcon, 2, "stoneIcon");
  side.stones->setAnchorPoint({0, 0.5f});
  side.stones->setPosition(stoneIcon->getPosition().x + stoneIcon->getContentSize().width + 6,
                           mid.y + kStoneY);
  panel.addChild(side.stones, 2, "stoneCount");

  // The lock is worked out once, when the row is built. The entry captures the result by value and
  // refreshStones reads the same field, so the tap and the red point agree for as long as the page
  // lives.
  side.unlocked = _unlock.isOpen(gameUser().getLevel(), gameUser().getInstancingId());
  std::weak_ptr<engine::Node> weak = weak_from_this();
  bool open = side.unlocked;
  std::string tip = _unlock.tip.empty() ? std::string(LANGUAGE_KEY_UNLOCK) : _unlock.tip;
  auto entry = vx::createButton({.normalFile = entryImage,
                                 .selectedFile = entryPressed,
                                 .endCallback =
                                     [weak, open, tip, subPath](engine::Touch&) {
                                       auto self = weak.lock();
                                       if (!self) return;
                                       // A locked entry answers with the tip and stops. An open
                                       // one adds its sub page over this page, and does nothing if
                                       // that screen isn't registered or can't be created.
                                       if (!open) return VXTOAST(tip);
                                       if (!vx::hasScreen("ExchangeLayer", subPath)) return;
                                       if (auto sub = vx::createScreen(subPath, {.node = self})) {
                                         LayerManager::addLayout(sub, {.par = self.get()});
                                       }
                                     },
                                 .touchSize = kEntryTouchSize,
                                 .touchScale = 0.95f,
                                 .pos = Vec2{mid.x + 175, mid.y + kStoneY - 10}});
  panel.addChild(entry, 2, "exchangeEntry");
  side.redPoint = vx::createSprite(kRedPointImage, {0.5f, 0.5f});
  side.redPoint->setPosition(entry->getContentSize().width - 6, entry->getContentSize().height - 6);
  entry->addChild(side.redPoint, 3, "redPoint");
}

void ExchangeLayer::initHeroUI() {
  Side& side = _hero;
  RecruitDraw::guideBackKey(*this, topBar());
  auto& panel = *side.panel;
  const Vec2 mid{panel.getContentSize().width / 2, panel.getContentSize().height / 2};
  buildDrawButtons(side, RecruitPrice::kHeroDraw);

  side.countdown =
      label(countdownText(0) + " " + std::string(LANGUAGE_TIPS_AFTER), 20, {}, kYellow);
  side.freeWord = label(std::string(LANGUAGE_ADJ.free), 20, {}, kGreen);
  // The countdown label starts with a zero time so that the row has a width; setCountingLook puts
  // the free word back in place whenever the text changes.
  addTextRow(panel, {mid.x - kButtonOffset - 70, mid.y + kCountdownY},
             {{side.countdown, "countdown"}, {side.freeWord, "freeWord"}});

  side.remain = label("", 20, {}, kYellow);
  addTextRow(panel, {mid.x - 190, mid.y + kTipY},
             {{side.remain, "remainCount"},
              {label(std::string(LANGUAGE_ADJ.mustGet10), 20, {}), "mustGet"},
              {label(LANGUAGE_TIPS_WORDS100[1], 20, {}, kOrange), "mustGetWhat"}});
  // The count label was laid out empty, so this call fills it and moves the two texts behind it.
  refreshRemainCount();

  buildStoneRow(side, LANGUAGE_NAMES.TLStone.data(), "res/exchange/exchange_diamond.png",
                "res/exchange/duihuan-yingxiong.png", "res/exchange/duihuan-yingxiong1.png",
                kHeroSubPath);
  // This has to be set before refreshData, which returns at once for a side that isn't built and
  // would leave the stone count at its initial 0.
  side.built = true;
  refreshData();
  // The listeners capture the raw page pointer and are registered with the page as owner, which is
  // how cleanup finds and removes them.
  vx::addEventListener(
      {PlainEventName::UPDATE_PIECE_NUM, [this](engine::EventCustom&) { refreshData(); }, this});
  // A draw made from the result show over the page brings the new countdowns.
  vx::addEventListener({RecruitDraw::kCountdownsEvent,
                        [this](engine::EventCustom& e) {
                          auto reply = RecruitReply::parse(e.data());
                          takeHeroCountdowns(reply.petCD, reply.itemCD);
                        },
                        this});
}

void ExchangeLayer::initEquipUI(const RecruitOpenReply& reply) {
  Side& side = _equip;
  if (auto* bar = topBar()) bar->setNeedReleaseGuide(false);
  // The treasure side's own wait is the reply's itemCD; without one it stays at its present value,
  // which is 0 on a fresh page and therefore free. The second counter restarts here so that time
  // before the reply isn't taken off the new wait.
  if (reply.itemCD) _one_times_cd_Equip = *reply.itemCD;
  _equip.seconds.restart();
  _one_times_cd1_Equip = 0;
  // Stored before the stone row is refreshed, because refreshData_Equip at the end reads this sum
  // to decide on the red point.
  gameUser().setRecruitExchangeEquipSum(reply.exchangeItemSum);

  auto& panel = *side.panel;
  const Vec2 mid{panel.getContentSize().width / 2, panel.getContentSize().height / 2};
  buildDrawButtons(side, RecruitPrice::kTreasureDraw);
  side.countdown = label(LANGUAGE_KEY_TIME_END(countdownText(0)), 20, {}, kYellow);
  side.freeWord = label(std::string(LANGUAGE_ADJ.free), 20, {}, kGreen);
  addTextRow(panel, {mid.x - kButtonOffset - 70, mid.y + kCountdownY},
             {{side.countdown, "countdown"}, {side.freeWord, "freeWord"}});
  addTextRow(panel, {mid.x - 190, mid.y + kTipY},
             {{label(std::string(LANGUAGE_VERBS.canGet1), 20, {}), "canGet"},
              {label(LANGUAGE_EXCHANGE_TEXT[14], 20, {}, kPurple), "canGetWhat"}});
  buildStoneRow(side, LANGUAGE_NAMES.TJStone.data(), "res/exchange/exchange_soul_icon.png",
                "res/exchange/duihuan-baowu.png", "res/exchange/duihuan-baowu1.png", kEquipSubPath);
  side.built = true;

  // This event refreshes the hero side's hint, although it is first listened to once the treasure
  // side exists.
  vx::addEventListener({CUSTOM_EVENT::REFRESH_RECUIT_COUNT,
                        [this](engine::EventCustom&) { refreshRemainCount(); }, this});
  refreshData_Equip();
  vx::addEventListener({PlainEventName::UPDATE_PIECE_DATA,
                        [this](engine::EventCustom&) { refreshData_Equip(); }, this});
}

void ExchangeLayer::requestOpening() {
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto alive = [weak]() -> ExchangeLayer* {
    auto self = weak.lock();
    auto* page = static_cast<ExchangeLayer*>(self.get());
    // A page can still be held by someone after cleanup has run, so being alive isn't enough: the
    // flag also keeps a late reply from building widgets and listeners on a page that is already
    // torn down.
    return page && !page->_cleanedUp ? page : nullptr;
  };
  ClientHttp::requestAsyncInGameWithParams({
      .modules = "openRecruit?",
      .successCallback =
          [alive](const HttpResponse& reply) {
            if (auto* page = alive()) page->onOpeningReply(RecruitOpenReply::parse(reply));
          },
      .failedCallback = [] { VXTOAST(failureText(LANGUAGE_KEY_ERROR_NETWORK)); },
      .loadingType = HTTP_LOADING_TYPE::CIRCLE,
      .targetNeedsToRetain = shared_from_this(),
  });
}

void ExchangeLayer::onOpeningReply(const RecruitOpenReply& reply) {
  // A refused opening shows its message and leaves the treasure side unbuilt; checkFreeExchange
  // and refreshData_Equip skip that side as long as this is so.
  if (!reply.ok) return VXTOAST(msgOrNetworkText(reply.msg));
  // Takes the seconds already gone off the old countdowns before any of them is replaced. On the
  // first opening no ticker runs yet and this does nothing.
  tick();
  if (reply.petCD) {
    _one_times_cd = *reply.petCD;
    // The hero side keeps the other side's wait next to its own, for the red dot test in
    // checkFreeExchange. A reply without itemCD leaves the stored value alone.
    _one_times_cd1 = reply.itemCD.value_or(_one_times_cd1);
    _hero.seconds.restart();
  }
  // The widgets and listeners of the treasure side are made once; a second build would add them to
  // the panel again.
  if (!_equip.built) initEquipUI(reply);
  checkFreeExchange();
}

// --- Free states and the ticker ---

void ExchangeLayer::checkFreeExchange() {
  // The old ticker is stopped before a new one starts. Two actions under the same tag would call
  // tick twice as often, and stopping by tag is how the page ends its ticker.
  stopActionByTag(SCHEDULE_TAY_ONE);
  _ticker = Ticker::None;
  const bool both = _equip.built;
  const bool heroCounting = _one_times_cd > 0;
  const bool equipCounting = both && _one_times_cd_Equip > 0;
  // The hero side has a text of its own for the case that both sides count. The treasure side
  // passes false and keeps one wording.
  showSide(_hero, _one_times_cd, heroCounting && equipCounting);
  if (both) showSide(_equip, _one_times_cd_Equip, false);

  if (heroCounting && equipCounting) {
    startTicker(Ticker::Both);
  } else if (heroCounting) {
    startTicker(Ticker::Hero);
  } else if (equipCounting) {
    startTicker(Ticker::Equip);
  }

  auto chouka = [] {
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT,
                      Value{{"name", RedPointName::chouka}, {"visible", false}});
  };
  // The named red dot is switched off once a side's own wait and its note of the other side's wait
  // are both above zero. The treasure side's note starts at 0, so the second test can't pass
  // before a treasure draw has brought a petCD.
  if (_one_times_cd > 0 && _one_times_cd1 > 0) chouka();
  if (both && _one_times_cd_Equip > 0 && _one_times_cd1_Equip > 0) chouka();
}

void ExchangeLayer::showSide(Side& side, std::int64_t countdown, bool bothCounting) {
  // Zero and negative both mean free. A draw reply can store -1, since its countdown is lowered by
  // one.
  const bool free = countdown <= 0;
  if (free) {
    setFreeLook(side);
  } else {
    std::string text = countdownText(countdown);
    setCountingLook(side, bothCounting ? text + " 后" : LANGUAGE_KEY_TIME_END(text));
  }
  // tickSecond reads this flag, so a free side is left alone even while the shared ticker goes on
  // for the other one.
  side.counting = !free;
  if (side.hero) {
    gameUser().setFreeChouHero(free ? 1 : 0);
  } else {
    gameUser().setFreeChouTools(free ? 1 : 0);
  }
  vx::dispatchEvent(PlainEventName::EXCHANGE_REFRESH_RED_POINT,
                    Value{{"_type", side.hero ? "hero" : "equip"}, {"free", free}});
}

void ExchangeLayer::setFreeLook(Side& side) {
  side.countdown->setString(std::string(LANGUAGE_ADJ.free));
  side.freeWord->setString("");
  showPrice(side, false);
  addFreeEffect(side);
}

void ExchangeLayer::setCountingLook(Side& side, const std::string& text) {
  side.countdown->setString(text);
  // The countdown text changes width as time runs down, so the free word is set against its right
  // end after each change.
  side.freeWord->setPosition(
      side.countdown->getPosition().x + side.countdown->getContentSize().width,
      side.countdown->getPosition().y);
  side.freeWord->setString(std::string(LANGUAGE_ADJ.free));
  showPrice(side, true);
  removeFreeEffect(side);
}

void ExchangeLayer::showPrice(Side& side, bool shown) {
  side.freeThisTime->setVisible(!shown);
  side.countdown->setVisible(shown);
  side.freeWord->setVisible(shown);
  for (auto* part : {side.onePrice.get(), side.onePriceIcon.get()}) part->setVisible(shown);
}

void ExchangeLayer::addFreeEffect(Side& side) {
  // Looking the effect up by name lets setFreeLook run again on a side that is already free
  // without stacking a second effect.
  if (side.panel->getChildByName(kFreeEffectName)) return;
  auto effect = RecruitDraw::makeFreeEffect(0.6f, 0.9f);
  effect->setPosition(side.oneButton->getPosition());
  side.panel->addChild(effect, 3);
}

void ExchangeLayer::removeFreeEffect(Side& side) {
  if (auto* effect = side.panel->getChildByName(kFreeEffectName)) effect->removeFromParent();
}

void ExchangeLayer::startTicker(Ticker which) {
  _ticker = which;
  framework::schedule(
      this, [this](engine::Node*) { tick(); }, 1.0, SCHEDULE_TAY_ONE);
}

bool ExchangeLayer::tickSecond(Side& side, std::int64_t& countdown) {
  if (!side.counting) return false;
  // The value is shown first and lowered afterwards, so a side turns free one tick after its last
  // shown second: from 2 the ticks show 2, then 1, and the third one frees the side.
  if (countdown < 1) {
    setFreeLook(side);
    countdown = 0;
    side.counting = false;
    return false;
  }
  setCountingLook(side, LANGUAGE_KEY_TIME_END(countdownText(countdown)));
  --countdown;
  return true;
}

bool ExchangeLayer::tickSide(Side& side, std::int64_t& countdown) {
  bool counting = side.counting;
  // Several seconds may be due at once after a stay off the scene. With 5 due and a countdown of
  // 2, two steps count, the third frees the side, and the loop stops with the other two unused.
  for (auto n = side.seconds.take(); n > 0 && counting; --n) counting = tickSecond(side, countdown);
  return counting;
}

void ExchangeLayer::tick() {
  if (_ticker == Ticker::None) return;
  // Each side is counted in its own statement, so one that has finished can't keep the other from
  // being counted. The Both state stays on after one side turns free; the ticker stops when
  // neither counts any more.
  bool hero = _ticker != Ticker::Equip && tickSide(_hero, _one_times_cd);
  bool equip = _ticker != Ticker::Hero && tickSide(_equip, _one_times_cd_Equip);
  if (!hero && !equip) {
    _ticker = Ticker::None;
    stopActionByTag(SCHEDULE_TAY_ONE);
  }
}

// --- Stones and red points ---

void ExchangeLayer::refreshStones(Side& side, std::int64_t itemId, double exchangesLeft) {
  const double count = RecruitDraw::storedCount(itemId);
  side.stones->setString(commonNumberText(Value(count)));
  // The red point promises an exchange that can be made: at least one stone in store, at least one
  // exchange left and the entry unlocked. An exchange sum that isn't a number reaches this as 0
  // and hides the point.
  side.redPoint->setVisible(count >= 1 && exchangesLeft >= 1 && side.unlocked);
}

void ExchangeLayer::refreshData() {
  if (!_hero.built) return;
  refreshStones(_hero, ItemId::kHeroExchangeStone,
                json::toNumber(gameUser().getRecruitExchangeSum()).value_or(0));
}

void ExchangeLayer::refreshData_Equip() {
  // onEnter refreshes both sides and can run before the opening reply, when this side has no stone
  // label yet.
  if (!_equip.built) return;
  refreshStones(_equip, ItemId::kEquipExchangeToken,
                json::toNumber(gameUser().getRecruitExchangeEquipSum()).value_or(0));
}

void ExchangeLayer::refreshRemainCount() {
  if (!_hero.remain) return;
  // A total that can't be read as an integer counts as 0, and the hint then shows the full 5.
  auto total = json::toInteger<std::int64_t>(gameUser().getRecruitTotal()).value_or(0);
  _hero.remain->setString("再抽 " + std::to_string(recruitRemainCount(total)));
  // The tip follows the count, whatever its width.
  float x = _hero.remain->getPosition().x + _hero.remain->getContentSize().width + 8;
  for (const char* name : {"mustGet", "mustGetWhat"}) {
    if (auto* part = _hero.panel->getChildByName(name)) {
      part->setPosition(x, part->getPosition().y);
      x += part->getContentSize().width;
    }
  }
}

// --- Draws ---

void ExchangeLayer::setDrawing(Side& side, bool on) {
  side.drawing = on;
  // Both buttons of the side are locked together, because one flag covers its one draw and its ten
  // draw. The other side stays usable.
  for (auto* button : {side.oneButton.get(), side.tenButton.get()}) {
    if (button) button->setClickable(!on);
  }
}

void ExchangeLayer::refreshTopBarData(const RecruitReply* reply) {
  RecruitDraw::applyCurrency(reply, topBar());
}

void ExchangeLayer::refreshTopBarData_Equip(const RecruitReply* reply) {
  // The top bar isn't passed on here, unlike in the hero version; the stone row is refreshed
  // instead, as a treasure draw can change what is in store.
  RecruitDraw::applyCurrency(reply, nullptr);
  refreshData_Equip();
}

void ExchangeLayer::doHttpRequest(int times) {
  draw(_hero, times);
}

void ExchangeLayer::doHttpRequest_Equip(int times) {
  draw(_equip, times);
}

void ExchangeLayer::draw(Side& side, int times) {
  // One draw at a time for each side: further calls are dropped until onSettled clears the flag.
  if (side.drawing) return;
  setDrawing(side, true);
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // The callbacks carry this copied flag and look the side up again through the page, because a
  // Side lives inside the page and a reference to it would outlive its owner.
  const bool hero = side.hero;
  auto page = [weak]() { return static_cast<ExchangeLayer*>(weak.lock().get()); };
  RecruitDraw::send({
      .recruitType = hero ? RecruitDraw::kHeroDraw : RecruitDraw::kTreasureDraw,
      .times = times,
      .target = shared_from_this(),
      .guided = hero,
      .failureText = std::string(LANGUAGE_KEY_ERROR_NETWORK),
      .onSettled =
          [page, hero] {
            if (auto* self = page()) self->setDrawing(hero ? self->_hero : self->_equip, false);
          },
      .onAccepted =
          [page, hero, times](const RecruitReply& reply) {
            auto* self = page();
            if (!self) return;
            hero ? self->applyHeroDraw(times, reply) : self->applyEquipDraw(reply);
          },
  });
}

void ExchangeLayer::applyHeroDraw(int times, const RecruitReply& reply) {
  // The total is taken from a ten draw alone, and a reply without one leaves the stored total and
  // the hint unchanged.
  if (times == 10 && !reply.recruitTotal.is_null()) {
    gameUser().setRecruitTotal(reply.recruitTotal);
    refreshRemainCount();
  }
  refreshTopBarData(&reply);
  RecruitDraw::getHeroReward(reply);
  takeHeroCountdowns(reply.petCD, reply.itemCD);
}

void ExchangeLayer::takeHeroCountdowns(std::optional<std::int64_t> petCD,
                                       std::optional<std::int64_t> itemCD) {
  // A countdown the reply leaves out stays as it was, and keeps counting from where it was.
  tick();
  if (petCD) {
    // One is taken off because tickSecond needs an extra tick to free a side. For a petCD of 3 the
    // stored value is 2: the first tick shows 2, the second shows 1 and the third frees the side,
    // three seconds after the reply.
    _one_times_cd = *petCD - 1;
    _hero.seconds.restart();
  }
  if (itemCD) _one_times_cd1 = *itemCD;
  checkFreeExchange();
}

void ExchangeLayer::applyEquipDraw(const RecruitReply& reply) {
  // The draw's items and heroes go to the local store first, so the stone row shows them.
  if (!reply.addPets.empty()) gameData().saveDataToDB(reply.addPets, 1);
  if (!reply.bagItems.empty()) vx::saveItem({.items = reply.bagItems});
  refreshTopBarData_Equip(&reply);
  getHeroReward_Equip(reply);
  // Settles both sides' elapsed seconds before this wait is replaced, so the hero countdown loses
  // no time and an absent itemCD leaves this side counting on correctly. The same step of one as
  // on the hero side follows.
  tick();
  if (reply.itemCD) {
    _one_times_cd_Equip = *reply.itemCD - 1;
    _equip.seconds.restart();
  }
  if (reply.petCD) _one_times_cd1_Equip = *reply.petCD;
  checkFreeExchange();
}

void ExchangeLayer::getHeroReward_Equip(const RecruitReply& reply) {
  // The show receives the whole reply and not the parsed record, so it can read fields that the
  // record doesn't hold.
  if (reply.opensShow()) RecruitDraw::pushShow(RecruitDraw::kEquipRewardPath, reply.whole);
}

// --- Entry, tutorial and cleanup ---

void ExchangeLayer::addGuide() {
  RecruitDraw::addDrawGuide(*this, _hero.oneButton, topBar());
}

void ExchangeLayer::onEnter() {
  // Runs each time the page enters the scene, not just the first time, so everything below must
  // bear repeating. The event reaches the page's own listener, which refreshes the hero stones;
  // the null replies mean that no draw stands behind the update.
  BasePageLayer::onEnter();
  tick();  // back from under a show: the waits as they stand now
  vx::dispatchEvent(PlainEventName::UPDATE_PIECE_NUM);
  refreshTopBarData(nullptr);
  refreshTopBarData_Equip(nullptr);
  addGuide();
}

void ExchangeLayer::cleanup() {
  if (!_cleanedUp) {
    // The flag makes this part run once and also tells the opening reply's callback to ignore the
    // page. The listeners go here because they would otherwise be called with a dangling page
    // pointer.
    _cleanedUp = true;
    vx::removeEventListenersOfOwner(this);
    auto& textures = engine::TextureCache::getInstance();
    for (const char* file : {kRewardBackground, kHeroPanelImage, kEquipPanelImage}) {
      textures.removeTextureForKey(file);
    }
  }
  BasePageLayer::cleanup();
}
