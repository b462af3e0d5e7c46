/*
 * Runs a slot-machine page whose result is fixed by the server before anything moves. A pull sends
 * the request; a good reply is held in _pending while the lever, the spin-up reel and the landing
 * reel play in turn, each step starting the next. Only finishPull() releases the held reply, so
 * the player's values and the reward window wait for the reels. _drawing is true from the press
 * until that point or a failure; it blocks further pulls and keeps new notices off the ticker.
 * Cleanup in mid-pull releases the reply without a window.
 */
#include "src/layer/activity_layer/luckyDrawLayer.h"

#include <array>
#include <cstdio>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Json.h"
#include "engine/ui/ClippingRectangleNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/activity_layer/luckyDrawPop.h"
#include "src/layer/pub/ShowReward.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/ClientHttp.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;

namespace {

using luckyDraw::kWordPitch;

constexpr engine::Size kWindowSize{320, 140};
// The distance the knob moves down in a pull; the rod's foot is placed at half of it.
constexpr float kKnobTravel = 180;
constexpr int kMaskZOrder = 60000;
constexpr const char* kSpinUpTag = "luckySpinUp";
constexpr const char* kLandingTag = "luckyLanding";
constexpr const char* kFireworkTag = "luckyFireworks";
constexpr engine::Color3B kYellow{255, 220, 60};
constexpr engine::Color3B kGreen{60, 220, 80};

std::string image(const std::string& file) { return std::string(luckyDraw::kDir) + file; }

// The nine spots the fireworks burst at, each with its own delay.
struct Spot {
  engine::Vec2 at;
  double delay;
};
constexpr std::array<Spot, 9> kSpots{{{{110, 340}, 0.0},
                                      {{250, 370}, 0.1},
                                      {{390, 340}, 0.2},
                                      {{520, 300}, 0.3},
                                      {{170, 250}, 0.4},
                                      {{330, 270}, 0.5},
                                      {{460, 210}, 0.15},
                                      {{80, 190}, 0.25},
                                      {{580, 370}, 0.35}}};

// A strip of word pictures stacked upwards from the window's centre; scale and opacity by
// symbol (the nearest words come stretched and faded).
struct Symbol {
  int word = 0;  // 0: no picture
  float stretch = 1;
  std::uint8_t opacity = 255;
};

// The index alone sets the height: symbol k sits k word pitches above the window's centre. A
// symbol with word 0 draws nothing but keeps its place, so {0, 5} puts word 5 one pitch up with a
// gap below it.
std::shared_ptr<engine::Node> wordStrip(const std::vector<Symbol>& symbols) {
  auto strip = engine::Node::create();
  for (std::size_t k = 0; k < symbols.size(); ++k) {
    const Symbol& s = symbols[k];
    if (s.word == 0) continue;
    auto word = vx::createSprite(luckyDraw::wordImage(s.word), {0.5f, 0.5f});
    word->setPosition(kWindowSize.width / 2,
                      kWindowSize.height / 2 + static_cast<float>(kWordPitch) * static_cast<float>(k));
    word->setScaleY(s.stretch);
    word->setOpacity(s.opacity);
    word->setName("word_" + std::to_string(s.word));
    strip->addChild(word);
  }
  return strip;
}

// A reel's position is how far its strip has moved down, so at p = 2 * kWordPitch symbol 2 stands
// in the middle of the window.
void place(engine::Node* strip, double p) {
  if (strip) strip->setPositionY(static_cast<float>(-p));
}

}  // namespace

std::shared_ptr<luckyDrawLayer> luckyDrawLayer::create(const ActivityTabParams& params) {
  std::shared_ptr<luckyDrawLayer> page(new luckyDrawLayer());
  page->build(params);
  return page;
}

