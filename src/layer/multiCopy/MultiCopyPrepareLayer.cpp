/*
 * Builds and runs the room where a team gathers before its copy. create checks the copy row, ctor
 * stores the record and registers listeners, and init lays out the nodes and starts the first
 * robot timer. From then on taps go out through SocketSend, while pushes come back as vx events
 * that redraw the stands. Both sides share _heroStage, where hasHero and roleID tell who stands
 * where; a member has to be placed there before a figure or ready mark can be matched to him by
 * roleID. onCleanup takes back what the room registered outside itself.
 */
#include "src/layer/multiCopy/MultiCopyPrepareLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/framework/Functions.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/gui/vx/VXLabel.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/gui/vx/VXSprite.h"
#include "src/init/CustomEvent.h"
#include "src/init/GameConstants.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/layer/chatroom/ChatRoomLayer.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/multiCopy/MultiCopySpeekWord.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/macro/HeroVisuals.h"
#include "src/macro/Macro.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/VXHttp.h"
#include "src/network/socket/SocketSend.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;
using Room = MultiCopyPrepareLayer;

namespace {

// The stands' places on the 1136 x 640 screen: the front row along the bottom (1 left,
// 2 middle, 3 right), the back row at mid-height at a third and two thirds of the width.
constexpr engine::Vec2 kRoomStandPlaces[Room::kStands] = {
    {190, 150}, {568, 150}, {946, 150}, {379, 330}, {757, 330}};
// A stand's own box; its place is its bottom centre.
constexpr engine::Size kRoomStandBox{200, 260};
// These heights are measured from the bottom edge of a stand's box, and negative ones lie below
// it: for a front stand placed at y 150 the button sits at 150 - 56 = 94 in the room.
constexpr float kRoomStoneY = 60;
constexpr float kRoomFigureY = 80;  // the figure stands on the stone
constexpr float kRoomNameY = 8;
constexpr float kRoomFightY = -20;
constexpr float kRoomButtonY = -56;
constexpr float kRoomReadyMarkY = 250;
constexpr float kRoomFigureScale = 0.75f;
// The smallest bubble; layoutBubble widens it for long phrases but keeps the height.
constexpr engine::Size kRoomBubbleSize{150, 50};
constexpr float kRoomBubbleY = 150;
constexpr float kRoomBubbleInset = 25;
constexpr float kRoomBubbleTextX = 30;
constexpr engine::Size kRoomBigButton{135, 46};
constexpr int kRoomDialogZ = 1000;
// Tags let one action be stopped by name while other actions on the same node keep running.
constexpr int kRoomPulseTag = 3401;
constexpr int kRoomBubbleTag = 3402;
constexpr int kRoomCooldownTag = 3403;
constexpr int kRoomHolderPulseTag = 3404;

// Dropped from the texture cache when the room is cleaned up.
const char* const kRoomTextures[] = {
    "res/multiCopy/copy_prepare_bg.png", "res/multiCopy/copy_speekword_bg.png",
    "res/multiCopy/copy_stone_stage.png", "res/multiCopy/copy_bubble1.png",
    "res/multiCopy/copy_bubble2.png",     "res/multiCopy/copy_unkown_bg2.png"};

// The draw function lives in a function-local static, so it is shared by all rooms and stays set
// from one room to the next until reset empties it.
Room::DelayDraw& roomDelayDraw() {
  static Room::DelayDraw draw;
  return draw;
}

// An id that cannot be read as an integer becomes 0, the same value an empty stand carries in
// roleID; that is why standOf also asks for hasHero.
std::int64_t roomSelfId() {
  return json::toInteger<std::int64_t>(gameUser().getUserId()).value_or(0);
}

// One cycle lasts two seconds: up to 1.1 in the first, back to 1.0 in the second. The scales are
// absolute, so the node is expected to rest at scale 1.
std::shared_ptr<engine::Action> roomPulse() {
  return engine::RepeatForever::create(
      engine::Sequence::create({engine::ScaleTo::create(Room::kPulseSeconds, Room::kPulseScale),
                                engine::ScaleTo::create(Room::kPulseSeconds, 1.0f)}));
}

std::shared_ptr<engine::Label> roomLabel(std::string_view text, float size,
                                         engine::Color3B color = {255, 255, 255}) {
  auto label = VXLabel::create(text, size);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setColor(color);
  return label;
}

}  // namespace

// The row is checked before any room exists, so a refused record leaves no listeners and no flag
// behind. ctor has to run before init, because the layout reads _isCaptain, _localData and
// _preTeamData. The room is owned by a shared_ptr from the start, which shared_from_this and
// weak_from_this rely on later.
std::shared_ptr<Room> Room::create(const Value& record) {
  MultiCopyRoomRecord r = MultiCopyRoomRecord::fromJson(record);
  auto row = MultiCopyRow::find(json::member(record, "fristID"));
  if (!row || !row->roomFits()) {
    std::printf("MultiCopyPrepareLayer: no usable copy row %lld\n",
                static_cast<long long>(r.fristID));
    VXTOAST(LANGUAGE_MULTICOPY_NOCOPY);
    return nullptr;
  }
  auto room = std::shared_ptr<Room>(new Room());
  room->ctor(r, *row);
  room->init();
  return room;
}

void Room::setDelayDraw(DelayDraw draw) { roomDelayDraw() = std::move(draw); }
void Room::reset() { roomDelayDraw() = {}; }

Room::~MultiCopyPrepareLayer() {
  // A room destroyed without its cleanup (a reset stack) still leaves nothing behind.
  vx::removeEventListenersOfOwner(this);
}

