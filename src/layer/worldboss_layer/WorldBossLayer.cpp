/*
 * Runs the world boss page: ranking and log on the left, the boss and its health bar on the right,
 * a phase clock and the way into battle. build stores the server reply in _data and creates the
 * nodes, then applyState fills them and switches between the open fight and the WorldBossUnOpen
 * view. Two named countdowns run on _scheduler, one for the phase and one for the revive wait in
 * _cd. While the fight is open, hurt events are queued and displayTick floats them over the boss
 * one at a time. cleanup stops timers and listener before the base class cleans up.
 */
#include "src/layer/worldboss_layer/WorldBossLayer.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TableViewCell.h"
#include "src/battle/BattleConst.h"
#include "src/data/GameUser.h"
#include "src/framework/NodeTimers.h"
#include "src/gui/VXTableView.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/NodeHelper.h"
#include "src/init/CustomEvent.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/selHeroLayer/SelectHeroCopyLayer.h"
#include "src/layer/worldboss_layer/WorldBossHatredPop.h"
#include "src/layer/worldboss_layer/WorldBossRewardPop.h"
#include "src/layer/worldboss_layer/WorldBossUnOpen.h"
#include "src/macro/Macro.h"
#include "src/macro/PropertyHelpers.h"
#include "src/macro/Toast.h"
#include "src/manager/GlobalScheduler.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PageFrame.h"
#include "src/network/http/ClientHttp.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;

namespace {

constexpr const char* kBossEffectJson = "res/effect/bossBackEff/haidi.json";
constexpr const char* kBossEffectAtlas = "res/effect/bossBackEff/haidi.atlas";
constexpr const char* kBossEffectTexture = "res/effect/bossBackEff/haidi.png";
constexpr const char* kPanelImage = "res/worldboss/sss_03.png";
constexpr const char* kPanelTop = "res/worldboss/sss_07.png";
constexpr const char* kPanelBottom = "res/worldboss/sss_10.png";
constexpr const char* kMyRankImage = "res/worldboss/worldBoss_myRank.png";
constexpr const char* kBossJson = "res/spine/801.json";
constexpr const char* kBossAtlas = "res/spine/801.atlas";
constexpr const char* kBarBg = "res/worldboss/loardingbar_green_bg.png";
constexpr const char* kBar = "res/worldboss/loardingbar_green.png";
constexpr const char* kRewardNormal = "res/worldboss/rewarld_1.png";
constexpr const char* kRewardPressed = "res/worldboss/rewarld_2.png";
constexpr const char* kBattleNormal = "res/worldboss/battle_normal.png";
// The pop-ups over the page: above its panel, boss and buttons.
constexpr int kPopZ = 3;
constexpr const char* kBattleSelect = "res/worldboss/battle_select.png";
constexpr const char* kBattleCdNormal = "res/worldboss/battle_normal_0.png";
constexpr const char* kBattleCdSelect = "res/worldboss/battle_select_0.png";
constexpr const char* kClockBg = "res/worldboss/tim_bg.png";
constexpr const char* kCaptionOpen = "res/worldboss/cd_sp1.png";
constexpr const char* kCaptionClosed = "res/worldboss/cd_sp2.png";
constexpr const char* kChallengersImage = "res/worldboss/battle_num.png";
constexpr const char* kChallengersFont = "res/fonts/campbegin.fnt";
constexpr const char* kDamageFont = "res/fonts/hongsezi.fnt";
constexpr const char* kDialogPanel = "res/common/scale9_bg_34.png";

constexpr float kPanelWidth = 513;
constexpr float kLogHeight = 125;
constexpr float kRankTopGap = 60;
constexpr float kRankRowHeight = 63;
constexpr float kLogRowHeight = 30;
constexpr engine::Size kBossSize{557, 379};
constexpr engine::Size kDialogSize{375, 228};
constexpr engine::Size kDialogButton{130, 51};
constexpr float kQuestionWidth = 306;
constexpr float kQuestionHeight = 120;

// The boss's states while the fight is not open, each with its image; anything else shows the
// first.
constexpr int kDeadStates[] = {0, 1, 2};

// One replacement generator shared by all pages, created on first use. It is empty until setDraw
// fills it, and an empty one makes drawNumber use the random engine.
WorldBossLayer::Draw& drawStore() {
  static WorldBossLayer::Draw draw;
  return draw;
}

// Both bounds are included. A replacement's result is clamped to them, so callers can rely on the
// range whichever source is in use.
int drawNumber(int lo, int hi) {
  if (auto& d = drawStore()) return std::clamp(d(lo, hi), lo, hi);
  static std::mt19937 gen{std::random_device{}()};
  return std::uniform_int_distribution<int>(lo, hi)(gen);
}

std::string hms(int seconds) { return vx::getTimeHMS(seconds, true); }

// A missing or unreadable value counts as 0 seconds, which the clocks below treat as already run
// out.
int secondsOf(const Value& v) { return json::toInteger<int>(v).value_or(0); }

}  // namespace

