/*
 * Runs the hero draft screen as a state machine: the bars slide in, a coin and a banner show who
 * picks first, the player's and the rival's turns alternate until both teams are full, and a
 * countdown hands the picks to the battle series. Steps are chained through actions that call back
 * into the layer, and the tap, clock and rival handlers check the state first, so late calls from
 * a finished phase do nothing. The player's running picks live in _nowSelectHero and join
 * _selectedHeroList when the turn ends; the rival's arrive by event as lists that replace the one
 * held.
 */
#include "src/layer/arena_layer/ArenaSelectHeroLayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/helper/Helper.h"
#include "src/init/CustomEvent.h"
#include "src/item/HeroNode.h"
#include "src/language/LanguageFormat.h"
#include "src/language/LanguageZh.h"
#include "src/layer/arena_layer/ArenaBattleSeries.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/layer/selHeroLayer/LineupRecords.h"
#include "src/macro/Macro.h"
#include "src/macro/Shaders.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/network/socket/SocketSend.h"
#include "src/vx/EventBus.h"

bool IS_HAVE_ARENASELECT_LAYER = false;

namespace {

namespace json = engine::json;
using Value = engine::json::Value;
using arenaDraft::kTeamSize;
using arenaDraft::Side;

constexpr engine::Size kDraftBarSize{900, 110};
constexpr float kDraftSlotStep = 95;
// Slot centres stand at 340, 435, 530, 625 and 720, which leaves the left part of the bar to
// avatar, name and faction, and x 820 to the confirm button.
constexpr float kDraftPlayerFirstSlot = 340;
// The rival's bar has its avatar on the right, so its slots start near the left end: 80, 175, 270,
// 365 and 460.
constexpr float kDraftRivalFirstSlot = 80;
constexpr float kDraftSlotSide = 90;
constexpr float kDraftSlotHeroWidth = 80;
constexpr float kDraftListScale = 0.85f;
constexpr float kDraftRivalHeroScale = 0.9f;
constexpr float kDraftRingScale = 1.4f;
constexpr float kDraftListHeight = 90;
constexpr float kDraftListMargin = 120;
constexpr engine::Size kDraftConfirmSize{135, 46};
// Above everything the draft adds at z 4 to 20 (list, bars, clock, coin, banners) and below the
// countdown, which stays visible over the blocker.
constexpr int kDraftBlockerZ = 50;
constexpr int kDraftCountdownZ = 60;
constexpr const char* kDraftFirstSelect = "res/daily_task/arena/first_select.png";
constexpr const char* kDraftSecondSelect = "res/daily_task/arena/second_select.png";
constexpr const char* kDraftConfirmUp = "res/common/btn/btn_green_up.png";

std::shared_ptr<engine::Sprite> centred(std::string_view file, engine::Vec2 at) {
  auto s = vx::createSprite(file, {0.5f, 0.5f});
  s->setPosition(at);
  return s;
}

std::shared_ptr<engine::ActionInterval> easeOut(std::shared_ptr<engine::ActionInterval> a) {
  return engine::ActionEase::create(engine::EaseKind::Out, std::move(a), 2);
}

std::string factionImage(int camp) {
  return "res/daily_task/arena/faction_" + std::to_string(camp) + ".png";
}

}  // namespace

std::shared_ptr<ArenaSelectHeroLayer> ArenaSelectHeroLayer::create(const Value& rivalData) {
  auto layer = std::shared_ptr<ArenaSelectHeroLayer>(new ArenaSelectHeroLayer());
  // The dialog is initialised first, because build() lays the whole screen out from
  // getContentSize().
  layer->VXDialog::init(255);
  layer->setName(kName);
  layer->build(rivalData);
  return layer;
}

void ArenaSelectHeroLayer::build(const Value& rivalData) {
  _rivalData = arenaDraft::RivalData::parse(rivalData);
  auto screen = getContentSize();
  addChild(centred(kBackground, {screen.width / 2, screen.height / 2}), 0, "draftBackground");

  // Listening starts before the intro ends, since the rival's first picks may come while the bars
  // are still sliding in; onRivalPicks() then keeps them for later.
  vx::addEventListenerWithNode(
      {.name = CUSTOM_EVENT::REFRESH_RIVAL_TEAM,
       .callback = [this](engine::EventCustom& e) { onRivalPicks(e.data()); },
       .node = this});
  vx::addEventListenerWithNode({.name = CUSTOM_EVENT::KICK_OUT_ARENA,
                                .callback = [this](engine::EventCustom&) { close(); },
                                .node = this});

  // The candidates: every owned hero, strongest first (equal power: the lower hero id first).
  const Value owned = DBTableHero::getData(gameUser().getUserId());
  if (owned.is_array()) {
    for (const auto& record : owned) {
      auto hero = LineupHero::fromJson(record);
      if (!hero) continue;
      _heroData.push_back({hero->heroid, hero->star, hero->level, hero->advance, hero->power});
    }
  }
  std::stable_sort(_heroData.begin(), _heroData.end(), [](const Candidate& a, const Candidate& b) {
    return a.power != b.power ? a.power > b.power : a.id < b.id;
  });
  // Same order as _heroData, but the two shrink at different moments: endPlayerTurn() takes picked
  // ids out of this list at once, while _heroData, which the table reads, follows when the bar is
  // down.
  for (const auto& c : _heroData) _powerList.push_back(c.id);

  buildRivalBar();
  buildPlayerBar();
  buildHeroList();
  playIntro();
}