// Copies what the room needs out of the record and the row, then hooks the room up: touch
// handling, the cleanup callback and the listeners. No child nodes of the stands exist yet; init
// makes them.
void Room::ctor(const MultiCopyRoomRecord& record, const MultiCopyRow& row) {
  IS_MULTICOPYPREPARELAYER_EXIT = true;
  _selfRoleID = record.id;
  _selfRoleStar = record.star;
  _createType = record.creator;
  _copyFrontID = row.id;
  _preTeamData = record.previouseTeam;
  _localData = row;
  _isCaptain = record.creator;
  _didPrepared = _isBeginFight = _isScale = false;
  _worldInviteCD = 0;
  VXDialog::init(0);  // claims and swallows every touch that reaches the room
  setName(kName);
  setOnCleanupCallback([this] { onCleanup(); });
  registerNotification();
}

// Every listener captures this as a plain pointer and is registered with the room as owner, so a
// single removeEventListenersOfOwner call takes them all away before the pointer goes stale.
void Room::registerNotification() {
  auto on = [this](std::string_view name, std::function<void(const Value&)> fn) {
    vx::addEventListener(
        {name, [fn = std::move(fn)](engine::EventCustom& e) { fn(e.data()); }, this});
  };
  on(CUSTOM_EVENT::REFRESH_MULTICOPY_PREPAREHERO, [this](const Value& d) { onHeroChosen(d); });
  // The push comes in two shapes. With hasPortrait it brings the hero of a member who already has
  // a stand; without it, a positive roleID announces a new member who still has to choose. The
  // robot timer is stopped for both, since company has arrived.
  on(CUSTOM_EVENT::ADDNEWMEMBERTOTEAM, [this](const Value& d) {
    stopRobotTimer();
    if (json::getBool(d, "hasPortrait")) {
      refreshOtherHeroProtrait(d);
    } else if (json::getInt(d, "roleID") > 0) {
      createANoneOtherHero(d);
    }
  });
  // The payload is the bare role id, not an object; one that cannot be read as an integer is
  // ignored.
  on(CUSTOM_EVENT::SOMEONEHASLEFT, [this](const Value& d) {
    if (auto id = json::toInteger<std::int64_t>(d)) kickOutSomeone(*id);
  });
  on(CUSTOM_EVENT::SWITCHCMULTICAPTAIN, [this](const Value& d) { switchCaptain(d); });
  on(CUSTOM_EVENT::REFRESHPREPARESTATUS, [this](const Value& d) { displayMembersPrepare(d); });
  on(CUSTOM_EVENT::BATTLECANGETIN, [this](const Value&) { getInBattle(); });
  on(CUSTOM_EVENT::DISPLAY_PLAYER_SPEEK, [this](const Value& d) { showSpeekOutWords(d); });
}

// The order matters in the second half: initHeros creates the stands that createOtherHero and
// createSelfHero fill. The drawing order is set by the z values instead: background 0 and 1, title
// 2, back row 3, front row 4, buttons 5.
void Room::init() {
  addBackground();
  auto exit = vx::createCommonButton({.text = std::string(LANGUAGE_KEY_EXIT),
                                      .endCallback = [this](engine::Touch&) { doBackBtn(); },
                                      .btnColor = "gray"});
  exit->setName(kExitName);
  exit->setScale(0.8f);
  exit->setPosition(70, 600);
  addChild(exit, 5);
  _exitBtn = exit;
  // Opened under the same function name that onCleanup uses to remove it; the two have to stay
  // equal.
  LayerManager::addChatRoom({.sType = std::string(ChatRoomLayer::Functions::MultiplyCopy)});
  addTitle();
  addButtons();
  initHeros();
  createOtherHero();
  createSelfHero();
  robotTimer();
}

void Room::addBackground() {
  auto size = getContentSize();
  auto bg = vx::createSprite(kBackground, {0.5f, 0.5f});
  bg->setPosition(size.width / 2, size.height / 2);
  addChild(bg, 0, "roomBackground");
  std::string spine = kBackgroundSpine;
  // The skeleton and its atlas share one base path and differ only in the extension.
  auto effect = engine::SkeletonAnimation::create(spine + ".json", spine + ".atlas");
  effect->setAnimation(0, "animation2", true);
  effect->setTimeScale(0.25f);
  effect->setPosition(size.width / 2, size.height / 2);
  addChild(effect, 1, "roomBackgroundEffect");
}

// Lays the copy's name image, its difficulty and its rule text side by side and centres the three
// as one group on the bar.
void Room::addTitle() {
  auto size = getContentSize();
  auto bar = vx::createSprite(kTitleBar, {0.5f, 1.0f});
  bar->setPosition(size.width / 2, size.height);
  addChild(bar, 2, "roomTitle");
  auto barSize = bar->getContentSize();
  std::vector<std::shared_ptr<engine::Node>> row;
  row.push_back(vx::createSprite("res/multiCopy/copy_name" + std::to_string(_localData.fbtype) +
                                     ".png",
                                 {0, 0.5f}));
  // A negative nandu is raised to 0 first; cast directly it would become a huge index.
  std::string level = "(" + LANGUAGE_MULTICOPY_DIFFICULTY[static_cast<std::size_t>(
                                std::max(0, _localData.nandu))] +
                      ")";
  auto difficulty = roomLabel(level, 16, {255, 255, 0});
  difficulty->setName("roomDifficulty");
  row.push_back(difficulty);
  auto rule = roomLabel(_localData.shuoming, 20, {255, 165, 0});
  rule->setName("roomRule");
  row.push_back(rule);
  constexpr float gap = 10;
  // Starting at -gap cancels the gap added after the last item. Widths of 100, 60 and 200 give -10
  // + 110 + 70 + 210 = 380, which is the 360 of the items plus two gaps; on a bar 600 wide the row
  // then starts at x = 110.
  float width = -gap;
  for (const auto& n : row) width += n->getContentSize().width + gap;
  float x = (barSize.width - width) / 2;
  for (const auto& n : row) {
    // With the anchor moved to the left edge, x is where each item begins, so adding its width and
    // the gap gives the start of the next.
    n->setAnchorPoint({0, 0.5f});
    n->setPosition(x, barSize.height / 2);
    bar->addChild(n);
    x += n->getContentSize().width + gap;
  }
}

