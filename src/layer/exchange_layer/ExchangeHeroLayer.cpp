/*
 * Runs the hero draw page from the opening reply to cleanup. The opening reply seeds the
 * countdowns and the unlock state, the builders create the widgets, and only then do refreshData
 * and checkFreeExchange fill them in. A draw goes from doHttpRequest through RecruitDraw to
 * applyDraw, which passes the reply's countdowns to takeCountdowns; the countdown event ends at
 * the same place. checkFreeExchange then picks the free or waiting look and starts the one-second
 * timer, whose ticks spend the real seconds held in _seconds. Button and draw callbacks hold the
 * page weakly, while the event listeners hold a raw pointer and must be removed in cleanup.
 */
#include "src/layer/exchange_layer/ExchangeHeroLayer.h"

#include <string>
#include <utility>

#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/ui/Label.h"
#include "src/data/GameUser.h"
#include "src/data/ItemId.h"
#include "src/data/RecruitPrice.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/exchange_layer/ExchangeLayer.h"
#include "src/layer/exchange_layer/RecruitDraw.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/topBarLayer/TopBarLayer.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"
#include "src/vx/EventBus.h"
#include "src/vx/PlainEventName.h"
#include "src/vx/RedPointName.h"

namespace json = engine::json;
using Value = json::Value;
using engine::Vec2;

namespace {

// Given to the page frame as background and dropped from the texture cache in cleanup, so both
// places must use the same path.
constexpr const char* kBackground = "res/exchange/reward/reward_background.jpg";
constexpr const char* kDiamondIcon = "res/common/common_gold.png";
constexpr const char* kRedPointImage = "res/common/heroList_redPoint.png";
constexpr engine::Size kDrawSize{200, 46};
constexpr engine::Color3B kOrange{255, 160, 30};
constexpr engine::Color3B kGreen{60, 230, 60};
constexpr engine::Color3B kYellow{255, 220, 80};

// Anchored at the left edge and mid height, so a label's x is where its text begins. addRow relies
// on this; callers that centre or right-align a label set the anchor again afterwards.
std::shared_ptr<engine::Label> label(const std::string& text, float size,
                                     engine::Color3B color = {255, 255, 255}) {
  auto l = VXLabel::createWithParams({.text = text, .fontSize = size, .color = color});
  l->setAnchorPoint({0, 0.5f});
  return l;
}

// Labels side by side from `start`.
void addRow(engine::Node& parent, Vec2 start,
            std::initializer_list<std::shared_ptr<engine::Label>> parts) {
  // Each part starts where the one before it ends: from x 100, widths of 40 and 60 put the parts
  // at 100 and 140. Widths are measured once, so a part whose text changes later does not move its
  // neighbours.
  float x = start.x;
  for (const auto& part : parts) {
    part->setPosition(x, start.y);
    x += part->getContentSize().width;
    parent.addChild(part, 2);
  }
}

}  // namespace

std::shared_ptr<ExchangeHeroLayer> ExchangeHeroLayer::create(const Value& reply,
                                                             std::function<void()> callback) {
  // The page must already be owned by a shared_ptr when initUI runs, because the builders call
  // weak_from_this for their button callbacks. In a constructor that pointer would still be empty
  // and the buttons would do nothing.
  auto page = std::make_shared<ExchangeHeroLayer>();
  page->initPage();
  page->_callback = std::move(callback);
  page->initUI(reply);
  return page;
}

// Looked up by name at each use; gives null if the page has no such child or it is of another
// type.
TopBarLayer* ExchangeHeroLayer::topBar() {
  return dynamic_cast<TopBarLayer*>(getChildByName("TopBarLayer"));
}