std::vector<std::int64_t> ArenaSelectHeroLayer::candidates() const {
  std::vector<std::int64_t> ids;
  for (const auto& c : _heroData) ids.push_back(c.id);
  return ids;
}

engine::Node* ArenaSelectHeroLayer::playerSlot(int slot) const {
  // Slots count from 1 and the list from 0. A number outside 1 to 5 gives null, which the users of
  // playerSlot() and enemySlot() test for.
  return slot >= 1 && slot <= kTeamSize ? playerHeroList[static_cast<std::size_t>(slot - 1)]
                                        : nullptr;
}

engine::Node* ArenaSelectHeroLayer::enemySlot(int slot) const {
  return slot >= 1 && slot <= kTeamSize ? enemyHeroList[static_cast<std::size_t>(slot - 1)]
                                        : nullptr;
}

// --- Bars ---

std::shared_ptr<engine::Node> ArenaSelectHeroLayer::makeBar(bool rival) {
  auto bar = engine::Node::create();
  bar->setContentSize(kDraftBarSize);
  auto bg = vx::getScaleNode(kBarImage, kDraftBarSize);
  bar->addChild(bg, 0, "barBg");
  // Both bars number their slots from the left; they differ in the first slot's x, the order of
  // the tag images and the list that receives the slots.
  auto& slots = rival ? enemyHeroList : playerHeroList;
  const float first = rival ? kDraftRivalFirstSlot : kDraftPlayerFirstSlot;
  for (int i = 1; i <= kTeamSize; ++i) {
    auto slot = engine::Node::create();
    slot->setContentSize({kDraftSlotSide, kDraftSlotSide});
    slot->setAnchorPoint({0.5f, 0.5f});
    slot->setPosition(first + kDraftSlotStep * static_cast<float>(i - 1), kDraftBarSize.height / 2);
    slot->setName((rival ? "enemySlot_" : "playerSlot_") + std::to_string(i));
    slot->addChild(centred(kEmptySlot, {kDraftSlotSide / 2, kDraftSlotSide / 2}), 0, "emptySlot");
    auto tag = vx::createSprite(rival ? arenaDraft::rivalSlotTag(i) : arenaDraft::playerSlotTag(i),
                                {0, 1});
    tag->setPosition(0, kDraftSlotSide);
    // Order within a slot: empty frame 0, marker 1, portrait 2, tag 3, so the tag stays visible
    // over a portrait of the player's.
    slot->addChild(tag, 3, "slotTag");
    // The list keeps raw pointers; the slots are owned by the bar as its children.
    slots.push_back(slot.get());
    bar->addChild(slot, 1);
  }
  return bar;
}

void ArenaSelectHeroLayer::buildRivalBar() {
  auto screen = getContentSize();
  _rivalBar = makeBar(true);
  _rivalBar->setName("rivalBar");
  // Anchored at its top right corner: at x = screen width + 900 its left edge just touches the
  // screen's right edge, and at x = screen width it sits flush.
  _rivalBar->setAnchorPoint({1, 1});
  const float w = kDraftBarSize.width, h = kDraftBarSize.height;
  auto avatarBg = centred(kAvatarBg, {w - 60, h / 2});
  _rivalBar->addChild(avatarBg, 1, "avatarBg");
  auto avatar =
      FriendPublic::getFriendIcon({.templateId = _rivalData.templateId, .level = _rivalData.level});
  avatar->setAnchorPoint({0.5f, 0.5f});
  avatar->setPosition(w - 60, h / 2);
  _rivalBar->addChild(avatar, 2, "avatar");
  auto name = vx::createLabel({.text = _rivalData.name, .fontSize = 22});
  name->setAnchorPoint({1, 0.5f});
  name->setPosition(w - 120, h / 2);
  name->setColor({255, 255, 255});
  _rivalBar->addChild(name, 2, "rivalName");
  _rivalBar->addChild(centred(factionImage(_rivalData.campId), {w - 330, h / 2}), 2, "faction");

  // It slides in from the right edge; the coin toss starts when it is in place.
  _rivalBar->setPosition(screen.width + w, screen.height - 40);
  _rivalBar->runAction(engine::Sequence::create(
      {easeOut(engine::MoveTo::create(kBarSlideTime, {screen.width, screen.height - 40})),
       engine::CallFunc::create([this] { showCoin(); })}));
  addChild(_rivalBar, 5);
}