// --- Readings of the reply ---

float WorldBossLayer::percentOf(const Value& reply) {
  // Yields the remaining health as a percentage from 0 to 100. With curHp 1 and maxHp 3 the share
  // 0.3333 becomes 3333 hundredths and then 33.33. A missing or non-finite value, or a maxHp of 0
  // or less, gives 0 instead of a division that makes no sense.
  auto max = json::toNumber(json::member(reply, "maxHp"));
  auto cur = json::toNumber(json::member(reply, "curHp"));
  if (!max || !std::isfinite(*max) || *max <= 0 || !cur || !std::isfinite(*cur)) return 0;
  // Rounded to four decimals of the share: at most two decimals of the percentage.
  const double hundredths = std::round(std::clamp(*cur / *max, 0.0, 1.0) * 10000);
  return static_cast<float>(hundredths / 100);
}

std::string WorldBossLayer::percentText(const Value& reply) {
  // percentOf returns a float, so 33.33 comes back with a small binary error. Rounding to whole
  // hundredths again, in double, removes it before the text is made.
  const double hundredths = std::round(percentOf(reply) * 100.0);
  return json::numberText(hundredths / 100) + "%";
}

std::string WorldBossLayer::deadStateImage(const Value& deadState) {
  int state = kDeadStates[0];
  auto n = json::toNumber(deadState);
  // A whole number from the list picks its own image, so 2 gives bosskill_2.png. A value such as 7
  // or 1.5, or one that is no number, leaves state at the first entry, 0.
  if (n && *n == std::floor(*n)) {
    for (int known : kDeadStates) {
      if (*n == known) state = known;
    }
  }
  return "res/worldboss/bosskill_" + std::to_string(state) + ".png";
}

int WorldBossLayer::clearPrice(const Value& clearCount) {
  // The price grows by one step with each clearing already done: a count of 0 costs one step, a
  // count of 3 costs four. A missing or negative count is taken as 0, so the price never drops
  // below one step.
  const int count = std::max(0, json::toInteger<int>(clearCount).value_or(0));
  return kClearPriceStep * (count + 1);
}

void WorldBossLayer::setDraw(Draw draw) { drawStore() = std::move(draw); }
// Emptying the store brings the random engine back into use.
void WorldBossLayer::reset() { drawStore() = {}; }

// --- Opening ---

void WorldBossLayer::createForLayerManager(const OpenParams& params) {
  // The page is created inside the reply handler, so it is never on screen without data to show.
  ClientHttp::httpCommon("openBossWindown?", params.par, Value::object(),
                         [](const HttpResponse& reply) {
                           LayerManager::addShieldLayout();
                           LayerManager::addLayout(create(reply));
                         });
}

std::shared_ptr<WorldBossLayer> WorldBossLayer::create(const Value& reply) {
  // The page has to be in a shared_ptr before build runs, because build calls shared_from_this for
  // the scheduler. A page made directly by the constructor would have no nodes, and applyState
  // uses them without checking.
  std::shared_ptr<WorldBossLayer> page(new WorldBossLayer());
  page->initPage();
  page->setName(kName);
  vx::buildBasePage(*page, {.bg = kBackground, .isOnlyBack = true});
  page->build(reply);
  return page;
}

WorldBossLayer::~WorldBossLayer() = default;

void WorldBossLayer::build(const Value& reply) {
  // A reply that is not an object becomes an empty one, so later lookups find missing members and
  // use their defaults.
  _data = reply.is_object() ? reply : Value::object();
  _cd = std::max(0, secondsOf(json::member(_data, "cd")));
  // Created before the clocks are started, since startCooldown and applyState both register their
  // countdowns on it.
  _scheduler = GlobalScheduler::create(shared_from_this());

  auto effect = engine::SkeletonAnimation::create(kBossEffectJson, kBossEffectAtlas, 1);
  effect->setPosition(winSize.width / 2, winSize.height / 2);
  effect->setAnimation(0, "animation", true);
  addChild(effect, 0);

  buildPanel();
  buildBoss();
  buildBars();
  buildClock();
  if (_cd > 0) startCooldown();
  applyState();
}