void ExchangeHeroLayer::initUI(const Value& reply) {
  setName("ExchangeHeroLayer");
  vx::buildBasePage(*this, {.bg = kBackground});
  RecruitDraw::guideBackKey(*this, topBar());
  const auto opening = RecruitOpenReply::parse(reply);
  // The treasure countdown is taken over only together with the hero one, and a missing value then
  // counts as 0.
  if (opening.petCD) {
    _one_times_cd = *opening.petCD;
    _one_times_cd1 = opening.itemCD.value_or(0);
  }
  _seconds.restart();
  // The exchange sum and the unlock state have to be set before the panel is built and refreshData
  // runs, since both decide whether the red point shows and the button copies the unlock state.
  gameUser().setRecruitExchangeSum(json::getInt(reply, "exchangePetSum"));
  _unlock = ExchangeUnlockRule::fromTable();
  _unlocked = _unlock.isOpen(gameUser().getLevel(), gameUser().getInstancingId());

  // A missing treasure countdown is not treated as free: only a value that is present and equal to
  // 0 gives the red dot.
  buildTreasureEntry(opening.itemCD && *opening.itemCD == 0);
  buildFrame();
  buildDrawButtons();
  buildExchangePanel();
  // Needs the stone label and red point made by buildExchangePanel.
  refreshData();
  // The listeners capture this directly and are registered with this as their owner, which is how
  // cleanup finds and removes them.
  vx::addEventListener(
      {PlainEventName::UPDATE_PIECE_NUM, [this](engine::EventCustom&) { refreshData(); }, this});
  vx::addEventListener({RecruitDraw::kCountdownsEvent,
                        [this](engine::EventCustom& e) {
                          auto got = RecruitReply::parse(e.data());
                          takeCountdowns(got.petCD, got.itemCD);
                        },
                        this});
  // Comes last because it writes to the countdown labels and the single draw button, which
  // buildDrawButtons creates.
  checkFreeExchange();
}

void ExchangeHeroLayer::buildTreasureEntry(bool treasureFree) {
  const auto size = getContentSize();
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto entry =
      vx::createButton({.normalFile = "res/exchange/exchange_equip.png",
                        .endCallback =
                            [weak](engine::Touch&) {
                              auto self = weak.lock();
                              if (!self) return;
                              // The recruitment page opens with the same parent and zz value as
                              // this page; default options stand in if LayerManager has none for
                              // it.
                              auto options =
                                  LayerManager::optionsOf(self.get()).value_or(LayoutOptions{});
                              vx::createExchangeEquip(options.par, nullptr, {}, options.zz);
                            },
                        .touchSize = engine::Size{300, 100},
                        .touchScale = 0.8f,
                        .pos = Vec2{size.width - 110, size.height - topBarHeight - 60}});
  entry->setScale(0.3f);
  addChild(entry, 2, "toEquipBtn");
  auto tip = label(std::string(LANGUAGE_TIPS_WORDS61), 20, kYellow);
  tip->setAnchorPoint({1, 0.5f});
  tip->setPosition(size.width - 170, size.height - topBarHeight - 60);
  addChild(tip, 2, "toEquipTip");
  if (treasureFree) {
    auto dot = vx::createSprite(kRedPointImage, {0.5f, 0.5f});
    dot->setPosition(size.width - 80, size.height - topBarHeight - 35);
    addChild(dot, 3, "toEquipRedPoint");
    vx::dispatchEvent(PlainEventName::EXCHANGE_REFRESH_RED_POINT,
                      Value{{"_type", "equip"}, {"free", true}});
  }
}