void ArenaSelectHeroLayer::buildPlayerBar() {
  _playerBar = makeBar(false);
  _playerBar->setName("playerBar");
  const float h = kDraftBarSize.height;
  _playerBar->addChild(centred(kAvatarBg, {60, h / 2}), 1, "avatarBg");
  auto& user = gameUser();
  auto avatar =
      FriendPublic::getFriendIcon({.templateId = user.getTemplateId(), .level = user.getLevel()});
  avatar->setAnchorPoint({0.5f, 0.5f});
  avatar->setPosition(60, h / 2);
  _playerBar->addChild(avatar, 2, "avatar");
  auto name = vx::createLabel({.text = user.getNickname(), .fontSize = 22});
  name->setAnchorPoint({0, 0.5f});
  name->setPosition(120, h / 2);
  name->setColor({255, 255, 255});
  _playerBar->addChild(name, 2, "playerName");
  // A camp id that cannot be read as an integer becomes 0, the same value a rival record without a
  // camp gets.
  int camp = static_cast<int>(
      json::toInteger<int>(json::toNumber(user.getCampID()).value_or(0)).value_or(0));
  _playerBar->addChild(centred(factionImage(camp), {270, h / 2}), 2, "faction");

  // Starts one full bar width outside the left edge and comes to rest over the place of the hero
  // list; startPlayerTurn() raises it later to uncover the list.
  _playerBar->setPosition(-kDraftBarSize.width, 0);
  _playerBar->runAction(easeOut(engine::MoveTo::create(kBarSlideTime, {0, 0})));
  addChild(_playerBar, 5);
}

void ArenaSelectHeroLayer::buildHeroList() {
  auto screen = getContentSize();
  const float width = screen.width - kDraftListMargin;
  _list = vx::VXTableView::create({width, kDraftListHeight});
  _list->setName("draftHeroList");
  _list->setDirection(engine::ScrollView::Direction::HORIZONTAL);
  _list->setBounceable(true);
  _list->setPosition(kDraftListMargin / 2, 5);
  // Empty cells fill a short list up to the view's width, so the heroes start at its left end.
  const long filled = static_cast<long>(std::ceil(width / kCellSide));
  // With 3 heroes and room for 10 cells the table has 10 cells, 7 of which cellAt() leaves empty.
  _list->setNumberOfCellsHandler([this, filled](vx::VXTableView&) {
    return std::max(static_cast<long>(_heroData.size()), filled);
  });
  _list->setCellSizeHandler([](vx::VXTableView&, long) {
    return engine::Size{kCellSide, kCellSide};
  });
  _list->setCellAtIndexHandler([this](vx::VXTableView& v, long idx) { return cellAt(v, idx); });
  _list->setScrollHandler([this](vx::VXTableView&) { refreshArrows(); });
  // Built now but hidden until startPlayerTurn() shows it; refreshArrows() hides both arrows along
  // with it.
  _list->setVisible(false);
  addChild(_list, 4);

  _leftArrow = centred(kLeftArrow, {kDraftListMargin / 4, 5 + kDraftListHeight / 2});
  _rightArrow =
      centred(kRightArrow, {screen.width - kDraftListMargin / 4, 5 + kDraftListHeight / 2});
  _leftArrow->setName("leftArrow");
  _rightArrow->setName("rightArrow");
  addChild(_leftArrow, 4);
  addChild(_rightArrow, 4);
  // The reload comes after the arrows are made: a scroll during it would call refreshArrows(),
  // which uses both.
  _list->reloadData();
  refreshArrows();
}

void ArenaSelectHeroLayer::refreshArrows() {
  if (!_list) return;
  const bool shown = _list->isVisible();
  // The content offset turns negative as the list moves on: an offset of -150 means 150 scrolled.
  const float scrolled = -_list->getContentOffset().x;
  // Measured in heroes, not in cells, so the empty filler cells do not count. With fewer heroes
  // than the view holds the end is negative, an unscrolled list is at start and end at once, and
  // neither arrow shows.
  const float end = static_cast<float>(_heroData.size()) * kCellSide - _list->getViewSize().width;
  const bool atStart = scrolled <= 0;
  const bool atEnd = scrolled >= end;
  _leftArrow->setVisible(shown && !atStart);
  _rightArrow->setVisible(shown && !atEnd);
}