void Room::addButtons() {
  auto size = getContentSize();
  auto ready = vx::createCommonButton({.text = std::string(LANGUAGE_KEY_PREPARE),
                                       .fontSize = 20.0f,
                                       .endCallback = [this](engine::Touch&) { doFightOrPrepare(); },
                                       .btnColor = "green",
                                       .btnSize = kRoomBigButton});
  ready->setName(kReadyName);
  ready->setPosition(size.width - 90, 40);
  addChild(ready, 5);
  // Stored before setReadyMode is called, because that writes the caption through _readyBtn.
  _readyBtn = ready;
  setReadyMode(_isCaptain ? ReadyMode::Fight : ReadyMode::Prepare);

  auto world = vx::createCommonButton(
      {.text = std::string(LANGUAGE_TIPS_WORDS266),
       .fontSize = 20.0f,
       .endCallback = [this](engine::Touch&) { doInviteOthersInWorld(); },
       .btnColor = "blue",
       .btnSize = kRoomBigButton});
  world->setName(kWorldInviteName);
  // One button width plus 15 to the left of the ready button: on a room 1136 wide the two sit at
  // 896 and 1046, which leaves 15 between buttons 135 wide.
  world->setPosition(size.width - 90 - kRoomBigButton.width - 15, 40);
  // Created for every player and merely hidden from non-captains, so that switchCaptain can show
  // it when the captaincy passes to this player.
  world->setVisible(_isCaptain);
  addChild(world, 5);
  _worldBtn = world;

  auto phrase = vx::createButton({.normalFile = kPhraseButton,
                                  .selectedFile = kPhraseButtonDown,
                                  .endCallback = [this](engine::Touch&) { openPhrases(); }});
  phrase->setName(kPhraseName);
  phrase->setPosition(150, 45);
  // The caption in a narrow column, one character a line.
  auto caption = roomLabel(LANGUAGE_TIPS_WORDS267, 18);
  caption->setDimensions(20, 0);
  caption->setPosition(phrase->getContentSize().width / 2, phrase->getContentSize().height / 2);
  phrase->addChild(caption, 1);
  addChild(phrase, 5);
  _phraseBtn = phrase;
}

// --- The stands ---

void Room::initHeros() {
  // Stands are numbered from 1 while the array counts from 0, hence the n - 1 here and wherever a
  // stand is looked up by number.
  for (int n = 1; n <= kStands; ++n) {
    Stand& s = _heroStage[static_cast<std::size_t>(n - 1)];
    s = Stand{};
    s.number = n;
    s.node = engine::Node::create();
    s.node->setName("stand" + std::to_string(n));
    s.node->setContentSize(kRoomStandBox);
    s.node->setAnchorPoint({0.5f, 0});
    s.node->setPosition(kRoomStandPlaces[n - 1]);
    // The back row (4 and 5) is drawn under the front row, whose figures may overlap it.
    addChild(s.node, n > 3 ? 3 : 4);

    auto stone = vx::createSprite(kStandImage, {0.5f, 0.5f});
    stone->setPosition(kRoomStandBox.width / 2, kRoomStoneY);
    s.node->addChild(stone, 0, "stone");
    s.slot = engine::Node::create();
    s.slot->setPosition(kRoomStandBox.width / 2, kRoomFigureY);
    s.node->addChild(s.slot, 1, "slot");

    s.nameX = kRoomStandBox.width / 2;
    s.heroName = roomLabel(gameUser().getNickname(), 18);
    s.heroName->setName("heroName");
    s.heroName->setPosition(s.nameX, kRoomNameY);
    s.heroName->setVisible(false);
    s.node->addChild(s.heroName, 2);
    s.captainIcon = vx::createSprite(kCaptainMark, {1.0f, 0.5f});
    s.captainIcon->setName("captainIcon");
    s.captainIcon->setVisible(false);
    s.node->addChild(s.captainIcon, 2);
    s.prepareBg = vx::createSprite(kReadyMark, {0.5f, 0.5f});
    s.prepareBg->setName("prepareBg");
    s.prepareBg->setPosition(kRoomStandBox.width / 2, kRoomReadyMarkY);
    auto readyText = roomLabel(LANGUAGE_KEY_PREPARED, 18);
    readyText->setPosition(s.prepareBg->getContentSize().width / 2,
                           s.prepareBg->getContentSize().height / 2);
    s.prepareBg->addChild(readyText);
    s.prepareBg->setVisible(false);
    s.node->addChild(s.prepareBg, 3);

    // With a limit of 3, stands 1 to 3 are open and 4 and 5 are closed. A closed stand gets no
    // button and no fight value nodes, so those pointers stay null and the shared helpers test
    // them before use.
    if (n <= _localData.limit) {
      s.available = true;
      setPlaceholder(s, Face::Free, true, true);
      s.fightVIMIcon = vx::createSprite(kFightIcon, {1.0f, 0.5f});
      s.fightVIMIcon->setName("fightVIMIcon");
      s.fightVIMIcon->setPosition(kRoomStandBox.width / 2 - 4, kRoomFightY);
      s.fightVIMIcon->setVisible(false);
      s.node->addChild(s.fightVIMIcon, 2);
      s.fightVIMVal = vx::createBMFontLabel({.fnt = std::string(kFightFont), .text = "0"});
      s.fightVIMVal->setName("fightVIMVal");
      s.fightVIMVal->setAnchorPoint({0, 0.5f});
      s.fightVIMVal->setPosition(kRoomStandBox.width / 2, kRoomFightY);
      s.fightVIMVal->setVisible(false);
      s.node->addChild(s.fightVIMVal, 2);
      // The callback keeps a plain pointer to the stand. It stays valid because _heroStage is a
      // fixed array inside the room; a container that moves its elements would break it.
      Stand* self = &s;
      s.button = vx::createCommonButton({.text = std::string(LANGUAGE_MULTICOPY_TIPS4),
                                         .fontSize = 18.0f,
                                         .endCallback =
                                             [this, self](engine::Touch&) { doStageBelowBtn(*self); },
                                         .btnColor = "blue"});
      s.button->setName("standButton");
      s.button->setPosition(kRoomStandBox.width / 2, kRoomButtonY);
      s.button->setVisible(false);
      s.node->addChild(s.button, 2);
    } else {
      setPlaceholder(s, Face::Closed, false, true);
    }
  }
}