void WorldBossLayer::buildPanel() {
  const float h = winSize.height;
  _panel = vx::getScaleNode(kPanelImage, {kPanelWidth, h});
  _panel->setAnchorPoint({0, 0});
  _panel->setPosition(0, 0);
  addChild(_panel, 1);
  auto top = vx::createSprite(kPanelTop);
  top->setAnchorPoint({0.5f, 1});
  top->setPosition(kPanelWidth / 2, h);
  _panel->addChild(top);
  auto bottom = vx::createSprite(kPanelBottom);
  bottom->setAnchorPoint({0.5f, 0.5f});
  bottom->setPosition(kPanelWidth / 2, kLogHeight);
  _panel->addChild(bottom);

  // Own rank: the image and the number centred together.
  auto rankImage = vx::createSprite(kMyRankImage);
  // No position is set for the image or the number here: it depends on how wide the number is, so
  // applyState places both after setting the text.
  rankImage->setAnchorPoint({0, 0.5f});
  _panel->addChild(rankImage);
  _rankLabel = getCommonWhiteBMFontLabel(0);
  _rankLabel->setAnchorPoint({0, 0.5f});
  _rankLabel->setName("my_rank");
  _panel->addChild(_rankLabel);
  rankImage->setName("my_rank_image");
  _damageLabel = vx::createLabel({.text = "", .fontSize = 20});
  _damageLabel->setAnchorPoint({0.5f, 1});
  _damageLabel->setPosition(kPanelWidth / 2, h - 70);
  _damageLabel->setName("my_damage");
  _panel->addChild(_damageLabel);

  // The ranking fills the space between the header and the log. At a window height of 640, rankTop
  // is 540, and with the log taking the lowest 125 the table is 415 high.
  const float rankTop = h - kRankTopGap - 40;
  _rankTable = vx::VXTableView::create({kPanelWidth - 20, rankTop - kLogHeight});
  _rankTable->setDirection(engine::ScrollView::Direction::VERTICAL);
  _rankTable->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
  _rankTable->setBounceable(true);
  _rankTable->setPosition(10, kLogHeight);
  _rankTable->setName("rank_table");
  // The handlers read _data at the time of the call and keep no copy of the list, so replacing
  // _data and calling reloadData is enough to show new rows. A hurtList that is not an array gives
  // no rows, and the cell handler may therefore index it without a check.
  _rankTable->setNumberOfCellsHandler([this](vx::VXTableView&) {
    const Value& list = json::member(_data, "hurtList");
    return static_cast<long>(list.is_array() ? list.size() : 0);
  });
  _rankTable->setCellSizeHandler([](vx::VXTableView& v, long) {
    return engine::Size{v.getViewSize().width, kRankRowHeight};
  });
  _rankTable->setCellAtIndexHandler([this](vx::VXTableView& v, long idx) {
    auto cell = v.dequeueCell();
    // A recycled cell still carries the nodes of the row it showed before; without clearing them
    // the old and new rows would overlap.
    if (cell) {
      cell->removeAllChildren();
    } else {
      cell = vx::VXTableViewCell::create({v.getViewSize().width, kRankRowHeight});
    }
    const Value& e = json::member(_data, "hurtList")[static_cast<std::size_t>(idx)];
    const float mid = kRankRowHeight / 2;
    const long place = idx + 1;
    if (place <= 3) {
      auto medal = vx::createSprite("res/worldboss/rank_" + std::to_string(place) + ".png");
      medal->setAnchorPoint({0.5f, 0.5f});
      medal->setPosition(40, mid);
      medal->setName("rank_medal");
      cell->addChild(medal);
    } else {
      auto number = vx::createLabel({.text = std::to_string(place), .fontSize = 24});
      number->setPosition(40, mid);
      number->setName("rank_number");
      cell->addChild(number);
    }
    // Only two camp icons are used, so any value other than 2, or none at all, shows camp 1.
    auto camp = json::toInteger<int>(json::member(e, "campId")).value_or(1);
    if (camp != 2) camp = 1;
    auto icon = vx::createSprite("res/common/camp_Icon_" + std::to_string(camp) + ".png");
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setScale(0.5f);
    icon->setPosition(100, mid);
    icon->setName("camp_icon");
    cell->addChild(icon);
    auto name = vx::createLabel({.text = json::getString(e, "name"), .fontSize = 20,
                                 .anchor = {0, 0}});
    // Name and damage meet at the middle of the row: the name is anchored by its bottom edge and
    // stands above the line, the damage by its top edge and hangs 2 below it.
    name->setPosition(130, mid);
    name->setName("rank_name");
    cell->addChild(name);
    auto hurt = vx::createLabel({.text = LANGUAGE_KEY_WORLDBOSS_TODAYATK(json::member(e, "hurt")),
                                 .fontSize = 18,
                                 .anchor = {0, 1}});
    hurt->setPosition(130, mid - 2);
    hurt->setName("rank_hurt");
    cell->addChild(hurt);
    return cell;
  });
  _rankTable->setCellTouchedHandler(
      [this](vx::VXTableView&, vx::VXTableView::Cell& cell) { onRankTap(cell.getIdx()); });
  _panel->addChild(_rankTable);

  _logTable = vx::VXTableView::create({kPanelWidth - 20, kLogHeight});
  _logTable->setDirection(engine::ScrollView::Direction::VERTICAL);
  _logTable->setVerticalFillOrder(engine::TableView::VerticalFillOrder::BOTTOM_UP);
  _logTable->setPosition(10, 0);
  _logTable->setName("log_table");
  _logTable->setNumberOfCellsHandler([this](vx::VXTableView&) {
    const Value& list = json::member(_data, "logList");
    return static_cast<long>(list.is_array() ? list.size() : 0);
  });
  _logTable->setCellSizeHandler([](vx::VXTableView& v, long) {
    return engine::Size{v.getViewSize().width, kLogRowHeight};
  });
  _logTable->setCellAtIndexHandler([this](vx::VXTableView& v, long idx) {
    auto cell = v.dequeueCell();
    // As in the ranking, a reused cell is emptied before its new line is added.
    if (cell) {
      cell->removeAllChildren();
    } else {
      cell = vx::VXTableViewCell::create({v.getViewSize().width, kLogRowHeight});
    }
    // A line is plain text: nothing in it is read as markup.
    const Value& line = json::member(_data, "logList")[static_cast<std::size_t>(idx)];
    auto label = vx::createLabel({.text = json::toText(line), .fontSize = 18, .anchor = {0, 0.5f}});
    label->setPosition(10, kLogRowHeight / 2);
    label->setName("log_line");
    cell->addChild(label);
    return cell;
  });
  _panel->addChild(_logTable);
}