void ExchangeHeroLayer::buildFrame() {
  const auto size = getContentSize();
  const Vec2 mid{size.width / 2 - 172, (size.height - topBarHeight) / 2 + 20};
  auto frame = vx::createSprite(kFrameImage, {0.5f, 0.5f});
  frame->setPosition(mid);
  addChild(frame, 1, "heroFrame");
  auto title = vx::createSprite("res/exchange/exchange_hero_font.png", {0.5f, 0.5f});
  title->setPosition(mid.x, mid.y + 150);
  addChild(title, 2, "heroTitle");
  auto hero = vx::createSprite("res/exchange/exchange_hero.png", {0.5f, 0.5f});
  hero->setPosition(mid.x, mid.y + 10);
  addChild(hero, 2, "heroImage");
  auto canGet = label(std::string(LANGUAGE_VERBS.canGet), 18);
  auto what = label(LANGUAGE_EXCHANGE_TEXT[8], 18, kOrange);
  auto owned = label("," + std::string(LANGUAGE_TIPS_WORDS63), 18);
  auto stones = label(std::string(LANGUAGE_NAMES.TLStone), 18, kOrange);
  // The four labels are measured first so that the row can be centred: a total width of 300 starts
  // it 150 left of the middle.
  const float width = canGet->getContentSize().width + what->getContentSize().width +
                      owned->getContentSize().width + stones->getContentSize().width;
  addRow(*this, {mid.x - width / 2, mid.y - 140}, {canGet, what, owned, stones});
}

void ExchangeHeroLayer::buildDrawButtons() {
  const auto size = getContentSize();
  const float x = size.width - 230;
  const float y1 = (size.height - topBarHeight) / 2 + 60;
  const float y10 = y1 - 150;
  std::weak_ptr<engine::Node> weak = weak_from_this();
  // Makes one tap callback per draw size. The weak pointer keeps a button, itself owned by the
  // page, from keeping the page alive in a cycle.
  auto draw = [weak](int count) {
    return [weak, count](engine::Touch&) {
      if (auto self = weak.lock()) static_cast<ExchangeHeroLayer&>(*self).doHttpRequest(count);
    };
  };
  _one_times_btn = vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.chouyici),
                                           .endCallback = draw(1),
                                           .pos = Vec2{x, y1},
                                           .btnSize = kDrawSize});
  addChild(_one_times_btn, 2, "oneDrawBtn");
  _ten_times_btn = vx::createCommonButton({.text = std::string(LANGUAGE_BTN_KEY.choushici),
                                           .endCallback = draw(10),
                                           .pos = Vec2{x, y10},
                                           .btnColor = std::string("blue"),
                                           .btnSize = kDrawSize});
  addChild(_ten_times_btn, 2, "tenDrawBtn");
  for (int count : {1, 10}) {
    const float y = (count == 1 ? y1 : y10) + 40;
    auto icon = vx::createSprite(kDiamondIcon, {1, 0.5f});
    icon->setPosition(x - 4, y);
    addChild(icon, 2, count == 1 ? "one_times_gold" : "ten_times_gold");
    // A price missing from the table is shown as 0.
    auto price = getCommonWhiteBMFontLabel(
        Value(RecruitPrice::drawPrice(RecruitPrice::kHeroDraw, count).value_or(0)));
    price->setAnchorPoint({0, 0.5f});
    price->setPosition(x, y);
    addChild(price, 2, count == 1 ? "one_spend_diamond_num" : "ten_spend_diamond_num");
    // Only the single draw can be free, so only its icon and price are kept for setFreeLook to
    // hide; those of the ten draw stay visible.
    if (count == 1) {
      _one_times_gold = icon;
      _one_spend_diamond_num = price;
    }
  }
  // Sits at the same height as the single draw's price. setFreeLook shows one or the other, so
  // they don't overlap.
  _this_free_label = label(std::string(LANGUAGE_BTN_KEY.bencimianfei), 18, kGreen);
  _this_free_label->setAnchorPoint({0.5f, 0.5f});
  _this_free_label->setPosition(x, y1 + 40);
  addChild(_this_free_label, 3, "this_free_label");
  RecruitDraw::addDiscountBadge(*_ten_times_btn);

  _one_times_timeDown = label("", 18, kYellow);
  _free_font = label(std::string(LANGUAGE_ADJ.free), 18, kGreen);
  // The countdown text is still empty here, so the free word's place is provisional;
  // checkFreeExchange moves it once the text has a width.
  addRow(*this, {x - 90, y1 - 40}, {_one_times_timeDown, _free_font});
  _one_times_timeDown->setName("countdown");
  _free_font->setName("freeWord");
  addRow(*this, {x - 90, y10 - 40},
         {label(std::string(LANGUAGE_ADJ.mustGet), 18),
          label(LANGUAGE_TIPS_WORDS100[1], 22, kOrange)});
}