void luckyDrawLayer::build(const ActivityTabParams& params) {
  initTabPage(params);
  // The fireworks' spots come from the page's own generator; nothing else is disturbed.
  _random.seed(std::random_device{}());
  // Parsed before the parts are built: the period label and the first price are taken from it.
  _page = luckyDraw::DrawPage::parse(params.httpData);
  const engine::Size size = getContentSize();

  auto title = vx::createSprite(image("ad_title_slot.png"), {0.5f, 0.5f});
  title->setPosition(250, size.height - 36);
  addChild(title, 1);
  auto period = vx::createLabel(
      {.text = LANGUAGE_PRAYER_DAYS(_page.beginMonth, _page.beginDay, _page.endMonth, _page.endDay),
       .fontSize = 20});
  period->setPosition(title->getContentSize().width / 2, title->getContentSize().height / 2);
  period->setName("luckyPeriod");
  title->addChild(period);
  auto recharge = vx::createCommonButton(
      {.text = LANGUAGE_ACTIVITY_SINGLERECHARGE[2],
       .endCallback = [this](engine::Touch&) { vx::createRechargeVipLayer(this); },
       .btnColor = std::string("green"),
       .btnSize = engine::Size{120, 48}});
  recharge->setPosition(size.width - 76, size.height - 36);
  recharge->setName(kRechargeName);
  addChild(recharge, 2);

  buildMachine({250, 226});
  buildLever({560, 300});
  buildTicker();
  reloadTicker();  // the notices that came before the page opened

  auto fireworks = engine::Node::create();
  fireworks->setName("luckyFireworks");
  _fireworks = fireworks.get();
  addChild(fireworks, 20);

  // The owner is passed as a Node pointer here and in cleanup(), so both calls name the listener
  // by the same address.
  vx::addEventListener({.name = CUSTOM_EVENT::REFRESH_GONGXIFACAI,
                        .callback = [this](engine::EventCustom&) { onNotice(); },
                        .owner = static_cast<engine::Node*>(this)});
}

void luckyDrawLayer::buildMachine(engine::Vec2 at) {
  auto machine = vx::createSprite(image("slot_bgimg.png"), {0.5f, 0.5f});
  machine->setPosition(at);
  addChild(machine, 1);
  auto window = engine::ClippingRectangleNode::create({{0, 0}, kWindowSize});
  // The clipping node is placed by its lower left corner: for a machine at {250, 226} that is x =
  // 250 - 160 = 90 and y = 226 - 70 + 14 = 170.
  window->setPosition(at.x - kWindowSize.width / 2, at.y - kWindowSize.height / 2 + 14);
  window->setName("luckyWordWindow");
  _window = window.get();
  addChild(window, 2);

  // Words further up the strip pass later, so the stretch and the fading grow as the reel gains
  // speed.
  auto spinUp = wordStrip({{1}, {2}, {3, 1.3f, 230}, {4, 1.5f, 200}});
  spinUp->setName("luckySpinUpReel");
  _spinUp = spinUp.get();
  window->addChild(spinUp, 1);

  // The two blur animations, built once and shown for each pull's landing set-up.
  for (const char* frame : {"word/word1.png", "spline/spLine1.png"}) {
    auto blur = vx::createSprite(image(frame), {0.5f, 0.5f});
    blur->setPosition(kWindowSize.width / 2, kWindowSize.height / 2);
    blur->setScale(2);
    // Hidden until setUpLanding() starts them; they lie above both reels, at z-order 3 against 1
    // and 2.
    blur->setVisible(false);
    blur->setName("luckyBlur");
    _blurs.push_back(blur.get());
    window->addChild(blur, 3);
  }

  const float footY = at.y - machine->getContentSize().height / 2 - 26;
  auto list = vx::createButton({.normalFile = image("jianglishuoming_up.png"),
                                .selectedFile = image("jianglishuoming_down.png"),
                                .endCallback = [](engine::Touch&) {
                                  LayerManager::addLayout(luckyDrawPop::create(), {.noHide = true});
                                }});
  list->setPosition(at.x - 120, footY);
  list->setName(kPrizeListName);
  _prizeList = list.get();
  addChild(list, 2);
  auto caption = vx::createLabel({.text = std::string(LANGUAGE_KEY_ONLY_COST) + " ", .fontSize = 22,
                                  .anchor = {0, 0.5f}});
  caption->setPosition(at.x - 30, footY);
  _priceCaption = caption.get();
  addChild(caption, 2);
  auto price = vx::createLabel({.text = "", .fontSize = 22, .anchor = {0, 0.5f}});
  // The price begins where the caption ends, so the caption has to exist and be measured first.
  price->setPosition(at.x - 30 + caption->getContentSize().width, footY);
  price->setName(kPriceName);
  _price = price.get();
  addChild(price, 2);
  // The page's own data gives the first price; after a pull, endStep() takes it from the reply.
  showPrice(_page.cost, _page.isFree());
}