void WorldBossLayer::buildBoss() {
  _bossNode = engine::Node::create();
  _bossNode->setContentSize(kBossSize);
  _bossNode->setAnchorPoint({1, 0.5f});
  _bossNode->setPosition(winSize.width, winSize.height / 2 + 20);
  _bossNode->setName("boss_node");
  addChild(_bossNode, 1);
  _boss = engine::SkeletonAnimation::create(kBossJson, kBossAtlas, 1);
  _boss->setPosition(kBossSize.width / 2, kBossSize.height / 4);
  _boss->setScaleX(-1);  // faces left
  _boss->setAnimation(0, std::string(BATTLE_ANIMATION_ACTION::IDLE), true);
  _boss->setName("boss_spine");
  _bossNode->addChild(_boss);
}

void WorldBossLayer::buildBars() {
  const float x = winSize.width * 3 / 4;
  auto bg = vx::createSprite(kBarBg);
  bg->setAnchorPoint({0.5f, 0.5f});
  bg->setPosition(x, 100);
  bg->setName("hp_bar_bg");
  addChild(bg, 2);
  // The bar and the percentage are children of this background, so applyState hides and shows all
  // three through this one pointer.
  _hpBarBg = bg;
  _hpBar = engine::ProgressTimer::create(vx::createSprite(kBar));
  _hpBar->setType(engine::ProgressTimer::Type::BAR);
  // The midpoint on the left edge and a change rate on x alone make the bar grow from left to
  // right at full height.
  _hpBar->setMidpoint({0, 0.5f});
  _hpBar->setBarChangeRate({1, 0});
  _hpBar->setAnchorPoint({0.5f, 0.5f});
  _hpBar->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
  bg->addChild(_hpBar);
  _percentLabel = getCommonWhiteBMFontLabel("0%");
  _percentLabel->setAnchorPoint({0.5f, 0.5f});
  _percentLabel->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
  _percentLabel->setName("hp_percent");
  // The higher order keeps the number readable on top of the filled bar.
  bg->addChild(_percentLabel, 1);

  _rewardBtn = vx::createButton({.normalFile = kRewardNormal,
                                 .selectedFile = kRewardPressed,
                                 .musicFile = std::string(vx::resource.music.effect_btn_common),
                                 .endCallback = [](engine::Touch&) {
                                   LayerManager::addLayout(WorldBossRewardPop::create(),
                                                           {.noHide = true});
                                 }});
  _rewardBtn->setAnchorPoint({1, 0});
  _rewardBtn->setPosition(winSize.width, 150);
  _rewardBtn->setName("reward_btn");
  addChild(_rewardBtn, 2);

  _battleBtn = vx::createButton({.normalFile = kBattleNormal,
                                 .selectedFile = kBattleSelect,
                                 .musicFile = std::string(vx::resource.music.effect_btn_common),
                                 .endCallback = [this](engine::Touch&) { onBattleTap(); }});
  _battleBtn->setAnchorPoint({0.5f, 0});
  _battleBtn->setPosition(x, 10);
  _battleBtn->setName("battle_btn");
  addChild(_battleBtn, 2);
  _cdLabel = vx::createLabel({.text = "", .fontSize = 22, .anchor = {0, 0.5f}});
  // The text starts 10 to the right of the battle button. The button is centred on x, hence half
  // its width, and stands at height 10, hence half its height added to that.
  _cdLabel->setPosition(x + _battleBtn->getContentSize().width / 2 + 10,
                        10 + _battleBtn->getContentSize().height / 2);
  _cdLabel->setName("cd_label");
  addChild(_cdLabel, 2);
}