void ExchangeHeroLayer::buildExchangePanel() {
  const auto size = getContentSize();
  const Vec2 mid{size.width - 230, 80};
  auto panel = vx::createSprite("res/exchange/exchange_pieceNum_bg.png", {0.5f, 0.5f});
  panel->setPosition(mid);
  addChild(panel, 1, "pieceNumPanel");
  auto promise = label(LANGUAGE_EXCHANGE_TEXT[9], 16, kYellow);
  promise->setAnchorPoint({0.5f, 0.5f});
  promise->setPosition(mid.x, mid.y + 45);
  addChild(promise, 2, "vipPromise");
  auto caption = label(std::string(LANGUAGE_NAMES.TLStone) + ":", 20);
  auto icon = vx::createSprite("res/exchange/exchange_diamond.png", {0, 0.5f});
  _soul_piece_num = label("0", 20);
  _soul_piece_num->setName("stoneCount");
  caption->setPosition(mid.x - 170, mid.y);
  addChild(caption, 2);
  icon->setPosition(caption->getPosition().x + caption->getContentSize().width + 4, mid.y);
  addChild(icon, 2);
  _soul_piece_num->setPosition(icon->getPosition().x + icon->getContentSize().width + 6, mid.y);
  addChild(_soul_piece_num, 2);

  std::weak_ptr<engine::Node> weak = weak_from_this();
  // The unlock state and its tip are copied into the callback when the panel is built. A level
  // gained while the page is open changes neither the button nor the red point until the page is
  // made again.
  bool open = _unlocked;
  std::string tip = _unlock.tip.empty() ? std::string(LANGUAGE_KEY_UNLOCK) : _unlock.tip;
  auto exchange = vx::createCommonButton(
      {.text = std::string(LANGUAGE_BTN_KEY.duihuan),
       .fontSize = 22,
       .endCallback =
           [weak, open, tip](engine::Touch&) {
             auto self = weak.lock();
             if (!self) return;
             if (!open) return VXTOAST(tip);
             // Ends quietly when the sub page is not available, and again below when creating it
             // gives nothing.
             if (!vx::hasScreen("ExchangeHeroLayer", ExchangeLayer::kHeroSubPath)) return;
             if (auto sub = vx::createScreen(ExchangeLayer::kHeroSubPath, {})) {
               LayerManager::addLayout(sub, {.par = self.get()});
             }
           },
       .pos = Vec2{mid.x + 110, mid.y},
       .btnColor = std::string("blue"),
       .btnSize = engine::Size{130, 46}});
  addChild(exchange, 2, "exchangeBtn");
  _redPoint = vx::createSprite(kRedPointImage, {0.5f, 0.5f});
  // Relative to the button, not the page: on a button of 130 by 46 this lies 6 units inside both
  // far edges.
  _redPoint->setPosition(124, 40);
  exchange->addChild(_redPoint, 3, "redPoint");
}

// Also runs from the UPDATE_PIECE_NUM event, and does nothing until both widgets exist.
void ExchangeHeroLayer::refreshData() {
  if (!_soul_piece_num || !_redPoint) return;
  const double count = RecruitDraw::storedCount(ItemId::kHeroExchangeStone);
  _soul_piece_num->setString(commonNumberText(Value(count)));
  // A sum that can't be read as a number counts as no exchanges left. The red point needs all
  // three conditions: 5 stones with 0 exchanges left keep it hidden, even when unlocked.
  const double left = json::toNumber(gameUser().getRecruitExchangeSum()).value_or(0);
  _redPoint->setVisible(count >= 1 && left >= 1 && _unlocked);
}

// --- Free state and the countdown ---