std::shared_ptr<vx::VXTableView::Cell> ArenaSelectHeroLayer::cellAt(vx::VXTableView& view,
                                                                    long idx) {
  auto cell = view.dequeueCell();
  if (cell) {
    // A reused cell may still hold another hero's portrait and ring.
    cell->removeAllChildren();
  } else {
    cell = vx::VXTableViewCell::create({kCellSide, kCellSide});
  }
  if (idx < 0 || idx >= static_cast<long>(_heroData.size())) return cell;
  const Candidate& hero = _heroData[static_cast<std::size_t>(idx)];
  const engine::Vec2 centre{kCellSide / 2, kCellSide / 2};
  auto portrait = HeroNode::createWithParams({.heroid = static_cast<int>(hero.id),
                                              .star = hero.star,
                                              .level = hero.level,
                                              .advance = hero.advance});
  portrait->setAnchorPoint({0.5f, 0.5f});
  portrait->setScale(kDraftListScale);
  portrait->setPosition(centre);
  portrait->setName("draftHero");
  portrait->setTag(static_cast<int>(idx));
  portrait->setEnableWhenMoving(true);
  // The tap handler keeps the hero's id rather than the index or the reference, because _heroData
  // loses entries after each of the player's turns and the rest move up.
  const std::int64_t id = hero.id;
  portrait->setTouchEndedCallback([this, id](engine::Touch&) { onListTap(id); });
  cell->addChild(portrait, 1);
  // The ring is derived from the running turn each time a cell is filled, so a picked hero that is
  // scrolled out and back still shows as chosen.
  if (_nowSelectHero.contains(id)) {
    auto ring = centred(kRing, centre);
    ring->setScale(kDraftRingScale);
    cell->addChild(ring, 2, "selectRing");
  }
  return cell;
}

engine::Node* ArenaSelectHeroLayer::cellNodeOf(std::int64_t heroId) const {
  // Callers also allow for a listed hero without a cell at the moment: its ring needs no work now,
  // as cellAt() sets it right when the cell is next filled.
  for (std::size_t i = 0; i < _heroData.size(); ++i) {
    if (_heroData[i].id == heroId) return _list->cellAtIndex(static_cast<long>(i));
  }
  return nullptr;
}

// --- Intro ---

void ArenaSelectHeroLayer::playIntro() {
  // Only the state is set here. The motion was already queued by the two bar builders, and the end
  // of the rival bar's slide leads on to the coin, the banner and endIntro().
  _state = State::Intro;
}

void ArenaSelectHeroLayer::showCoin() {
  auto screen = getContentSize();
  auto coin = engine::SkeletonAnimation::create(kCoinJson, kCoinAtlas);
  coin->setName("draftCoin");
  coin->setPosition(screen.width / 2, screen.height / 2);
  // A `first` that names neither side counts as the rival here, in the banner and in endIntro(),
  // so what is shown agrees with who starts.
  coin->setAnimation(0, arenaDraft::firstSide(_rivalData.first) == Side::Player ? "jin" : "yu",
                     false);
  addChild(coin, 20);
  // The banner is called up before RemoveSelf, because the removal takes away the node that runs
  // this sequence.
  coin->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kCoinTime + 1), engine::FadeOut::create(0.3),
       engine::CallFunc::create([this] { showOrderBanner(); }), engine::RemoveSelf::create()}));
}

void ArenaSelectHeroLayer::showOrderBanner() {
  auto screen = getContentSize();
  auto banner = centred(kBannerBg, {screen.width / 2, screen.height / 2});
  banner->setName("orderBanner");
  const bool mine = arenaDraft::firstSide(_rivalData.first) == Side::Player;
  auto size = banner->getContentSize();
  banner->addChild(
      centred(mine ? kDraftFirstSelect : kDraftSecondSelect, {size.width / 2, size.height / 2}), 1,
      "orderText");
  // Lets the fades of the banner reach the text sprite, which is its child; it starts at opacity 0
  // for the fade-in.
  banner->setCascadeOpacityEnabled(true);
  banner->setOpacity(0);
  addChild(banner, 20);
  banner->runAction(engine::Sequence::create(
      {engine::FadeIn::create(0.15), engine::DelayTime::create(1), engine::FadeOut::create(0.5),
       engine::CallFunc::create([this] { endIntro(); }), engine::RemoveSelf::create()}));
}

void ArenaSelectHeroLayer::endIntro() {
  if (_state != State::Intro) return;
  if (arenaDraft::firstSide(_rivalData.first) == Side::Player) {
    startPlayerTurn();
  } else {
    startRivalTurn();
  }
}