void WorldBossLayer::buildClock() {
  const float x = winSize.width * 3 / 4;
  auto bg = vx::createSprite(kClockBg);
  bg->setAnchorPoint({0.5f, 1});
  bg->setPosition(x, winSize.height - 20);
  addChild(bg, 2);
  const auto size = bg->getContentSize();
  _clockCaption = vx::createSprite(kCaptionOpen);
  // Caption and time meet at the middle of the background: the caption ends there and the time
  // starts 5 further right, so a longer time grows to the right and does not push the caption.
  _clockCaption->setAnchorPoint({1, 0.5f});
  _clockCaption->setPosition(size.width / 2, size.height / 2);
  bg->addChild(_clockCaption);
  _clockLabel = getCommonWhiteBMFontLabel("");
  _clockLabel->setAnchorPoint({0, 0.5f});
  _clockLabel->setPosition(size.width / 2 + 5, size.height / 2);
  _clockLabel->setName("phase_clock");
  bg->addChild(_clockLabel);

  _challengersImage = vx::createSprite(kChallengersImage);
  _challengersImage->setAnchorPoint({0, 1});
  _challengersImage->setPosition(x, winSize.height - 30 - size.height);
  _challengersImage->setName("challengers_image");
  addChild(_challengersImage, 2);
  _challengers = vx::createBMFontLabel({.fnt = std::string(kChallengersFont), .text = "0"});
  _challengers->setAnchorPoint({1, 1});
  _challengers->setPosition(x - 5, winSize.height - 30 - size.height);
  _challengers->setName("challengers");
  addChild(_challengers, 2);
}

// --- State ---

void WorldBossLayer::applyState() {
  // Brings all nodes in line with _data, and may run again on the same page. The WorldBossUnOpen
  // view gets the same clock text as the page if it is up.
  const std::string clock = hms(secondsOf(json::member(_data, "diffTime")));
  _clockLabel->setString(clock);
  if (_unOpen) _unOpen->updateTimeShow(clock);

  _hpBar->setPercentage(percentOf(_data));
  _percentLabel->setString(percentText(_data));
  _challengers->setString(json::numberText(json::getNumber(_data, "totalSum", 0)));
  // A rank that is missing, unreadable or negative is shown as 0.
  const auto rank = json::toInteger<long long>(json::member(_data, "myRank")).value_or(0);
  _rankLabel->setString(std::to_string(rank > 0 ? rank : 0));
  if (auto* image = _panel->getChildByName("my_rank_image")) {
    // Centres image, gap and number as one block. With an image 100 wide and a number 40 wide the
    // block is 145, so it starts at (513 - 145) / 2 = 184 and the number at 289. It has to follow
    // setString, which decides the number's width.
    const float total = image->getContentSize().width + 5 + _rankLabel->getContentSize().width;
    const float left = (kPanelWidth - total) / 2;
    const float y = winSize.height - 45;
    image->setPosition(left, y);
    _rankLabel->setPosition(left + image->getContentSize().width + 5, y);
  }
  _damageLabel->setString(LANGUAGE_KEY_WORLDBOSS_TODAYATK(json::member(_data, "myHurt")));
  _rankTable->reloadData();
  _logTable->reloadData();

  startPhaseClock(secondsOf(json::member(_data, "diffTime")));

  // A state that is missing or neither 1 nor 0 matches no branch, so the visible nodes stay as
  // they are and only the figures above change.
  const auto state = json::toNumber(json::member(_data, "openState"));
  if (state == 1.0) {
    if (_unOpen) {
      // The page holds its own reference besides the parent's, so the view has to be detached and
      // also reset. The empty pointer then tells the next closed state to build a new view.
      _unOpen->removeFromParent();
      _unOpen.reset();
    }
    startDamageDisplay();
    if (_cd > 0) startCooldown();
    _battleBtn->setVisible(true);
    _hpBarBg->setVisible(true);
    _challengers->setVisible(true);
    _challengersImage->setTexture(kChallengersImage);
    _clockCaption->setTexture(kCaptionOpen);
  } else if (state == 0.0) {
    _battleBtn->setVisible(false);
    _hpBarBg->setVisible(false);
    _challengers->setVisible(false);
    // While the fight is closed, the picture beside the challenger count serves to show the boss's
    // state; the open branch puts its usual image back.
    _challengersImage->setTexture(deadStateImage(json::member(_data, "deadState")));
    _clockCaption->setTexture(kCaptionClosed);
    if (!_unOpen) {
      stopDamageDisplay();
      // The page owns the view and the view is given this callback, so a strong reference to the
      // page would close a circle that keeps both alive.
      std::weak_ptr<engine::Node> weak = shared_from_this();
      _unOpen = WorldBossUnOpen::createForLayerManager(
          {.deadState = json::member(_data, "deadState"),
           .hurtList = json::member(_data, "hurtList"),
           .backCall = [weak] {
             if (auto page = weak.lock()) LayerManager::removeLayout(page.get());
           }});
      addChild(_unOpen, 2);
      // Runs once more so that the new view receives the clock text. _unOpen is set by now, so the
      // second pass skips this block and cannot recurse further. It also makes the checkBossOver
      // call, which is why this pass returns at once.
      applyState();
      return;
    }
  }
  checkBossOver();
}