// Puts a fresh placeholder into the slot in place of whatever stood there, a figure included. The
// two flags are only stored here and decide later what a tap does, see doStageClicked. hasHero,
// hasPortrait and roleID are left alone; keeping them in step is the caller's job.
void Room::setPlaceholder(Stand& s, Face face, bool canInvite, bool isInviteHost) {
  s.slot->removeAllChildren();
  s.figure = nullptr;
  auto holder = VXSprite::create(kHolderImage);
  holder->setName("placeholder");
  holder->setAnchorPoint({0.5f, 0});
  Stand* self = &s;
  holder->setTouchEndedCallback([this, self](engine::Touch&) { doStageClicked(*self); });
  auto hs = holder->getContentSize();
  switch (face) {
    case Face::Free: {
      auto plus = vx::createSprite(kFreePlus, {0.5f, 0.5f});
      plus->setPosition(hs.width / 2, hs.height / 2 + 12);
      holder->addChild(plus, 1, "freePlus");
      auto text = roomLabel(LANGUAGE_TIPS_WORDS268, 18);
      text->setPosition(hs.width / 2, hs.height / 2 - 36);
      holder->addChild(text, 1);
      break;
    }
    case Face::Closed: {
      auto mark = vx::createSprite(kClosedMark, {0.5f, 0.5f});
      mark->setPosition(hs.width / 2, hs.height / 2);
      holder->addChild(mark, 1, "closedMark");
      break;
    }
    case Face::Waiting: {
      auto plus = vx::createSprite(kWaitingPlus, {0.5f, 0.5f});
      plus->setPosition(hs.width / 2, hs.height / 2 + 12);
      // Only the plus sign pulses, not the holder, so the text and the touch area keep their size.
      auto pulse = roomPulse();
      pulse->setTag(kRoomHolderPulseTag);
      plus->runAction(pulse);
      holder->addChild(plus, 1, "waitingPlus");
      auto text = roomLabel(LANGUAGE_KEY_SETHERO, 18);
      text->setPosition(hs.width / 2, hs.height / 2 - 36);
      holder->addChild(text, 1);
      break;
    }
  }
  s.slot->addChild(holder);
  s.placeholder = holder;
  s.face = face;
  s.canInvite = canInvite;
  s.isInviteHost = isInviteHost;
}

void Room::setStandButton(Stand& s, StandMode mode) {
  // Closed stands have no button.
  if (!s.button) return;
  s.mode = mode;
  s.button->setText(mode == StandMode::Kick ? LANGUAGE_MULTICOPY_TIPS4 : LANGUAGE_KEY_ADJUST);
  s.button->setVisible(true);
}

// Places the members the record already lists. Stand 2 belongs to the player, so the first member
// goes to stand 1 and the later ones are shifted by one: members 2, 3 and 4 go to stands 3, 4 and
// 5.
void Room::createOtherHero() {
  for (std::size_t k = 1; k <= _preTeamData.size(); ++k) {
    const MultiCopyMember& m = _preTeamData[k - 1];
    int n = k == 1 ? 1 : static_cast<int>(k) + 1;
    // A member who would fall on a closed stand (or past the five) is not shown.
    if (n > kStands || !stand(n).available) continue;
    Stand& s = _heroStage[static_cast<std::size_t>(n - 1)];
    if (m.heroID > 0) {
      createHeroSpine(s, m.heroID, m.star, m.name, m.isCaptain, m.fightVim);
      // The stand number is passed along because s.roleID is only filled in further down; a search
      // by roleID would not find this stand yet.
      displayMembersPrepare(Value{{"roleID", m.roleID}, {"prepare", m.didPrepare}}, n);
    } else {
      s.heroName->setString(m.name);
      s.heroName->setVisible(true);
      setPlaceholder(s, Face::Waiting, false, true);
    }
    s.hasHero = true;
    s.roleID = m.roleID;
    // Only a captain can remove members, so for the others the button under the stand stays
    // hidden.
    if (_isCaptain) setStandButton(s, StandMode::Kick);
  }
}

// The player's stand counts as taken even before he has a hero, so that memberCount includes him
// and new members are not put on it.
void Room::createSelfHero() {
  Stand& s = _heroStage[kOwnStand - 1];
  setStandButton(s, StandMode::Switch);
  s.hasHero = true;
  s.roleID = roomSelfId();
  if (_selfRoleID < 1) {
    s.heroName->setString(gameUser().getNickname());
    s.heroName->setVisible(true);
    // isInviteHost is false on this placeholder alone, which makes a tap on it open the hero
    // choice.
    setPlaceholder(s, Face::Waiting, false, false);
    return;
  }
  // The player's own fight value is read from his local hero table; those of other members come
  // with the record or the push.
  auto owned = DBTableHero::getDataByID(_selfRoleID);
  createHeroSpine(s, _selfRoleID, _selfRoleStar, gameUser().getNickname(), _isCaptain,
                  json::getInt(owned, "power"));
}