// --- The player's turn ---

void ArenaSelectHeroLayer::startPlayerTurn() {
  _state = State::PlayerTurn;
  // Put up by endPlayerTurn() and kept through the rival's turn; there is none when the player
  // opens the draft.
  if (_blocker) {
    _blocker->removeFromParent();
    _blocker.reset();
  }
  // Ends a slide or fall still running, so that two moves do not set the bar's position at the
  // same time.
  _playerBar->stopAllActions();
  _playerBar->runAction(easeOut(engine::MoveTo::create(kBarRiseTime, {0, kBarRise})));
  _list->setVisible(true);

  const int have = static_cast<int>(_selectedHeroList.size());
  _nowSelectNum = arenaDraft::turnQuota(Side::Player, have, _rivalData.first);
  // The new turn has to be in place before the reload, since cellAt() asks it which heroes get a
  // ring.
  _nowSelectHero = arenaDraft::TurnPicks(_nowSelectNum);
  _list->reloadData();
  refreshArrows();

  auto screen = getContentSize();
  _clock = engine::Node::create();
  _clock->setName("turnClock");
  _clock->setPosition(screen.width / 2 - 260, screen.height / 2);
  _clock->addChild(centred(kClockCaption, {0, 0}), 0, "clockCaption");
  _clockLeft = kTurnSeconds;
  _clockLabel = vx::createBMFontLabel(
      {.fnt = std::string(kBigFont), .text = getCdStringWithNumber(_clockLeft, {.h = ":"})});
  _clockLabel->setAnchorPoint({0.5f, 0.5f});
  _clockLabel->setPosition(130, 0);
  _clockLabel->setName("clockSeconds");
  _clock->addChild(_clockLabel, 1);
  _clock->addChild(centred(kClockUnit, {230, 0}), 0, "clockUnit");
  addChild(_clock, 10);
  // The tick runs on the label itself, so it ends when endPlayerTurn() removes the clock.
  _clockLabel->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(1), engine::CallFunc::create([this] { onClockTick(); })})));

  auto disabled = vx::getScaleNode(kDraftConfirmUp, kDraftConfirmSize);
  vx::setGray(*disabled);
  _confirm = vx::createCommonButton({.disableNode = disabled,
                                     .text = std::string(LANGUAGE_BTN_KEY.sure),
                                     .endCallback = [this](engine::Touch&) { endPlayerTurn(); },
                                     .btnSize = kDraftConfirmSize});
  _confirm->setName("draftConfirm");
  _confirm->setPosition(kDraftBarSize.width - 80, kDraftBarSize.height / 2);
  _playerBar->addChild(_confirm, 4);
  // With a quota of 1 to 3 and nothing picked yet the button starts disabled. A quota of 0 counts
  // as full and can be confirmed at once.
  refreshConfirm();

  std::vector<engine::Node*> slots;
  // Marks the slots this turn fills: with 1 pick held and a quota of 2, slots 2 and 3.
  for (int i = have + 1; i <= have + _nowSelectNum; ++i) slots.push_back(playerSlot(i));
  addMarkers(slots);
}

void ArenaSelectHeroLayer::onListTap(std::int64_t heroId) {
  if (_state != State::PlayerTurn) return;
  // Tested before the full check, so a chosen hero can still be taken back when the turn has all
  // its picks.
  if (_nowSelectHero.contains(heroId)) {
    removePick(heroId);
    return;
  }
  if (_nowSelectHero.full()) {
    VXTOAST(LANGUAGE_KEY_ARENA_SELECTHERO(_nowSelectNum));
    return;
  }
  auto place = _nowSelectHero.add(heroId);
  if (!place) return;
  // Earlier picks, plus the place counted from 0, plus 1: with 3 picks held, place 1 is slot 5.
  auto* slot = playerSlot(static_cast<int>(_selectedHeroList.size()) + *place + 1);
  if (slot) {
    auto portrait = HeroNode::createWithParams({.heroid = static_cast<int>(heroId)});
    portrait->setAnchorPoint({0.5f, 0.5f});
    // Fits the portrait to a width of 80 whatever its own size: one 160 wide is drawn at 0.5.
    portrait->setScale(kDraftSlotHeroWidth / portrait->getContentSize().width);
    portrait->setPosition(kDraftSlotSide / 2, kDraftSlotSide / 2);
    portrait->setName("slotHero");
    portrait->setTouchEndedCallback([this, heroId](engine::Touch&) { removePick(heroId); });
    slot->addChild(portrait, 2);
  }
  // The ring goes straight onto the cell, which spares a reload of the list; the name check keeps
  // a second ring off it.
  if (auto* cell = cellNodeOf(heroId); cell && !cell->getChildByName("selectRing")) {
    auto ring = centred(kRing, {kCellSide / 2, kCellSide / 2});
    ring->setScale(kDraftRingScale);
    cell->addChild(ring, 2, "selectRing");
  }
  refreshConfirm();
}