void ExchangeHeroLayer::setFreeLook(bool free) {
  _one_times_gold->setVisible(!free);
  _one_spend_diamond_num->setVisible(!free);
  _this_free_label->setVisible(free);
  // The button's parent is this page, so this finds the effect added below. Looking it up first
  // makes repeated calls harmless: there is at most one effect, and it goes when the draw is no
  // longer free.
  auto* effect = _one_times_btn->getParent()->getChildByName(RecruitDraw::kFreeEffectName);
  if (free && !effect) {
    auto made = RecruitDraw::makeFreeEffect(1.0f, 0.85f);
    made->setPosition(_one_times_btn->getPosition());
    addChild(made, 3);
  } else if (!free && effect) {
    effect->removeFromParent();
  }
  // In the free look the countdown label itself carries the word and the second label is emptied,
  // or the word would appear twice. The waiting texts are set by checkFreeExchange and
  // countOneSecond.
  if (free) {
    _one_times_timeDown->setString(std::string(LANGUAGE_ADJ.free));
    _free_font->setString("");
  }
}

void ExchangeHeroLayer::checkFreeExchange() {
  // Stopping the old timer first lets this run after any change of the countdown without two
  // timers running side by side.
  stopActionByTag(SCHEDULE_TAY_ONE);
  const bool free = _one_times_cd <= 0;
  _counting = !free;
  setFreeLook(free);
  if (!free) {
    _one_times_timeDown->setString(getCdStringWithNumber(static_cast<double>(_one_times_cd)) +
                                   " 后");
    _free_font->setString(std::string(LANGUAGE_ADJ.free));
    // The free word follows the countdown text, whose width has just changed, so its x is worked
    // out again from the new width.
    _free_font->setPosition(
        _one_times_timeDown->getPosition().x + _one_times_timeDown->getContentSize().width,
        _one_times_timeDown->getPosition().y);
    framework::schedule(
        this, [this](engine::Node*) { timeCountDowmOne(); }, 1.0, SCHEDULE_TAY_ONE);
  }
  gameUser().setFreeChouHero(free ? 1 : 0);
  vx::dispatchEvent(PlainEventName::EXCHANGE_REFRESH_RED_POINT,
                    Value{{"_type", "hero"}, {"free", free}});
  // The recruit red dot elsewhere is cleared only when neither draw is free. The treasure
  // countdown does not tick on this page, so the value compared is the last one a reply gave.
  if (_one_times_cd > 0 && _one_times_cd1 > 0) {
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_FUNCIONS_REDDOT,
                      Value{{"name", RedPointName::chouka}, {"visible", false}});
  }
}

// Spends the elapsed seconds one by one instead of trusting one tick to be one second. With a
// countdown of 3 and 5 seconds gone, the steps show 3, 2 and 1, the fourth turns the draw free and
// clears _counting, and the fifth is dropped.
void ExchangeHeroLayer::timeCountDowmOne() {
  for (auto n = _seconds.take(); n > 0 && _counting; --n) countOneSecond();
}

// Shows the value before lowering it, so the free look comes one step after 1 was shown: from 2
// the steps show 2, then 1, then free.
void ExchangeHeroLayer::countOneSecond() {
  if (_one_times_cd < 1) {
    stopActionByTag(SCHEDULE_TAY_ONE);
    _counting = false;
    _one_times_cd = 0;
    setFreeLook(true);
    return;
  }
  _one_times_timeDown->setString(
      LANGUAGE_KEY_TIME_END(getCdStringWithNumber(static_cast<double>(_one_times_cd))));
  _free_font->setString(std::string(LANGUAGE_ADJ.free));
  --_one_times_cd;
  if (auto* effect = getChildByName(RecruitDraw::kFreeEffectName)) effect->removeFromParent();
}

// --- Draws ---