// Swaps the slot's content for a hero figure and shows the fight value and name. With an id of 0
// or less, or when no figure can be made, it returns before touching the stand, so the placeholder
// stays. A null name keeps the label's text, and captain = false leaves an existing mark in place
// rather than removing it.
void Room::createHeroSpine(Stand& s, std::int64_t heroId, int star,
                           const std::optional<std::string>& name, bool captain,
                           std::int64_t fightValue) {
  if (heroId <= 0) return;
  auto figure = vx::getHeroSpineById(heroId, star);
  if (!figure) return;
  figure->setAnimation(0, "idle", true);
  // The figure may carry a second skeleton as a child; it has its own animation track and has to
  // be set to idle separately.
  if (auto* inner = dynamic_cast<engine::SkeletonAnimation*>(
          figure->getChildByName(vx::kHeroInnerSpineName))) {
    inner->setAnimation(0, "idle", true);
  }
  figure->setScale(kRoomFigureScale);
  figure->setName("heroFigure");
  s.slot->removeAllChildren();
  s.placeholder = nullptr;
  s.slot->addChild(figure);
  s.figure = figure;
  s.hasHero = s.hasPortrait = true;
  if (s.fightVIMVal) {
    s.fightVIMVal->setString(std::to_string(fightValue));
    s.fightVIMVal->setVisible(true);
    s.fightVIMIcon->setVisible(true);
  }
  if (name) s.heroName->setString(*name);
  s.heroName->setVisible(true);
  if (captain) showCaptainMark(s);
}

// Shifts the name right by half the icon's width so that name and icon together stay about
// centred. With nameX 100, an icon 30 wide and a name 80 wide, the name's centre moves to 115, its
// left edge is 75, and the icon ends at 73. The name's width is measured here, so the text must be
// set beforehand.
void Room::showCaptainMark(Stand& s) {
  if (s.captainIcon->isVisible()) return;
  float half = s.captainIcon->getContentSize().width / 2;
  s.heroName->setPositionX(s.nameX + half);
  float nameLeft = s.heroName->getPositionX() - s.heroName->getContentSize().width / 2;
  s.captainIcon->setPosition(nameLeft - 2, kRoomNameY);
  s.captainIcon->setVisible(true);
}

// Gives a member who has not shown a hero yet a stand. An index names the stand directly, and one
// outside 1 to 5 drops the call instead of falling back to a search. Without an index the first
// open stand without a member is taken, and nothing happens when all are full.
void Room::createANoneOtherHero(const Value& data) {
  Stand* target = nullptr;
  if (json::has(data, "index")) {
    int n = json::getInteger<int>(data, "index");
    if (n >= 1 && n <= kStands) target = &_heroStage[static_cast<std::size_t>(n - 1)];
  } else {
    for (auto& s : _heroStage) {
      if (s.available && !s.hasHero) {
        target = &s;
        break;
      }
    }
  }
  if (!target) return;
  Stand& s = *target;
  if (_isCaptain) setStandButton(s, StandMode::Kick);
  s.heroName->setString(json::getString(data, "playerName"));
  s.heroName->setVisible(true);
  s.hasHero = true;
  // From here on refreshOtherHeroProtrait and displayMembersPrepare can find the member by this
  // id.
  s.roleID = json::getInt(data, "roleID");
  setPlaceholder(s, Face::Waiting, false, true);
}

// Despite its name this also serves the player's own stand, since standOf searches all five. An
// unknown roleID is ignored. The name and captain mark already on the stand are kept.
void Room::refreshOtherHeroProtrait(const Value& data) {
  Stand* s = standOf(json::getInt(data, "roleID"));
  if (!s) return;
  createHeroSpine(*s, json::getInt(data, "heroID"), json::getInteger<int>(data, "star"),
                  std::nullopt, false, json::getInt(data, "fightVIM"));
}

void Room::displayMembersPrepare(const Value& data, std::optional<int> index) {
  std::int64_t roleID = json::getInt(data, "roleID");
  bool prepare = json::getBool(data, "prepare");
  for (auto& s : _heroStage) {
    if (!s.available) continue;
    // With an index only the stand's number counts; without one only its roleID does.
    if (index ? s.number != *index : s.roleID != roleID) continue;
    s.prepareBg->setVisible(prepare);
  }
  // Apart from the reset in ctor this is the only place that sets _didPrepared, so the hero choice
  // is locked by the reported state and not by the tap on the ready button.
  if (roleID == roomSelfId()) _didPrepared = prepare;
}

// The hasHero test keeps an id of 0 from matching an empty stand, whose roleID is also 0.
Room::Stand* Room::standOf(std::int64_t roleID) {
  for (auto& s : _heroStage) {
    if (s.hasHero && s.roleID == roleID) return &s;
  }
  return nullptr;
}

int Room::memberCount() const {
  int count = 0;
  for (const auto& s : _heroStage) count += s.hasHero ? 1 : 0;
  return count;
}

// The player's own id brings up the removal dialog and leaves the stands as they are. For anyone
// else the stand is emptied, and a count of 1 means that only the player is left, so a robot is
// scheduled again.
void Room::kickOutSomeone(std::int64_t roleID) {
  if (roleID == roomSelfId()) {
    showBeKickedOutDialog();
    return;
  }
  Stand* s = standOf(roleID);
  if (!s) return;
  resetAStageToNone(s->number);
  if (memberCount() == 1) robotTimer();
}