void ArenaSelectHeroLayer::removePick(std::int64_t heroId) {
  if (_state != State::PlayerTurn) return;
  // Reached from a tap in the list and from a tap on the portrait in the slot. Only this hero's
  // place is freed, so the other portraits stay where they are and the next pick fills the gap.
  auto place = _nowSelectHero.remove(heroId);
  if (!place) return;
  if (auto* slot = playerSlot(static_cast<int>(_selectedHeroList.size()) + *place + 1)) {
    if (auto* portrait = slot->getChildByName("slotHero")) {
      // The tap that removes it may be the portrait's own: it goes after this touch.
      portrait->setVisible(false);
      // The old portrait stays in the slot until its later removal. Without its name, a search for
      // "slotHero" finds the hero picked into the same slot in the meantime.
      portrait->setName("");
      LayerManager::removeLayout(portrait);
    }
  }
  if (auto* cell = cellNodeOf(heroId)) {
    if (auto* ring = cell->getChildByName("selectRing")) ring->removeFromParent();
  }
  refreshConfirm();
}

void ArenaSelectHeroLayer::refreshConfirm() {
  if (_confirm) _confirm->setEnable(_nowSelectHero.full());
}

void ArenaSelectHeroLayer::onClockTick() {
  if (_state != State::PlayerTurn || !_clockLabel) return;
  _clockLeft = std::max(0, _clockLeft - 1);
  _clockLabel->setString(getCdStringWithNumber(_clockLeft, {.h = ":"}));
  if (_clockLeft > 0) return;
  // Stops the repeating tick at zero, so the automatic pick is set off once.
  _clockLabel->stopAllActions();
  autoPick();
}

void ArenaSelectHeroLayer::autoPick() {
  LayerManager::addShieldLayout();
  // The choice is made on a copy, and onListTap() then does the real adding with portrait, ring
  // and button. Were _nowSelectHero filled here first, each of those taps would find its hero
  // already held and take it out again. With a quota of 2 and one hero chosen by hand, that hero
  // stays and one more is added.
  arenaDraft::TurnPicks probe = _nowSelectHero;
  for (auto id : arenaDraft::autoPick(probe, _powerList)) onListTap(id);
  endPlayerTurn();
}

void ArenaSelectHeroLayer::endPlayerTurn() {
  // The confirm button and the clock can both end the turn; whichever comes second finds another
  // state and stops here.
  if (_state != State::PlayerTurn) return;
  _state = State::Sending;
  std::vector<std::int64_t> picks = _nowSelectHero.ids();
  for (auto id : picks) {
    // ids() gives slot order and each turn is appended behind the earlier ones, so after full
    // turns entry 0 belongs to slot 1. The slot numbers of later turns are counted on from this
    // list's size.
    _selectedHeroList.push_back(id);
    // Keeps a drafted hero from being offered to the automatic pick of a later turn.
    std::erase(_powerList, id);
  }
  if (_clock) {
    _clock->removeFromParent();
    _clock.reset();
    _clockLabel.reset();
  }
  // Stays up after this turn: the next startPlayerTurn() takes it down, or the countdown goes on
  // using it.
  _blocker = VXDialog::create(0);
  _blocker->setName("draftBlocker");
  addChild(_blocker, kDraftBlockerZ);
  if (_confirm) {
    // This may run inside the button's own touch callback, so the button is hidden now and handed
    // to LayerManager for removal instead of being taken out here.
    _confirm->setVisible(false);
    LayerManager::removeLayout(_confirm.get());
    _confirm.reset();
  }
  std::vector<engine::Node*> slots;
  for (auto* slot : playerHeroList) slots.push_back(slot);
  removeMarkers(slots);
  for (auto* slot : playerHeroList) {
    // The portraits stay in their slots as part of the team, but from now on a tap no longer
    // reaches them.
    if (auto* portrait = dynamic_cast<HeroNode*>(slot->getChildByName("slotHero"))) {
      portrait->setClickable(false);
    }
  }
  _playerBar->stopAllActions();
  // The ids travel with the callback, because afterPlayerBarDown() empties _nowSelectHero before
  // it sends them.
  _playerBar->runAction(engine::Sequence::create(
      {easeOut(engine::MoveTo::create(kBarFallTime, {0, 0})),
       engine::CallFunc::create([this, picks] { afterPlayerBarDown(picks); })}));
}