void WorldBossLayer::startPhaseClock(int seconds) {
  // With no time left no countdown is registered and the clock is blanked right away, replacing
  // the zero time that applyState has just written.
  if (seconds <= 0) {
    endPhaseClock();
    return;
  }
  _clockLabel->setString(hms(seconds));
  _scheduler->addCallback(kPhaseCountdown, {.cdTime = seconds, .perCall = [this](int left) {
                                              if (left <= 0) {
                                                endPhaseClock();
                                                return;
                                              }
                                              const std::string text = hms(left);
                                              _clockLabel->setString(text);
                                              if (_unOpen) _unOpen->updateTimeShow(text);
                                            }});
}

void WorldBossLayer::endPhaseClock() {
  // Called from the countdown's own last step as well as for a phase without time left. The page's
  // label goes blank, while the closed view is told 0.
  _scheduler->removeCallback(kPhaseCountdown);
  _clockLabel->setString("");
  if (_unOpen) _unOpen->updateTimeShow(0);
}

void WorldBossLayer::startCooldown() {
  // Shows the revive wait and starts its countdown. _cd keeps its starting value while the time
  // runs and becomes 0 in endCooldown, so it tells whether a wait is on and not how many seconds
  // are left.
  if (_cd <= 0) {
    endCooldown();
    return;
  }
  setBattleImages(true);
  _cdLabel->setString(LANGUAGE_KEY_WORLDBOSS_TIME(_cd));
  _scheduler->addCallback(kReviveCountdown, {.cdTime = _cd, .perCall = [this](int left) {
                                               if (left <= 0) {
                                                 endCooldown();
                                                 return;
                                               }
                                               _cdLabel->setString(LANGUAGE_KEY_WORLDBOSS_TIME(left));
                                             }});
}

void WorldBossLayer::endCooldown() {
  // Shared by the countdown's end and a successful clearBossCD? request. Removing the callback
  // matters for the second case, where it would otherwise go on writing seconds into the label.
  // Setting _cd to 0 lets the next battle tap go to the lineup.
  _scheduler->removeCallback(kReviveCountdown);
  _cdLabel->setString("");
  setBattleImages(false);
  _cd = 0;
}

void WorldBossLayer::setBattleImages(bool cooling) {
  // Normal and pressed images change together, so a press during the wait does not flash the ready
  // look.
  _battleBtn->setStateNormal(cooling ? kBattleCdNormal : kBattleNormal);
  _battleBtn->setStateSelected(cooling ? kBattleCdSelect : kBattleSelect);
}

// --- Battle and revive ---

void WorldBossLayer::onBattleTap() {
  // The button is hidden while the fight is closed, but a state that is missing or unknown leaves
  // it as it was, so the tap checks for exactly 1 itself.
  if (json::toNumber(json::member(_data, "openState")) != 1.0) {
    VXTOAST(LANGUAGE_TIPS_WORDS237);
    return;
  }
  if (_cd == 0) {
    openLineup();
  } else {
    openReviveDialog();
  }
}

void WorldBossLayer::openLineup() {
  // Reached from a battle tap without a wait and from the revive reply; both have _cd at 0 by
  // then.
  LayerManager::addShieldLayout();
  SelectHeroCopyLayer::show(SelectHeroCopyLayer::create(BattleType::WORLDBOSS_PVE));
}