void ExchangeHeroLayer::doHttpRequest(int count) {
  // The flag, not just the disabled buttons, blocks a second draw while one is pending, because
  // this method is public and can be called without a tap. Both are undone together in onSettled.
  if (_drawing) return;
  _drawing = true;
  for (auto* button : {_one_times_btn.get(), _ten_times_btn.get()}) button->setClickable(false);
  std::weak_ptr<engine::Node> weak = weak_from_this();
  auto page = [weak]() { return static_cast<ExchangeHeroLayer*>(weak.lock().get()); };
  RecruitDraw::send(
      {.times = count,
       .target = shared_from_this(),
       .guided = true,
       .failureText = std::string(LANGUAGE_KEY_ERROR_NETWORK),
       .onSettled =
           [page] {
             auto* self = page();
             if (!self) return;
             self->_drawing = false;
             for (auto* button : {self->_one_times_btn.get(), self->_ten_times_btn.get()}) {
               button->setClickable(true);
             }
           },
       .onAccepted =
           [page, count](const RecruitReply& reply) {
             if (auto* self = page()) self->applyDraw(count, reply);
           }});
}

// Takes over an accepted reply for either draw size. Only a ten draw touches the recruit total; a
// reply without one leaves the stored total alone, yet the count refresh is still announced.
void ExchangeHeroLayer::applyDraw(int count, const RecruitReply& reply) {
  if (count == 10) {
    if (!reply.recruitTotal.is_null()) gameUser().setRecruitTotal(reply.recruitTotal);
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_RECUIT_COUNT);
  }
  RecruitDraw::applyCurrency(&reply, topBar());
  RecruitDraw::getHeroReward(reply);
  takeCountdowns(reply.petCD, reply.itemCD);
}

// Seconds already gone are spent first, so a hero countdown the reply omits goes on from its true
// value. A new one is stored one lower to make up for the extra step countOneSecond takes at the
// end: a reply of 3 is stored as 2, the ticks show 2 and 1, and the third makes the draw free.
void ExchangeHeroLayer::takeCountdowns(std::optional<std::int64_t> petCD,
                                       std::optional<std::int64_t> itemCD) {
  // A countdown the reply leaves out stays as it was, and keeps counting from where it was.
  if (_counting) timeCountDowmOne();
  if (petCD) {
    _one_times_cd = *petCD - 1;
    // Restarted with the new value, or seconds from before the reply would be taken off it.
    _seconds.restart();
  }
  if (itemCD) _one_times_cd1 = *itemCD;
  checkFreeExchange();
}

// --- Entry, tutorial, cleanup ---

void ExchangeHeroLayer::addGuide() {
  RecruitDraw::addDrawGuide(*this, _one_times_btn, topBar());
}

void ExchangeHeroLayer::onEnter() {
  BasePageLayer::onEnter();
  if (_counting) timeCountDowmOne();  // back from under a show: the wait as it stands now
  // Reaches this page's own listener too, so the stone count and red point are read again on each
  // entry, as after a show that added stones.
  vx::dispatchEvent(PlainEventName::UPDATE_PIECE_NUM);
  RecruitDraw::applyCurrency(nullptr, topBar());
  addGuide();
}

void ExchangeHeroLayer::cleanup() {
  // The flag makes the closing steps run once even if cleanup is called again; the base cleanup
  // still runs each time.
  if (!_cleanedUp) {
    _cleanedUp = true;
    GuideMarg::getInstance().releaseGuideLayer();
    // Must happen before the page is destroyed, since the listeners hold a raw pointer to it.
    vx::removeEventListenersOfOwner(this);
    vx::dispatchEvent(CUSTOM_EVENT::REFRESH_BIBLE);
    // The callback is moved out of the member before it runs, so it can't run twice and whatever
    // it captured is released afterwards.
    if (auto callback = std::exchange(_callback, nullptr)) callback();
    auto& textures = engine::TextureCache::getInstance();
    for (const char* file : {kBackground, kFrameImage}) textures.removeTextureForKey(file);
  }
  BasePageLayer::cleanup();
}