void luckyDrawLayer::buildLever(engine::Vec2 at) {
  // Kept as the rest position to which runLever() returns the knob before each pull.
  _knobAt = at;
  auto rod = vx::createSprite(image("ganzi.png"), {0.5f, 0});
  // The rod stands on its foot halfway along the knob's way. With the knob at y = 300 the foot is
  // at 210, so flipping the rod about it points it at the knob's lowest point, 120.
  rod->setPosition(at.x, at.y - kKnobTravel / 2);
  _rod = rod.get();
  addChild(rod, 2);
  auto knob = vx::createButton({.normalFile = image("slot_up.png"),
                                .selectedFile = image("slot_down.png"),
                                .endCallback = [this](engine::Touch&) { pull(); }});
  knob->setPosition(at);
  knob->setName(kKnobName);
  const std::string effect = image("circle/cjzg");
  auto glow = engine::SkeletonAnimation::create(effect + ".json", effect + ".atlas", 1);
  glow->setAnimation(0, "animation", true);
  glow->setPosition(knob->getContentSize().width / 2, knob->getContentSize().height / 2);
  // As a child of the knob, the glow moves with it during the pull.
  knob->addChild(glow, 5);
  _knob = knob.get();
  addChild(knob, 3);
}

// Called once by build() and again at each toggle, as the bar and the table get their height when
// created. The old bar is taken down with its table, while the toggle button is made once and only
// changes its picture and position.
void luckyDrawLayer::buildTicker() {
  const engine::Size size = getContentSize();
  const float rows = _expanded ? kTickerRowsExpanded : 1;
  const engine::Size view{size.width - 60, kTickerRow * rows};
  if (_tickerBar) _tickerBar->removeFromParent();
  auto bar = engine::LayerColor::create({0, 0, 0, 170}, size.width, view.height + 6);
  bar->setName("luckyTickerBar");
  _tickerBar = bar.get();
  addChild(bar, 10);

  _ticker = vx::VXTableView::create(view);
  _ticker->setName(kTickerName);
  _ticker->setDirection(engine::ScrollView::Direction::VERTICAL);
  _ticker->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _ticker->setBounceable(false);
  // Only the expanded list can be scrolled by hand; the single-row bar stays at the last notice.
  _ticker->setTouchEnabled(_expanded);
  _ticker->setPosition(6, 3);
  _ticker->setNumberOfCellsHandler(
      [this](vx::VXTableView&) { return static_cast<long>(_shownNotices.size()); });
  _ticker->setCellSizeHandler([view](vx::VXTableView&, long) { return engine::Size{view.width, kTickerRow}; });
  _ticker->setCellAtIndexHandler([this, view](vx::VXTableView& table, long idx) {
    auto cell = table.dequeueCell();
    if (!cell) cell = vx::VXTableViewCell::create({view.width, kTickerRow});
    // A reused cell still carries its former notice, which has to go before the new line is added.
    cell->removeAllChildren();
    const auto row = luckyDraw::noticeRow(_shownNotices[static_cast<std::size_t>(idx)]);
    auto line = engine::Node::create();
    line->setName("noticeRow");
    float x = 0;
    // Each run starts where the one before it ended, so x finally holds the whole line's width.
    // The line is then centred with it: 300 wide in a view of 500 starts at 100.
    auto run = [&](const std::string& text, engine::Color3B color, float fontSize) {
      auto l = vx::createLabel({.text = text, .fontSize = fontSize, .color = color, .anchor = {0, 0.5f}});
      l->setPosition(x, 0);
      x += l->getContentSize().width;
      line->addChild(l);
    };
    run(row.lead, {255, 255, 255}, 18);
    run(row.word, kGreen, 18);
    run(row.verb, {255, 255, 255}, 18);
    run(row.prize, kYellow, 20);
    line->setPosition((view.width - x) / 2, kTickerRow / 2);
    cell->addChild(line);
    return cell;
  });
  bar->addChild(_ticker, 1);
  _ticker->reloadData();
  // Shows the end of the list, so the one-row bar displays the last notice.
  _ticker->scrollToLastCell(false);

  if (!_toggle) {
    auto toggle = vx::createButton({.normalFile = "res/common/shangsheng_up.png",
                                    .endCallback = [this](engine::Touch&) { toggleTicker(); }});
    toggle->setName(kToggleName);
    _toggle = toggle.get();
    addChild(toggle, 11);
  }
  _toggle->setPosition(size.width - 26, 3 + kTickerRow / 2);
  _toggle->setStateNormal(_expanded ? "res/common/xiajiang_up.png" : "res/common/shangsheng_up.png");
}

void luckyDrawLayer::showPrice(const Value& cost, bool freeText) {
  if (freeText) {
    _price->setString(LANGUAGE_ADJ.free);
    _price->setColor(kGreen);
  } else {
    _price->setString(LANGUAGE_KEY_COIN_X(cost));
    _price->setColor(kYellow);
  }
}