void WorldBossLayer::openReviveDialog() {
  auto dialog = VXDialog::create(0);
  dialog->setName("revive_dialog");
  // Order 5 puts the dialog above the page's pop-ups at kPopZ.
  addChild(dialog, 5);
  auto panel = vx::getScaleNode(kDialogPanel, kDialogSize);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(winSize.width / 2, winSize.height / 2);
  dialog->addChild(panel);
  auto question = vx::createLabel(
      {.text = LANGUAGE_KEY_WORLDBOSS_FUHUO(clearPrice(json::member(_data, "clearCount"))),
       .fontSize = 22,
       .color = vx::resource.color.gray_desc,
       .anchor = {0.5f, 0.5f}});
  // Short text keeps its own width, so the left-aligned block still looks centred; long text wraps
  // at 306. A text 200 wide gets 200, one of 450 gets 306 and more lines.
  question->setDimensions(std::min(kQuestionWidth, question->getContentSize().width),
                          kQuestionHeight);
  question->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
  question->setPosition(kDialogSize.width / 2, kDialogSize.height / 2 + 30);
  question->setName("revive_question");
  panel->addChild(question);

  // The handlers below belong to the dialog's own buttons and hold it weakly, so that it can be
  // freed once it leaves the page.
  std::weak_ptr<engine::Node> weakDialog = dialog;
  auto dismiss = [weakDialog] {
    if (auto d = weakDialog.lock()) framework::removeAfterHandling(*d);
  };
  dialog->setBackKeyHandler(dismiss);  // the back key cancels
  auto cancel = vx::createCommonButton(
      {.text = std::string(LANGUAGE_KEY_CANCEL),
       .fontSize = 22,
       .endCallback = [dismiss](engine::Touch&) { dismiss(); },
       .btnColor = "red",
       .btnSize = kDialogButton});
  cancel->setPosition(kDialogSize.width / 4, 45);
  cancel->setName("revive_cancel");
  panel->addChild(cancel);
  std::weak_ptr<engine::Node> weakPage = shared_from_this();
  auto confirm = vx::createCommonButton(
      {.text = std::string(LANGUAGE_KEY_SURE),
       .fontSize = 22,
       .endCallback =
           [weakPage, weakDialog](engine::Touch&) {
             // The request carries no price: the figure in the question is for display. If the
             // page has gone, nothing is sent.
             auto page = weakPage.lock();
             if (!page) return;
             ClientHttp::httpCommon(
                 "clearBossCD?", page, Value::object(), [weakPage, weakDialog](const HttpResponse&) {
                   auto page = std::static_pointer_cast<WorldBossLayer>(weakPage.lock());
                   if (!page) return;
                   // The wait ends before the lineup opens, so that the page shows the ready
                   // button when the player returns to it. The dialog may have been cancelled
                   // while the request was under way, which is why it is looked up again; the
                   // lineup opens in either case.
                   page->endCooldown();
                   if (auto d = weakDialog.lock()) d->removeFromParent();
                   page->openLineup();
                 });
           },
       .btnColor = "green",
       .btnSize = kDialogButton});
  confirm->setPosition(kDialogSize.width * 3 / 4, 45);
  confirm->setName("revive_confirm");
  panel->addChild(confirm);
}

// --- Live damage ---

void WorldBossLayer::startDamageDisplay() {
  // Starts from an empty queue, so hits left from an earlier run are not shown. applyState calls
  // this each time it finds the fight open, so the old listener goes before the new one is added;
  // two would queue each hit twice.
  _queue.clear();
  vx::removeEventListener(CUSTOM_EVENT::WORLDBOSS_HURT, this);
  vx::addEventListener({.name = CUSTOM_EVENT::WORLDBOSS_HURT,
                        .callback =
                            [this](engine::EventCustom& e) {
                              onHurt(json::getNumber(e.data(), "hurt", 0));
                            },
                        .owner = this});
  // A pending tick from an earlier start is cancelled, since two loops would empty the queue at
  // twice the pace. displayTick then runs at once and schedules its own successor.
  if (_loop) stopAction(_loop);
  _showingDamage = true;
  displayTick();
}

void WorldBossLayer::stopDamageDisplay() {
  if (_loop) stopAction(_loop);
  _loop = nullptr;
  // With the flag down a tick that still runs returns without scheduling another. The listener
  // calls into this page by plain pointer, so it must be gone before the page is.
  _showingDamage = false;
  vx::removeEventListener(CUSTOM_EVENT::WORLDBOSS_HURT, this);
  _queue.clear();
}

void WorldBossLayer::onHurt(double hurt) {
  // When hits come faster than they are shown, the oldest waiting one is dropped, which bounds the
  // queue and keeps the display close to the present.
  if (_queue.size() >= kQueueLimit) _queue.pop_front();
  _queue.push_back(hurt);
}