void ArenaSelectHeroLayer::afterPlayerBarDown(std::vector<std::int64_t> picks) {
  // The table reads _heroData directly, so the drafted heroes are dropped and the list is reloaded
  // in the same step.
  std::erase_if(_heroData, [&](const Candidate& c) {
    return std::find(_selectedHeroList.begin(), _selectedHeroList.end(), c.id) !=
           _selectedHeroList.end();
  });
  _nowSelectHero = arenaDraft::TurnPicks();
  _list->setVisible(false);
  _list->reloadData();
  refreshArrows();
  // Sends the ids of this turn only, in slot order, not the whole team.
  SocketSend::getInstance()->sendArenaChoose(picks);
  afterTurn();
}

// --- The rival's turn ---

void ArenaSelectHeroLayer::startRivalTurn() {
  _state = State::RivalTurn;
  auto screen = getContentSize();
  _rivalBanner = centred(kBannerBg, {screen.width / 2, screen.height / 2});
  _rivalBanner->setName("rivalBanner");
  auto size = _rivalBanner->getContentSize();
  _rivalBanner->addChild(centred(kRivalPicking, {size.width / 2, size.height / 2}), 1);
  _rivalBanner->setCascadeOpacityEnabled(true);
  addChild(_rivalBanner, 20);
  _rivalBanner->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::FadeIn::create(1), engine::FadeOut::create(1)})));
  // Runs beside the blinking as the turn's time limit. It belongs to the banner, so
  // applyRivalPicks() cancels it by stopping the banner's actions.
  _rivalBanner->runAction(
      engine::Sequence::create({engine::DelayTime::create(kRivalTimeout),
                                engine::CallFunc::create([this] { onRivalTimeout(); })}));

  const int have = static_cast<int>(_enemyHeroData.size());
  _nowEnemySelect = arenaDraft::turnQuota(Side::Rival, have, _rivalData.first);
  std::vector<engine::Node*> slots;
  // Marks from the right, matching rivalSlot(): with 3 picks held and a quota of 2, slots 2 and 1.
  for (int i = 1; i <= _nowEnemySelect; ++i) slots.push_back(enemySlot(kTeamSize - (have + i - 1)));
  addMarkers(slots);

  // Picks that arrived during the intro are applied last, once the state, banner and markers are
  // set, because applyRivalPicks() clears the banner and markers and moves straight on to the next
  // turn.
  if (_pendingRival) {
    auto picks = std::move(*_pendingRival);
    _pendingRival.reset();
    if (picks.size() > _enemyHeroData.size()) applyRivalPicks(std::move(picks));
  }
}

// Works on whole lists, not on single new picks: with 3 picks held, a list of 5 replaces them,
// while a list of 3 is taken as a repeat and ignored. Outside the intro and the rival's turn a
// list is dropped.
void ArenaSelectHeroLayer::onRivalPicks(const Value& data) {
  // Only the matched rival's own list counts.
  const auto& sender = json::member(data, "charId");
  // A rival id of 0 comes from an empty rival record, so no sender can be matched against it.
  if (sender.is_null() || _rivalData.charId == 0) return;
  auto senderId = lineupHeroId(sender);
  if (!senderId || *senderId != _rivalData.charId) return;
  if (json::toNumber(sender) == json::toNumber(gameUser().getUserId())) return;

  auto picks = arenaDraft::rivalPickList(json::member(data, "list"));
  if (picks.size() <= _enemyHeroData.size()) return;  // adds no pick
  if (_state == State::Intro) {
    // The rival's client may end its intro first: its opening picks wait for the rival's turn.
    if (arenaDraft::firstSide(_rivalData.first) == Side::Rival) _pendingRival = std::move(picks);
    return;
  }
  if (_state != State::RivalTurn) return;
  applyRivalPicks(std::move(picks));
}

void ArenaSelectHeroLayer::applyRivalPicks(std::vector<arenaDraft::RivalPick> picks) {
  _enemyHeroData = std::move(picks);
  if (_rivalBanner) {
    // Ends both the blinking and the time limit before the fade-out begins. The member is cleared
    // below, but the banner stays a child of the layer until its own RemoveSelf.
    _rivalBanner->stopAllActions();
    _rivalBanner->setName("");
    _rivalBanner->runAction(
        engine::Sequence::create({engine::FadeOut::create(1), engine::RemoveSelf::create()}));
    _rivalBanner.reset();
  }
  removeMarkers(enemyHeroList);
  // Redraws every pick held, not only the new ones, as the list has been replaced as a whole.
  for (std::size_t i = 0; i < _enemyHeroData.size(); ++i) {
    auto* slot = enemySlot(arenaDraft::rivalSlot(static_cast<int>(i) + 1));
    if (!slot) continue;
    // Clears the empty frame, the tag and any earlier portrait, so drawing the same pick again
    // does not stack nodes.
    slot->removeAllChildren();
    const auto& pick = _enemyHeroData[i];
    auto portrait = HeroNode::createWithParams({.heroid = static_cast<int>(pick.heroID),
                                                .star = pick.star,
                                                .level = pick.level,
                                                .advance = pick.advance,
                                                .clickable = false});
    portrait->setAnchorPoint({0.5f, 0.5f});
    portrait->setScale(kDraftRivalHeroScale);
    portrait->setPosition(kDraftSlotSide / 2, kDraftSlotSide / 2);
    portrait->setName("slotHero");
    slot->addChild(portrait, 2);
  }
  afterTurn();
}