// The first blur speaks for both, since setUpLanding() and runLanding() switch them together.
bool luckyDrawLayer::isBlurShown() const {
  return !_blurs.empty() && _blurs.front()->isVisible();
}

void luckyDrawLayer::pull() {
  // One pull at a time: a press while a pull is under way is ignored.
  if (_drawing) return;
  // Set before the request goes out, so a second press is refused while the reply is awaited, when
  // the knob is still enabled.
  _drawing = true;
  // The callbacks hold the page weakly: a pending request does not keep it alive, and lock() tells
  // them whether it is still there.
  std::weak_ptr<engine::Node> self = shared_from_this();
  HttpRequest request;
  request.modules = "receiveChouReward?";
  request.params = Value::object();
  request.loadingType = HTTP_LOADING_TYPE::CIRCLE;
  request.loadingParent = self;
  // Needed for the success callback's branch that applies the reply when the page has gone.
  request.deliverAfterPageClosed = true;
  request.successCallback = [self](const HttpResponse& reply) {
    auto page = std::static_pointer_cast<luckyDrawLayer>(self.lock());
    if (!isResultOk(reply)) {
      const std::string msg = json::getString(reply, "msg");
      VXTOAST(msg.empty() ? std::string_view(LANGUAGE_TIPS_WEBERROR) : std::string_view(msg));
      // A refused pull has started no animation and put up no mask, so clearing the flag is enough
      // to allow the next press.
      if (page) page->_drawing = false;
      return;
    }
    if (page) {
      page->onPullReply(reply);
    } else {
      // The page went before its reply: the player's values still follow it.
      activity::applyClaimReply(reply, {.properties = activity::ClaimProperties::DBUpdateProperty,
                                        .mainCityRefresh = true},
                                {});
    }
  };
  request.failedCallback = [self] {
    VXTOAST(LANGUAGE_TIPS_WEBERROR);
    if (auto page = std::static_pointer_cast<luckyDrawLayer>(self.lock())) page->_drawing = false;
  };
  ClientHttp::requestAsyncInGameWithParams(std::move(request));
}

// Takes over a successful reply: covers the scene, disables the controls, puts the outcome on hold
// and starts the lever. From here on the animation chain has to reach finishPull(), or cleanup()
// has to step in, for the mask to go.
void luckyDrawLayer::onPullReply(const HttpResponse& reply) {
  if (auto* scene = engine::Director::getInstance()->getRunningScene()) {
    // The mask hangs on the running scene and not on the page, so it has to be taken off
    // explicitly. Without a running scene there is none, which removeMask() allows for.
    _mask = VXDialog::create(0);
    _mask->setName(kMaskName);
    scene->addChild(_mask, kMaskZOrder);
  }
  setControlsEnabled(false);
  // The last pull's landing strip has stayed in the window to show its word; it makes way for the
  // new spin.
  if (_landing) {
    _landing->removeFromParent();
    _landing = nullptr;
  }
  _reply = luckyDraw::DrawReply::parse(reply);
  const auto prize = luckyDraw::prizeById(_reply->configId);
  std::weak_ptr<engine::Node> self = shared_from_this();
  _pending.hold(reply,
                {.properties = activity::ClaimProperties::DBUpdateProperty, .mainCityRefresh = true},
                {.page = self,
                 .rewards = prize ? activity::rewardListValue({prize->reward}) : Value::array(),
                 // A prize the table does not know shows what the reply applies instead.
                 .rewardsFromGains = !prize,
                 .showReward = [self](const Value& rewards, const HttpResponse&) {
                   // finishPull() does not stop the fireworks; they go on behind the reward window
                   // until this callback or cleanup() ends them.
                   ShowReward::create(rewards, nullptr, [self] {
                     if (auto page = std::static_pointer_cast<luckyDrawLayer>(self.lock())) {
                       page->stopFireworks();
                     }
                   });
                 }});
  // Puts the spin-up reel back to its start, since the last pull left it scrolled away and hidden.
  _spinUpP = 0;
  place(_spinUp, 0);
  _spinUp->setVisible(true);
  runLever();
}