void WorldBossLayer::displayTick() {
  // The delay that led here has fired, so its pointer is dropped before anything could try to stop
  // it.
  _loop = nullptr;
  if (!_showingDamage) return;
  if (!_queue.empty()) {
    const double hurt = _queue.front();
    _queue.pop_front();
    floatDamage(hurt);
  }
  // A draw of 15 gives a pause of 0.15 seconds. The range is 0.1 to 0.2, so about five to ten
  // numbers a second appear at most. The loop goes on when the queue is empty, ready for the next
  // hit.
  const double pause = drawNumber(10, 20) / 100.0;
  _loop = framework::performWithDelay(this, [this] { displayTick(); }, pause);
}

void WorldBossLayer::floatDamage(double hurt) {
  // One draw sets both offsets and the sideways drift, so numbers spread along a diagonal and move
  // apart. With 20 the label starts 20 right of and 20 above its base point and drifts 20 further
  // right while it rises by 150.
  const float p = static_cast<float>(drawNumber(-24, 25));
  auto label = vx::createBMFontLabel({.fnt = std::string(kDamageFont), .text = json::numberText(hurt)});
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(kBossSize.width / 2 + p, kBossSize.height * 3 / 4 + p);
  label->setName("damage_float");
  // Added to the holder and not to the skeleton, whose negative x scale would mirror the digits.
  _bossNode->addChild(label, 10);
  // The number swells, settles and then rises while it fades, 2.85 seconds in all. The removal
  // below runs as a separate action after 3 seconds, when the fade is over.
  label->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(0.15, 1.7f), engine::ScaleTo::create(0.2, 1),
       engine::Spawn::create({engine::MoveBy::create(2.5, {p, 150}), engine::FadeOut::create(2.5)})}));
  label->runAction(
      engine::Sequence::create({engine::DelayTime::create(3), engine::RemoveSelf::create()}));
  // A short red flash; tinting to white afterwards gives the skeleton its own colours back.
  _boss->runAction(engine::Sequence::create(
      {engine::TintTo::create(0.05, {255, 0, 0}), engine::TintTo::create(0, {255, 255, 255})}));
}

// --- End of the boss, ranking taps, entry and cleanup ---

void WorldBossLayer::checkBossOver() {
  // The flag in the player state announces a finished boss once. It is set to 0 after the pop-up
  // is added, so the calls from applyState and onEnter do not show the same end twice.
  if (json::toNumber(gameUser().field("_worldBossOver")).value_or(0) != 1) return;
  auto pop = WorldBossHatredPop::create();
  pop->show();
  addChild(pop, kPopZ);
  gameUser().field("_worldBossOver") = 0;
}

void WorldBossLayer::onRankTap(long idx) {
  const Value& list = json::member(_data, "hurtList");
  // The list is looked up anew at the tap, so the index is checked against its present length.
  if (!list.is_array() || idx < 0 || idx >= static_cast<long>(list.size())) return;
  // Copied by value, because the friend request below may answer after _data has changed.
  const Value charId = json::member(list[static_cast<std::size_t>(idx)], "charId");
  auto id = json::toNumber(charId);
  // A tap on the player's own row, or on one without a readable id, does nothing.
  if (!id || *id == gameUser().getUserId()) return;
  auto page = shared_from_this();
  auto& friends = FriendPublic::getInstance();
  // showFirendInfo is called directly when the friend data is already there; otherwise the data is
  // fetched first and the call follows in the reply, provided the page still exists.
  if (friends.getFriendData()) {
    friends.showFirendInfo(charId, page, kPopZ);
    return;
  }
  std::weak_ptr<engine::Node> weak = page;
  FriendPublic::httpGetFriendData(page, [weak, charId] {
    if (auto p = weak.lock()) FriendPublic::getInstance().showFirendInfo(charId, p, kPopZ);
  });
}

void WorldBossLayer::onEnter() {
  BasePageLayer::onEnter();
  // Catches an end that was flagged while the page was not on stage. Without a scheduler the page
  // has not been built yet, and build makes this check itself through applyState.
  if (_scheduler) checkBossOver();
}

void WorldBossLayer::cleanup() {
  // The countdowns go first, since their callbacks use this page's labels through a plain pointer.
  if (_scheduler) _scheduler->destroy();
  _unOpen.reset();
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_TASKLIST);
  stopDamageDisplay();
  auto& cache = engine::TextureCache::getInstance();
  // Drops three of the page's images from the texture cache by path, so that they do not stay
  // there after the page is closed; opening it again loads them anew.
  for (const char* path : {kBackground, kPanelImage, kBossEffectTexture}) {
    cache.removeTextureForKey(path);
  }
  BasePageLayer::cleanup();
}