// Undoes what createHeroSpine, showCaptainMark and createANoneOtherHero did to a stand, including
// the shift of the name. n must be the number of an existing stand, from 1 to 5; it is not
// checked.
void Room::resetAStageToNone(int n) {
  Stand& s = _heroStage[static_cast<std::size_t>(n - 1)];
  if (s.button) s.button->setVisible(false);
  s.heroName->setVisible(false);
  s.heroName->setPositionX(s.nameX);
  if (s.fightVIMVal) {
    s.fightVIMVal->setVisible(false);
    s.fightVIMIcon->setVisible(false);
  }
  s.captainIcon->setVisible(false);
  s.prepareBg->setVisible(false);
  s.hasHero = s.hasPortrait = false;
  s.roleID = 0;
  setPlaceholder(s, Face::Free, true, true);
}

// Treats the former captain as gone and empties his stand, unless it is the player's own. Say 11
// on stand 1 hands over to the player, 22, on stand 2, while 33 is on stand 3: stand 1 becomes
// free, stand 2 gets the mark and stand 3 gets a kick button.
void Room::switchCaptain(const Value& data) {
  std::int64_t pre = json::getInt(data, "preCaptain");
  std::int64_t now = json::getInt(data, "nowCaptain");
  // Set before the loop, because the loop's last branch hands out kick buttons only when the
  // player is the captain.
  if (now == stand(kOwnStand).roleID) _isCaptain = true;
  for (auto& s : _heroStage) {
    if (!s.available || !s.hasHero) continue;
    if (s.roleID == now) {
      s.prepareBg->setVisible(false);
      showCaptainMark(s);
    } else if (s.roleID == pre && s.number != kOwnStand) {
      resetAStageToNone(s.number);
    } else if (s.number != kOwnStand && _isCaptain) {
      setStandButton(s, StandMode::Kick);
    }
  }
  _worldBtn->setVisible(_isCaptain);
  if (_isCaptain) setReadyMode(ReadyMode::Fight);
}

// --- The player's actions ---

void Room::doStageClicked(Stand& s) {
  // A free stand has both flags set and opens the friend invitation. Closed stands and other
  // members' waiting stands have only isInviteHost, so a tap does nothing. The player's own has
  // neither and leads to the hero choice.
  if (s.isInviteHost) {
    if (s.canInvite) doInviteFriends();
    return;
  }
  chooseHero();
}

void Room::doInviteFriends() {
  if (!_isCaptain) {
    VXTOAST(LANGUAGE_MULTICOPY_TIPS5);
    return;
  }
  // The friend invitation pop-up shows itself.
  if (vx::hasScreen("doInviteFriends", kInviteModulePath)) {
    vx::createScreen(kInviteModulePath, {.node = shared_from_this()});
  }
}

void Room::doStageBelowBtn(Stand& s) {
  if (s.mode == StandMode::Kick) {
    // Only the request goes out here; the stand is emptied when the SOMEONEHASLEFT push reaches
    // kickOutSomeone.
    SocketSend::getInstance()->sendKickOutSomeone(s.roleID);
    return;
  }
  chooseHero();
}

void Room::chooseHero() {
  // Once the server has the player ready, his hero stays.
  if (_didPrepared) {
    VXTOAST(LANGUAGE_MAINCITY_TIPS15);
    return;
  }
  // The screen receives the current hero and the copy's rank limit. The choice is picked up in
  // onHeroChosen through an event, not from a return value.
  auto screen = SelectHeroNewLayer::createWithParams(
      Value{{"battle_type", static_cast<int>(BattleType::MULTICOPY_DEFENCE)},
            {"heroId", _selfRoleID},
            {"heroQuiltyLimit", _localData.limitRank},
            {"instancingid", _copyFrontID}});
  if (screen) fnMyPushScene(screen);
}

// Remembers the hero, so the next hero choice opens with it, and reports it to the server. The
// figure on the stand does not change here; it waits for the push that goes through
// refreshOtherHeroProtrait.
void Room::onHeroChosen(const Value& data) {
  std::int64_t heroId = json::getInt(data, "heroId");
  if (heroId <= 0) return;
  _selfRoleID = heroId;
  SocketSend::getInstance()->sendExchangeRoleMulti(heroId);
  playPrepareBtnAction();
}

void Room::playPrepareBtnAction() {
  // Keeps a second endless pulse from being stacked on the button.
  if (_isScale) return;
  _isScale = true;
  auto pulse = roomPulse();
  pulse->setTag(kRoomPulseTag);
  _readyBtn->runAction(pulse);
}

void Room::stopPulse() {
  _readyBtn->stopAllActionsByTag(kRoomPulseTag);
  // The action can be stopped anywhere between 1.0 and 1.1, so the scale is put back by hand.
  _readyBtn->setScale(1.0f);
}

// The caption and _readyMode change together here, and doFightOrPrepare acts on _readyMode, so a
// tap does what the button says.
void Room::setReadyMode(ReadyMode mode) {
  _readyMode = mode;
  switch (mode) {
    case ReadyMode::Prepare:
      _readyBtn->setText(LANGUAGE_KEY_PREPARE);
      break;
    case ReadyMode::CancelPrepare:
      _readyBtn->setText(LANGUAGE_KEY_CANCELPREPARE);
      break;
    case ReadyMode::Fight:
      _readyBtn->setText(LANGUAGE_KEY_DOFIGHT);
      break;
  }
}