void luckyDrawLayer::runLever() {
  _knob->stopAllActions();
  // The moves below are relative, so the knob has to start from its rest position or an
  // interrupted pull would leave it displaced.
  _knob->setPosition(_knobAt);
  // The reel starts when the knob reaches the bottom, after 0.29 s. The way back goes 5 too far
  // and then drops 5, so the moves add up to -180 + 185 - 5 = 0.
  _knob->runAction(engine::Sequence::create(
      {engine::MoveBy::create(0.29, {0, -kKnobTravel}), engine::CallFunc::create([this] { runSpinUp(); }),
       engine::DelayTime::create(0.2), engine::MoveBy::create(0.23, {0, kKnobTravel + 5}),
       engine::MoveBy::create(0.03, {0, -5}), engine::DelayTime::create(0.05)}));
  _rod->stopAllActions();
  _rod->setScaleY(1);
  // Scaling from 1 to -1 shrinks the rod to nothing and unfolds it downwards, in the same 0.29 s
  // the knob takes; the way back takes 0.23 s as well.
  _rod->runAction(engine::Sequence::create({engine::ScaleTo::create(0.29, 1, -1),
                                            engine::DelayTime::create(0.2),
                                            engine::ScaleTo::create(0.23, 1, 1)}));
}

void luckyDrawLayer::runSpinUp() {
  // Shared, so that the flag survives from one step to the next and in any copy of the callback;
  // the landing must be set up once per pull.
  auto landingStarted = std::make_shared<bool>(false);
  luckyDraw::spinUpReel().run(
      *this, kSpinUpTag,
      [this, landingStarted](const chance::ReelStep& s) {
        _spinUpP = s.position;
        place(_spinUp, s.position);
        // The landing is prepared while the spin-up reel is still running, so the blurs already
        // cover the window when that reel is hidden.
        if (!*landingStarted && s.counter > luckyDraw::kSpinUpLandingAt) {
          *landingStarted = true;
          setUpLanding();
        }
      },
      [this] { _spinUp->setVisible(false); });
}

// Builds the strip that ends on the prize's words and starts the blurs. A reply without a config
// id gives five empty symbols, so the reel still runs its course and the pull can finish, with no
// word shown.
void luckyDrawLayer::setUpLanding() {
  const int target = _reply && _reply->configId ? *_reply->configId : 0;
  _landingWords = target ? luckyDraw::landingWords(target) : std::vector<int>(5, 0);
  // The empty first symbol leaves the window's centre blank at position 0; the first word comes in
  // from one pitch above.
  std::vector<Symbol> symbols{{0}};
  for (std::size_t k = 0; k < _landingWords.size(); ++k) {
    Symbol s{_landingWords[k]};
    // The first two words are stretched in falling order, 1.5 then 1.3, the reverse of the
    // spin-up's last two, so the reel seems to slow down.
    if (k == 0) s = {_landingWords[k], 1.5f, 200};
    if (k == 1) s = {_landingWords[k], 1.3f, 230};
    symbols.push_back(s);
  }
  auto landing = wordStrip(symbols);
  landing->setName("luckyLandingReel");
  landing->setVisible(false);
  _landing = landing.get();
  _landingP = 0;
  _window->addChild(landing, 2);

  // Nineteen frames of 1/38 s and ten of 1/20 s both make half a second, so the two blurs loop in
  // step.
  const std::array<std::pair<const char*, std::pair<int, double>>, 2> frames{
      {{"word/word", {19, 1.0 / 38}}, {"spline/spLine", {10, 1.0 / 20}}}};
  for (std::size_t i = 0; i < _blurs.size() && i < frames.size(); ++i) {
    _blurs[i]->setVisible(true);
    _blurs[i]->stopAllActions();
    // If the animation cannot be had, the blur stays up as a still picture and the sequence goes
    // on.
    if (auto anim = getAnimation(image(frames[i].first), 1, frames[i].second.first, frames[i].second.second)) {
      _blurs[i]->runAction(engine::RepeatForever::create(anim));
    }
  }
  // The blurs play alone for a second before the landing reel appears beneath them.
  scheduleOnce([this](float) { runLanding(); }, 1.0, "luckyLandingStart");
}

void luckyDrawLayer::runLanding() {
  _landing->setVisible(true);
  luckyDraw::landingReel().run(
      *this, kLandingTag,
      [this](const chance::ReelStep& s) {
        _landingP = s.position;
        place(_landing, s.position);
        // The test on isBlurShown() makes this happen once: after the first pass the blurs are
        // hidden and later steps skip it.
        if (isBlurShown() && s.counter > luckyDraw::kBlurEndsAt) {
          for (auto* blur : _blurs) {
            blur->stopAllActions();
            blur->setVisible(false);
          }
        }
      },
      [this] { endStep(); });
}