void ArenaSelectHeroLayer::onRivalTimeout() {
  if (_state != State::RivalTurn) return;
  close();
  VXTOAST(LANGUAGE_KEY_ERROR_NETWORK);
}

// --- Hand-over ---

void ArenaSelectHeroLayer::afterTurn() {
  // Both sides' turns end here. The state tells whose it was: Sending means the player's, so the
  // rival is next; otherwise it was the rival's. With `first` 1 the rival is full after the fourth
  // turn, but the countdown waits for the player's last two heroes.
  const bool done = static_cast<int>(_selectedHeroList.size()) >= kTeamSize &&
                    static_cast<int>(_enemyHeroData.size()) >= kTeamSize;
  if (done) {
    startCountdown();
  } else if (_state == State::Sending) {
    startRivalTurn();
  } else {
    startPlayerTurn();
  }
}

void ArenaSelectHeroLayer::startCountdown() {
  _state = State::Countdown;
  // Normally still up from the player's last turn; a second one is not laid over it.
  if (!_blocker) {
    _blocker = VXDialog::create(0);
    _blocker->setName("draftBlocker");
    addChild(_blocker, kDraftBlockerZ);
  }
  auto screen = getContentSize();
  auto label =
      vx::createBMFontLabel({.fnt = std::string(kBigFont), .text = std::to_string(kCountdownFrom)});
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(screen.width / 2, screen.height / 2);
  label->setName("finishCountdown");
  addChild(label, kDraftCountdownZ);
  std::vector<engine::FiniteActionPtr> steps;
  // The actions that use this pointer are run by the label itself; a shared pointer in them would
  // make the label hold itself.
  engine::Label* raw = label.get();
  // Counting from 3, the label shows 3, 2 and 1 for a second each, and the battle starts at the
  // end of the third second.
  for (int n = kCountdownFrom - 1; n >= 1; --n) {
    steps.push_back(engine::DelayTime::create(1));
    steps.push_back(engine::CallFunc::create([raw, n] { raw->setString(std::to_string(n)); }));
  }
  steps.push_back(engine::DelayTime::create(1));
  steps.push_back(engine::CallFunc::create([this] { startBattle(); }));
  steps.push_back(engine::RemoveSelf::create());
  label->runAction(engine::Sequence::create(std::move(steps)));
}

void ArenaSelectHeroLayer::startBattle() {
  if (_state != State::Countdown) return;
  _state = State::Battle;
  auto* scene = getParent();
  if (!scene) return;
  // The series gets copies of the picks and only a weak pointer to this layer, which stays on
  // screen until the series closes it.
  ArenaBattleSeries::start(*scene, _selectedHeroList, _enemyHeroData, _rivalData, weak_from_this());
}

void ArenaSelectHeroLayer::close() {
  // Reached from event and action callbacks of this very layer, so the removal is left to
  // LayerManager.
  LayerManager::removeLayout(this);
}

void ArenaSelectHeroLayer::addMarkers(const std::vector<engine::Node*>& slots) {
  for (auto* slot : slots) {
    if (!slot) continue;
    auto marker = centred(kSlotMarker, {kDraftSlotSide / 2, kDraftSlotSide / 2});
    marker->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0.5), engine::FadeIn::create(0.5)})));
    slot->addChild(marker, 1, "slotMarker");
  }
}

void ArenaSelectHeroLayer::removeMarkers(const std::vector<engine::Node*>& slots) {
  // endPlayerTurn() passes all five slots, marked or not; each is searched until no marker is left
  // in it.
  for (auto* slot : slots) {
    while (auto* marker = slot->getChildByName("slotMarker")) marker->removeFromParent();
  }
}

void ArenaSelectHeroLayer::cleanup() {
  IS_HAVE_ARENASELECT_LAYER = false;
  // Takes the background's entry out of the texture cache, which would otherwise keep it after the
  // screen has gone.
  engine::TextureCache::getInstance().removeTextureForKey(kBackground);
  VXDialog::cleanup();
}