void Room::doFightOrPrepare() {
  auto* writer = SocketSend::getInstance();
  switch (_readyMode) {
    case ReadyMode::Fight: {
      // Blocks further taps while a start is pending; the error handler below lifts the block when
      // the server answers that not everyone is ready.
      if (_isBeginFight) return;
      if (memberCount() < kMinMembersToFight) {
        VXTOAST(LANGUAGE_MULTICOPY_TIPS17);
        return;
      }
      writer->sendDoFight();
      _isBeginFight = true;
      // The handler is held by the SocketSend singleton, so it keeps only a weak pointer and does
      // nothing if the room is gone by then.
      std::weak_ptr<engine::Node> weak = weak_from_this();
      writer->addErrorFunc(kNotReadyError, [weak](const Value&) {
        if (auto room = std::static_pointer_cast<Room>(weak.lock())) room->_isBeginFight = false;
      });
      return;
    }
    case ReadyMode::Prepare:
      // The pulse ends with the first tap, even when the tap is then turned down for want of a
      // hero.
      stopPulse();
      if (!stand(kOwnStand).hasPortrait) {
        VXTOAST(LANGUAGE_MULTICOPY_TIPS13);
        return;
      }
      writer->sendPrepare(true);
      // The button switches at once, without waiting for the server, while the ready mark and
      // _didPrepared follow the push.
      setReadyMode(ReadyMode::CancelPrepare);
      return;
    case ReadyMode::CancelPrepare:
      writer->sendPrepare(false);
      setReadyMode(ReadyMode::Prepare);
      return;
  }
}

// _worldInviteCD is 0 when an invitation may be sent and otherwise counts seconds. It starts at 1
// and rises by one each second; the 60th tick makes it 61, which is above kWorldInviteSeconds, so
// it returns to 0 and the counter stops itself by its tag. Taps in between only get a toast.
void Room::doInviteOthersInWorld() {
  if (_worldInviteCD != 0) {
    VXTOAST(LANGUAGE_MULTICOPY_TIPS10);
    return;
  }
  _worldInviteCD = 1;
  SocketSend::getInstance()->sendInviteFromWorld();
  auto count = engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(1.0), engine::CallFunc::create([this] {
         ++_worldInviteCD;
         if (_worldInviteCD > kWorldInviteSeconds) {
           _worldInviteCD = 0;
           stopAllActionsByTag(kRoomCooldownTag);
         }
       })}));
  count->setTag(kRoomCooldownTag);
  runAction(count);
  VXTOAST(LANGUAGE_MULTICOPY_TIPS12);
}

void Room::openPhrases() {
  addChild(MultiCopySpeekWord::create(_phraseBtn.get(), this), kRoomDialogZ);
}

// Sends the phrase without drawing it; even the player's own bubble appears only when
// DISPLAY_PLAYER_SPEEK comes back.
void Room::setSelectedWord(int phrase) { SocketSend::getInstance()->sendMultiSpeekOut(phrase); }

void Room::showSpeekOutWords(const Value& data) {
  auto index = json::toInteger<std::int64_t>(json::member(data, "wordIndex"));
  if (!index || *index < 1 ||
      static_cast<std::size_t>(*index) > LANGUAGE_MULTICOPY_SPEEKWORDS.size()) {
    return;
  }
  const std::string& text = LANGUAGE_MULTICOPY_SPEEKWORDS[static_cast<std::size_t>(*index)];
  std::int64_t roleID = json::getInt(data, "roleID");
  for (auto& s : _heroStage) {
    if (!s.hasHero || s.roleID != roleID) continue;
    // A member who speaks again while his bubble is up gets the new text in the same bubble. The
    // old removal is stopped first, or it would take the bubble away before the new three seconds
    // are over.
    if (s.bubble) {
      s.bubble->stopAllActionsByTag(kRoomBubbleTag);
      s.bubbleText->setString(text);
    } else {
      s.bubble = engine::Node::create();
      s.bubble->setName("phraseBubble");
      s.bubble->setAnchorPoint({0, 0.5f});
      auto bg = engine::Scale9Sprite::create(kBubbleImage, engine::Rect{{22, 37}, {1, 1}});
      bg->setName("bubbleBg");
      bg->setAnchorPoint({0.5f, 0.5f});
      s.bubble->addChild(bg);
      s.bubbleText = VXLabel::create(text, 16);
      s.bubbleText->setName("bubbleText");
      s.bubbleText->setAnchorPoint({0, 0.5f});
      s.bubbleText->enableShadow();
      s.bubble->addChild(s.bubbleText, 1);
      s.node->addChild(s.bubble, 5);
    }
    layoutBubble(s);
    Stand* self = &s;
    // The stand's pointers are cleared before RemoveSelf; the bubble is still held by its parent
    // at that point. Afterwards a null bubble tells the next phrase to build a new one.
    auto removal = engine::Sequence::create(
        {engine::DelayTime::create(kBubbleSeconds), engine::CallFunc::create([self] {
           self->bubble = nullptr;
           self->bubbleText = nullptr;
         }),
         engine::RemoveSelf::create()});
    removal->setTag(kRoomBubbleTag);
    s.bubble->runAction(removal);
  }
}