void luckyDrawLayer::endStep() {
  // _drawing is still true here, so the notices kept back by onNotice() are brought up by a direct
  // reload.
  reloadTicker();
  if (!_pending.isHeld()) return;
  // Only a prize found in the table gets fireworks; an unknown one still goes on to the price and
  // the finish.
  if (_reply && luckyDraw::prizeById(_reply->configId)) startFireworks();
  // The price after a pull is the cost from the reply, never the free text, even when this pull
  // was free.
  showPrice(_reply ? _reply->cost : Value(0), false);
  scheduleOnce([this](float) { finishPull(); }, 0.5, "luckyFinish");
}

void luckyDrawLayer::finishPull() {
  // Cleared before the release, so a notice set off by the released values reaches the ticker at
  // once.
  _drawing = false;
  _pending.release();
  removeMask();
  setControlsEnabled(true);
}

// Starts a burst every 0.05 s, twenty a second, until the tag is unscheduled.
void luckyDrawLayer::startFireworks() {
  schedule([this](float) { burstFirework(); }, {.interval = 0.05, .delay = 0, .tag = kFireworkTag});
}

// Stops new bursts and also those still waiting out their delay on _fireworks. Bursts already
// showing play to their end and remove themselves.
void luckyDrawLayer::stopFireworks() {
  unschedule(kFireworkTag);
  if (_fireworks) _fireworks->stopAllActions();
}

void luckyDrawLayer::burstFirework() {
  // Both ends of the range are included, hence size() - 1: an index from 0 to 8.
  std::uniform_int_distribution<std::size_t> pick(0, kSpots.size() - 1);
  const Spot spot = kSpots[pick(_random)];
  engine::Node* host = _fireworks;
  // The delay spreads bursts of neighbouring ticks: one picked at 1.00 s for the spot with delay
  // 0.5 appears at 1.50 s. The action runs on the host itself, so the host is there when the burst
  // is added.
  _fireworks->runAction(engine::Sequence::create(
      {engine::DelayTime::create(spot.delay), engine::CallFunc::create([host, spot] {
         auto burst = engine::ParticleSystem::create(image("lihua.plist"));
         burst->setAutoRemoveOnFinish(true);
         burst->setPosition(spot.at);
         burst->setName(kFireworkName);
         host->addChild(burst);
       })}));
}

void luckyDrawLayer::toggleTicker() {
  // Switched first, because buildTicker() takes the number of rows, the touch setting and the
  // toggle's picture from it.
  _expanded = !_expanded;
  // The prize list cannot be opened while the ticker is expanded.
  _prizeList->setEnable(!_expanded);
  buildTicker();
}

// Brings both lists up to the player's stored notices; a value that is not an array empties them.
// The table reads only _shownNotices, which lets onNotice() update the other list without any
// change on screen.
void luckyDrawLayer::reloadTicker() {
  const Value list = gameUser().getZhongjiangInfo();
  _notices.clear();
  if (list.is_array()) {
    for (const auto& n : list) _notices.push_back(n);
  }
  _shownNotices = _notices;
  _ticker->reloadData();
  _ticker->scrollToLastCell(false);
}

void luckyDrawLayer::onNotice() {
  // A notice about this very pull could otherwise give the result away while the reels are still
  // turning.
  if (_drawing) {
    // Held until the pull's end: only the page's list follows.
    const Value list = gameUser().getZhongjiangInfo();
    _notices.clear();
    if (list.is_array()) {
      for (const auto& n : list) _notices.push_back(n);
    }
    return;
  }
  reloadTicker();
}

// The prize-list button is left out on purpose of its state: toggleTicker() governs it, and
// enabling it here would lift the lock of an expanded ticker.
void luckyDrawLayer::setControlsEnabled(bool on) {
  _knob->setEnable(on);
  _toggle->setEnable(on);
}

void luckyDrawLayer::removeMask() {
  // Both finishPull() and cleanup() come here, so a mask that is already gone has to be accepted.
  if (!_mask) return;
  _mask->removeFromParent();
  _mask = nullptr;
}

void luckyDrawLayer::cleanup() {
  stopFireworks();
  // Ends a pull that is still playing in place of finishPull(), which will not come once the page
  // is gone; no reward window is opened.
  _pending.releaseWithoutView();
  removeMask();
  vx::removeEventListener(CUSTOM_EVENT::REFRESH_GONGXIFACAI, static_cast<engine::Node*>(this));
  ActivityTabPage::cleanup();
}