void Room::layoutBubble(Stand& s) {
  // Stand 3 stands at the screen's right edge: its bubble opens to the left, mirrored, its text
  // upright. A phrase longer than the bubble widens it so that it stays inside.
  bool mirrored = s.number == 3;
  // The text needs 30 on the tail side and 12 on the other: a phrase 120 wide gives 120 + 30 + 12
  // = 162, while anything up to 108 keeps the minimum of 150.
  engine::Size size{std::max(kRoomBubbleSize.width,
                             s.bubbleText->getContentSize().width + kRoomBubbleTextX + 12),
                    kRoomBubbleSize.height};
  s.bubble->setContentSize(size);
  // The bubble is anchored at its left edge. At 150 wide it starts at 200 - 25 = 175 in the box,
  // or at 25 - 150 = -125 when mirrored, so that it ends 25 inside the stand's left side.
  s.bubble->setPosition(mirrored ? kRoomBubbleInset - size.width
                                 : kRoomStandBox.width - kRoomBubbleInset,
                        kRoomBubbleY);
  auto* bg = static_cast<engine::Scale9Sprite*>(s.bubble->getChildByName("bubbleBg"));
  bg->setPreferredSize(size);
  bg->setPosition(size.width / 2, size.height / 2);
  // Only the background is flipped, around its own centre, so it stays in place and the text
  // remains readable.
  bg->setScaleX(mirrored ? -1 : 1);
  s.bubbleText->setPosition(mirrored ? 12 : kRoomBubbleTextX, size.height / 2);
}

// --- Leaving ---

void Room::doBackBtn() {
  // Keeps a robot from being requested while the question is open.
  stopRobotTimer();
  auto dialog = VXConfirmDialog::createWithParams(
      {.msg = std::string(LANGUAGE_MULTICOPY_TIPS14), .rightCallback = [this] {
         // The exit message and the team list refresh go out first; closeRoom comes last because
         // it takes down the room this callback belongs to.
         SocketSend::getInstance()->sendExitMultiTeam();
         vx::dispatchEvent(CUSTOM_EVENT::REFRESH_MULTICOPY_TEAMS);
         closeRoom();
       }});
  dialog->setName(kLeaveDialogName);
  addChild(dialog, kRoomDialogZ);
}

// Sends no exit message, since the player is already out of the team. The left button is hidden
// and the container does not react to taps, which leaves the right button to close the room.
void Room::showBeKickedOutDialog() {
  auto dialog = VXConfirmDialog::createWithParams(
      {.msg = std::string(LANGUAGE_MULTICOPY_TIPS6), .leftVisible = false, .rightCallback = [this] {
         vx::dispatchEvent(CUSTOM_EVENT::REFRESH_MULTICOPY_TEAMS);
         closeRoom();
       }});
  dialog->setName(kKickedDialogName);
  dialog->getContainerLayer()->setClickable(false);
  addChild(dialog, kRoomDialogZ);
}

void Room::closeRoom() { LayerManager::removeLayout(this); }

// --- The robot member ---

void Room::robotTimer() {
  // Drops a timer that is still running, so at most one robot request is pending per room.
  stopRobotTimer();
  auto& draw = roomDelayDraw();
  // A draw function's result is forced into the range: 3 becomes 6 and 20 becomes 15.
  int seconds = draw ? std::clamp(draw(kRobotDelayMin, kRobotDelayMax), kRobotDelayMin,
                                  kRobotDelayMax)
                     : static_cast<int>(framework::randomInt(kRobotDelayMin, kRobotDelayMax));
  // Fires once after the drawn delay. The callback holds this as a plain pointer, which is why
  // onCleanup has to stop the timer.
  _robotTimer = engine::Director::getInstance()->getScheduler().scheduleGlobal(
      [this](float) {
        _robotTimer.stop();
        requestRobot();
      },
      {.interval = 0, .times = 1, .delay = static_cast<double>(seconds)});
}

void Room::stopRobotTimer() { _robotTimer.stop(); }

// Asks the server for a robot and hands a good reply to addRobot. A refusal or a network failure
// only shows a toast and does not start the timer again. The success callback holds the room
// weakly and drops a reply that finds it gone.
void Room::requestRobot() {
  auto self = std::static_pointer_cast<Room>(shared_from_this());
  std::weak_ptr<Room> weak = self;
  VXHttp::requestAsyncInGameWithParams({
      .modules = "addMoreEctypeRobot?",
      .successCallback =
          [weak](const HttpResponse& reply) {
            auto room = weak.lock();
            if (!room) return;
            if (!isResultOk(reply)) {
              VXTOAST(refusalText(reply));
              return;
            }
            room->addRobot(reply);
          },
      .failedCallback = [] { VXTOAST(LANGUAGE_KEY_ERROR_NETWORK); },
      .loadingType = HTTP_LOADING_TYPE::CIRCLE,
      .loadingParent = self,
      .targetNeedsToRetain = self,
  });
}

// Runs the robot through the same three steps as a real member: stand, figure, ready mark. The
// order counts, because the first step stores the rid that the other two search for. With no free
// stand the first step does nothing and the others find no match.
void Room::addRobot(const Value& reply) {
  Value rid = json::member(reply, "rid");
  createANoneOtherHero(Value{{"playerName", json::getString(reply, "name")}, {"roleID", rid}});
  refreshOtherHeroProtrait(Value{{"roleID", rid},
                                 {"heroID", json::member(reply, "petId")},
                                 {"star", json::member(reply, "star")},
                                 {"fightVIM", json::member(reply, "fightVIM")}});
  displayMembersPrepare(Value{{"roleID", rid}, {"prepare", true}});
}

// --- Cleanup ---

void Room::onCleanup() {
  // Makes a second call harmless, so the global flag and the chat room are not touched again,
  // which matters if another room has opened since.
  if (_cleanedUp) return;
  _cleanedUp = true;
  stopRobotTimer();
  IS_MULTICOPYPREPARELAYER_EXIT = false;
  LayerManager::removeChatRoom(ChatRoomLayer::Functions::MultiplyCopy);
  vx::removeEventListenersOfOwner(this);
  // The handler is registered by error code when a fight is started; removing it here keeps it
  // from staying in the singleton after the room.
  SocketSend::getInstance()->removeErrorFunc(kNotReadyError);
  for (const char* texture : kRoomTextures) {
    engine::TextureCache::getInstance().removeTextureForKey(texture);
  }
}
