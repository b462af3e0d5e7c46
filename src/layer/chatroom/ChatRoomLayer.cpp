/*
 * Draws the chat panel that slides in beside the chat button: channel tabs, an input bar with a
 * cooldown per channel, and a list of line cells. Stored lines come from ChatDatas through
 * reloadList, live ones through an event to onNewLine, and both become cells in makeCell; typed
 * text leaves through sendMessage and the socket. Cooldowns, the current channel and the clock sit
 * in one static state that outlives the panel, so a cooldown goes on while the panel is closed.
 * The list is built some time after init, so code that touches it must allow for its absence.
 */
#include "src/layer/chatroom/ChatRoomLayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/Json.h"
#include "engine/render/View.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerColor.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Scale9Sprite.h"
#include "src/EventName.h"
#include "src/data/GameUser.h"
#include "src/gui/RichTextReader.h"
#include "src/gui/vx/VXDialog.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/CustomEvent.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/macro/Toast.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/socket/MsgCenter.h"
#include "src/network/socket/SocketSend.h"
#include "src/resource/Resource.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;
using Type = ChatDatas::__chatType;

namespace {

constexpr const char* kImages = "res/chatroom/";
constexpr float kTabRowHeight = 72;  // the tabs' row at the top
constexpr float kInputBarHeight = 72;
constexpr engine::Size kTabSize{120, 52};
constexpr engine::Size kInputSize{330, 44};
constexpr engine::Size kSendSize{120, 46};
constexpr float kAvatarScale = 0.75f;
constexpr float kAvatarX = 50;  // centre, from the cell's near edge
constexpr float kTextX = 100;   // the name's and the text's near edge
constexpr float kMinCellHeight = 70;
constexpr float kCellExtra = 60;
constexpr engine::Color3B kLinkColour{255, 69, 0};
constexpr engine::Color3B kCooldownColour{230, 40, 40};
constexpr engine::Size kLinkTouchExtra{30, 10};
constexpr const char* kFillTag = "chatFill";
constexpr const char* kTickTag = "chatCD";
constexpr const char* kListTag = "chatMakeList";

std::string image(std::string_view file) {
  return std::string(kImages) + std::string(file);
}

std::string tabImage(int channel, bool selected) {
  std::string_view name = channel == Type::TYPE_ANNOUNCEMENT ? "general"
                          : channel == Type::TYPE_WORLD_CHAT ? "world"
                          : channel == Type::TYPE_CAMP_CHAT  ? "camp"
                                                             : "guild";
  return image("tab_" + std::string(name) + (selected ? "_selected.png" : "_normal.png"));
}

std::string campEmblem(std::int64_t camp) {
  return "res/common/camp_Icon_" + std::to_string(camp) + ".png";
}

// The default clock. It is monotonic, so changing the device's time neither shortens nor lengthens
// a cooldown.
double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// What has to survive between two panels. onExit stamps the rooms here and the next panel's
// resumeCooldowns reads the stamps.
struct ClassState {
  std::map<int, ChatRoomLayer::Room> rooms;
  int currentChannel = Type::TYPE_ANNOUNCEMENT;
  bool isAtShowing = false;
  std::function<double()> clock;

  ClassState() { reset(); }
  void reset() {
    rooms.clear();
    // Seeds a free room for each tab, so the loops over rooms reach the tabs' channels before
    // anything was sent.
    for (int channel : ChatRoomLayer::kTabs) rooms[channel] = {};
    currentChannel = Type::TYPE_ANNOUNCEMENT;
    isAtShowing = false;
    clock = steadySeconds;
  }
};

ClassState& state() {
  static ClassState s;
  return s;
}

int channelOf(const Value& message) {
  return json::getInteger<int>(message, "chatType");
}

// Lines of these two types get the system icon and title in makeCell and are never treated as the
// player's own.
bool isSystemLine(int type) {
  return type == Type::TYPE_ANNOUNCEMENT || type == Type::TYPE_FIGHTREPORT;
}

// Tests the number and not the key, because toChatMessage writes multiConfigID into each message,
// with or without an invitation.
bool hasInvitation(const Value& message) {
  return json::getInt(message, "multiConfigID") > 0;
}

// Presence is enough here: toChatMessage copies reportLogID only from a line that has it.
bool hasReport(const Value& message) {
  return json::has(message, "reportLogID");
}

// The text a cell shows: markup of announcements stripped; every other line is plain text.
std::string shownText(const Value& message) {
  std::string text = json::getString(message, "message");
  if (channelOf(message) == Type::TYPE_ANNOUNCEMENT) return RichLabel::getStringOnly(text);
  return text;
}

// The width is fixed and the height is left to the wrapped text. cellHeight and makeCell both
// build their text here, so the measured height and the drawn one agree.
std::shared_ptr<engine::Label> textLabel(std::string_view text) {
  auto label = engine::Label::createWithSystemFont(text, "", ChatRoomLayer::kTextSize);
  label->setDimensions(ChatRoomLayer::kTextWidth, 0);
  return label;
}

// An invitation wins over a report when a message has both, in the same order as onLinkTap picks
// the action.
std::string linkText(const Value& message) {
  return "(" +
         std::string(hasInvitation(message) ? LANGUAGE_MULTICOPY_TIPS11 : LANGUAGE_TIPS_WORDS283) +
         ")";
}

float linkHeight(const Value& message) {
  if (!hasInvitation(message) && !hasReport(message)) return 0;
  return engine::Label::createWithSystemFont(linkText(message), "", ChatRoomLayer::kTextSize)
      ->getContentSize()
      .height;
}

// Compares the ids as numbers, so text and number forms of the same id match. If either cannot be
// read as a number, the line counts as someone else's.
bool isOwnLine(const Value& message) {
  auto own = json::toNumber(gameUser().getUserId());
  auto sender = json::toNumber(json::member(message, "senderID"));
  return own && sender && *own == *sender;
}

}  // namespace

// --- class state ---

std::map<int, ChatRoomLayer::Room>& ChatRoomLayer::rooms() {
  return state().rooms;
}

int ChatRoomLayer::currentChannel() {
  return state().currentChannel;
}

bool ChatRoomLayer::getDisplayStatu() {
  return state().isAtShowing;
}

void ChatRoomLayer::setDisplayStatu(bool showing) {
  state().isAtShowing = showing;
}

void ChatRoomLayer::setClock(std::function<double()> clock) {
  // An empty function brings the steady clock back, so state().clock can be called without a test.
  state().clock = clock ? std::move(clock) : steadySeconds;
}

void ChatRoomLayer::resetClassState() {
  state().reset();
}

// Registers this class as the maker of chat panels, so that code opening one needs to know
// ChatPanel alone. It must run before the first panel is asked for.
void ChatRoomLayer::install() {
  ChatPanel::setFactory([](engine::Node* chatButton, std::shared_ptr<engine::LayerColor> shade,
                           std::shared_ptr<VXDialog> modal) -> std::shared_ptr<ChatPanel> {
    return ChatRoomLayer::create(chatButton, std::move(shade), std::move(modal));
  });
}

// --- building ---

std::shared_ptr<ChatRoomLayer> ChatRoomLayer::create(engine::Node* chatButton,
                                                     std::shared_ptr<engine::LayerColor> colourLayer,
                                                     std::shared_ptr<VXDialog> modalLayer) {
  auto panel = std::make_shared<ChatRoomLayer>();
  panel->init(chatButton, std::move(colourLayer), std::move(modalLayer));
  return panel;
}

void ChatRoomLayer::init(engine::Node* chatButton, std::shared_ptr<engine::LayerColor> colourLayer,
                         std::shared_ptr<VXDialog> modalLayer) {
  // The button is held weakly: the panel does not keep it alive, and slide and showPanel have to
  // lock it before use.
  if (chatButton) _chatButton = chatButton->shared_from_this();
  _colourLayer = std::move(colourLayer);
  _modalLayer = std::move(modalLayer);
  // A new panel starts on the general tab, whichever one was open before. This must come before
  // the tabs and send buttons are built, as both read the current channel to set their state.
  state().currentChannel = Type::TYPE_ANNOUNCEMENT;

  const float height = engine::View::getInstance().getDesignSize().height;
  setContentSize({kWidth, height});
  // Anchored at its right edge just beside the button, so that it starts hidden to the left.
  setAnchorPoint({1, 0});
  setPosition((chatButton ? chatButton->getPositionX() : 0) + 5, 0);

  _background = vx::createButton(
      {.normalNode = vx::getScaleNode(image("chat_bg.png"), {kWidth, height}), .musicFile = ""});
  _background->setPosition(kWidth / 2, height / 2);
  addChild(_background);

  buildTabs(height);
  buildInputBar();

  // Until this fires _list is null, which is why reloadList, onNewLine and isScrolledAway test it.
  // A tab tapped before then loads nothing, and makeList later fills the list for the channel
  // chosen by that time.
  scheduleOnce([this](float) { makeList(); }, kListDelay, kListTag);
  showPanel("enter");
}

void ChatRoomLayer::buildTabs(float height) {
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    const int channel = kTabs[i];
    auto tab = vx::createButton({.normalFile = tabImage(channel, false),
                                 .selectedFile = tabImage(channel, true),
                                 .endCallback = [this, channel](engine::Touch&) {
                                   selectChannel(channel);
                                 }});
    tab->setName(std::string(kTabName) + std::to_string(channel));
    // Centres run 130 apart from 80, so the second tab sits at 210. The dot below goes 8 in from
    // the top right corner of a 120 by 52 tab, at 112, 44.
    tab->setPosition(80 + 130 * static_cast<float>(i), height - kTabRowHeight / 2);
    auto dot = vx::createSprite("res/common/reddot.png");
    dot->setName(std::string(kTabDotName) + std::to_string(channel));
    dot->setAnchorPoint({0.5f, 0.5f});
    dot->setPosition(kTabSize.width - 8, kTabSize.height - 8);
    tab->addChild(dot, 1);
    addChild(tab, 1);
    _tabs[channel] = tab;
    // A plain pointer: the tab owns the dot as its child, and _tabs keeps the tab.
    _dots[channel] = dot.get();
    refreshDot(channel);
  }
  _tabs[state().currentChannel]->setSelected(true);
}

void ChatRoomLayer::buildInputBar() {
  const float y = kInputBarHeight / 2;
  // Any camp other than 1 gets emblem 2, so the picture exists even for a player whose camp is
  // neither.
  auto emblem = vx::createSprite(campEmblem(gameUser().getCampID() == 1 ? 1 : 2));
  emblem->setAnchorPoint({0.5f, 0.5f});
  emblem->setPosition(40, y);
  addChild(emblem, 1);

  auto frame = engine::Scale9Sprite::create("res/common/input_bg.png");
  if (frame) frame->setPreferredSize(kInputSize);
  _input = engine::EditBox::create(kInputSize, frame);
  _input->setName(std::string(kInputName));
  _input->setAnchorPoint({0.5f, 0.5f});
  _input->setPosition(80 + kInputSize.width / 2, y);
  _input->setMaxLength(kMaxInputChars);
  _input->setFontSize(18);
  _input->setPlaceHolder(LANGUAGE_KEY_INPUT_WORDA);
  addChild(_input, 1);

  // There is one send button per channel, stacked at the same place with the current one visible.
  // Each carries its own countdown label, so switching tabs shows the right cooldown without
  // redrawing it.
  for (int channel : kTabs) {
    auto send = vx::createCommonButton(
        {.text = std::string(LANGUAGE_KEY_SEND),
         .endCallback = [this](engine::Touch&) { sendMessage(); },
         .btnSize = kSendSize});
    send->setName(std::string(kSendName) + std::to_string(channel));
    send->setPosition(kWidth - 15 - kSendSize.width / 2, y);
    // The caption is named so that showCooldown can hide it behind the countdown and tick can
    // bring it back.
    if (auto* text = send->getLabel()) text->setName(std::string(kSendTextName));
    auto cd = engine::Label::createWithSystemFont("", "", 20);
    cd->setName(std::string(kCooldownName));
    cd->setAnchorPoint({0.5f, 0.5f});
    cd->setPosition(kSendSize.width / 2, kSendSize.height / 2);
    cd->setTextColor({kCooldownColour.r, kCooldownColour.g, kCooldownColour.b, 255});
    send->addChild(cd, 5);
    send->setVisible(channel == state().currentChannel);
    addChild(send, 1);
    _sendButtons[channel] = send;
  }
}

void ChatRoomLayer::setTheFrom(const Value& origin) {
  _from = origin;
}

// --- sliding ---

void ChatRoomLayer::slide(float dx, double seconds, std::function<void()> done) {
  // Marks the panel as moving, and showPanel refuses any request until the flag returns. The flag
  // is set again before done runs, so done finds the slide finished.
  __actionComplete = false;
  // A maker and not a single action, since the button and the panel each need their own. Equal
  // distance, time and easing keep the two side by side on the way.
  auto move = [&] { return engine::EaseIn(engine::MoveBy::create(seconds, {dx, 0}), kEaseRate); };
  if (auto button = _chatButton.lock()) button->runAction(move());
  runAction(engine::Sequence::create({move(), engine::CallFunc::create([this, done] {
                                        __actionComplete = true;
                                        if (done) done();
                                      })}));
}

void ChatRoomLayer::showPanel(std::string_view how) {
  auto button = _chatButton.lock();
  // Without its button, or during a slide, the request is dropped and not queued. Tapping a link
  // while the panel is still sliding in therefore acts on the link but leaves the panel open.
  if (!button || !__actionComplete) return;
  if (how == "enter") {
    state().isAtShowing = true;
    slide(kSlideDistance, kEnterSeconds, nullptr);
  } else if (how == "exit") {
    if (_colourLayer) _colourLayer->removeFromParent();
    button->setLocalZOrder(button->getLocalZOrder() - 1);
    // Cleared as the slide out begins, so getDisplayStatu already answers false while the panel
    // can still be seen.
    state().isAtShowing = false;
    slide(-kSlideDistance, kExitSeconds, [this] {
      // Removing the panel from its parent may release the last reference while this callback,
      // owned by the panel's own action, is still running. The local reference holds it until the
      // end.
      auto keep = shared_from_this();
      if (_modalLayer) _modalLayer->removeFromParent();
      removeFromParent();
    });
  }
}

// --- entering and leaving ---

void ChatRoomLayer::onEnter() {
  ChatPanel::onEnter();
  // Opening the panel clears the overall flag alone. The flags per channel stay until their tab is
  // selected, so the dots still show where the unread lines are.
  ChatDatas::getInstance().hasNewMsgs = false;
  // Both listeners capture this as a plain pointer. Naming the panel as owner lets onExit take
  // them away together, before the panel can be destroyed.
  vx::addEventListener({.name = EVENT_NAME_REFRESH_CHATLIST,
                        .callback = [this](engine::EventCustom& e) { onNewLine(e.data()); },
                        .owner = this});
  vx::addEventListener({.name = CUSTOM_EVENT::SHOW_CHATROOM_CHANNEL_REDDOT,
                        .callback = [this](engine::EventCustom& e) { onChannelDot(e.data()); },
                        .owner = this});
  resumeCooldowns();
}

void ChatRoomLayer::onExit() {
  vx::removeEventListenersOfOwner(this);
  _from = Value();
  const double now = state().clock();
  // The tick belongs to this node and ends with it, so the time of leaving is noted in the rooms
  // for the next panel to work out what has passed.
  for (auto& [channel, room] : state().rooms) room.exitTime = now;
  ChatPanel::onExit();
}

// --- cooldowns ---

void ChatRoomLayer::resumeCooldowns() {
  const double now = state().clock();
  bool running = false;
  for (auto& [channel, room] : state().rooms) {
    if (room.exitTime) {
      // Whole seconds since the panel closed; a clock that went back counts as no time.
      const double past = std::max(0.0, std::floor(now - *room.exitTime));
      // With CD at 10, closing for 3.7 seconds counts as 3 and leaves 7; closing for 12 seconds
      // frees the room at once.
      if (past >= room.CD) {
        room.CD = 0;
        room.scheduling = false;
      } else {
        room.CD -= static_cast<int>(past);
      }
      // The stamp is used up here, otherwise entering again would take the same absence off twice.
      room.exitTime.reset();
    }
    if (room.CD > 0 || room.scheduling) {
      running = true;
      showCooldown(channel);
    }
  }
  // One timer serves the rooms together, so it starts once after the loop, and not at all when no
  // room is waiting.
  if (running) startTick();
}

void ChatRoomLayer::startTick() {
  // Makes repeated calls harmless: a send while another channel is counting down joins the running
  // timer instead of counting twice as fast.
  if (isScheduled(kTickTag)) return;
  schedule([this](float) { tick(); }, {.interval = kTickSeconds, .tag = kTickTag});
}

// Takes one off each waiting room. A room is freed on the tick after its CD reaches 0, not on the
// one that gets it there: from 2, the first tick shows CD:1, the second CD:0 with sending still
// blocked, and the third clears the label and brings the caption back.
void ChatRoomLayer::tick() {
  bool allFree = true;
  for (auto& [channel, room] : state().rooms) {
    auto& button = _sendButtons[channel];
    auto* cd = button ? dynamic_cast<engine::Label*>(button->getChildByName(kCooldownName))
                      : nullptr;
    auto* text = button ? button->getChildByName(kSendTextName) : nullptr;
    if (room.CD > 0) {
      allFree = false;
      room.CD -= 1;
      room.scheduling = true;
      showCooldown(channel);
    } else {
      room.scheduling = false;
      room.exitTime.reset();
      if (cd) cd->setString("");
      if (text) text->setVisible(true);
    }
  }
  // Reached with allFree true only when no room had anything left to count in this tick, so the
  // last countdown has been wiped before the timer stops.
  if (allFree) unschedule(kTickTag);
}

// Only draws: it writes the room's present CD on that channel's button and hides the caption. The
// button may belong to a hidden tab, which then shows the right number when selected.
void ChatRoomLayer::showCooldown(int channel) {
  auto it = _sendButtons.find(channel);
  if (it == _sendButtons.end()) return;
  auto* cd = dynamic_cast<engine::Label*>(it->second->getChildByName(kCooldownName));
  if (cd) cd->setString("CD:" + std::to_string(state().rooms[channel].CD));
  if (auto* text = it->second->getChildByName(kSendTextName)) text->setVisible(false);
}

// --- tabs ---

void ChatRoomLayer::refreshDot(int channel) {
  auto it = _dots.find(channel);
  if (it == _dots.end()) return;
  auto& flags = ChatDatas::getInstance().hasNewMsg;
  // Looked up with find, because the map's index operator would add a flag for a channel that
  // never had one.
  auto flag = flags.find(channel);
  it->second->setVisible(channel != state().currentChannel && flag != flags.end() && flag->second);
}

// The old tab is switched off before the new one is switched on, and the order matters: tapping
// the current tab makes both the same, and the reverse order would leave it unselected with its
// send button hidden. The channel has to change before reloadList, which reads it.
void ChatRoomLayer::selectChannel(int channel) {
  if (!_tabs.count(channel)) return;
  const int previous = state().currentChannel;
  _tabs[previous]->setSelected(false);
  _sendButtons[previous]->setVisible(false);
  _tabs[channel]->setSelected(true);
  state().currentChannel = channel;
  _sendButtons[channel]->setVisible(true);
  _dots[channel]->setVisible(false);
  ChatDatas::getInstance().hasNewMsg[channel] = false;
  reloadList();
}

void ChatRoomLayer::onChannelDot(const Value& data) {
  auto number = json::toInteger<int>(data);
  if (!number) return;
  int channel = *number;
  // Fight reports have no tab of their own and are listed in the general channel, so their dot
  // goes there. A world line, though also listed there, lights the world tab alone.
  if (channel == Type::TYPE_FIGHTREPORT) channel = Type::TYPE_ANNOUNCEMENT;
  auto it = _dots.find(channel);
  // The open channel gets no dot, since onNewLine is already showing its lines.
  if (it != _dots.end() && channel != state().currentChannel) it->second->setVisible(true);
}

// --- the list ---

void ChatRoomLayer::makeList() {
  // The list takes what the two 72 high bars leave: a panel 640 high gives it 496, starting just
  // above the input bar.
  const float height = getContentSize().height - kTabRowHeight - kInputBarHeight;
  _list = engine::ListView::create({kWidth - 10, height});
  _list->setName(std::string(kListName));
  _list->setBounceable(true);
  _list->setPosition(5, kInputBarHeight);
  _list->setScrollCallback([this](engine::ScrollView&) {
    // Scrolling back to the newest line by hand makes the hint needless, so it fades then.
    if (_tip && !isScrolledAway()) removeTip();
  });
  addChild(_list, 1);
  reloadList();
}

void ChatRoomLayer::reloadList() {
  if (!_list) return;
  removeTip();
  // Stops a fill still running for the earlier channel, which would otherwise go on adding that
  // channel's older lines to the new list.
  unschedule(kFillTag);
  _list->removeAllItems();
  Value lines = ChatDatas::getInstance().getMsgsByType(state().currentChannel);
  const std::size_t count = std::min(kMaxCells, lines.size());
  // The first cells are built at once so that the list has content straight away. The rest follow
  // one at a time through fillStep, which spreads the cost of building labels and sprites; a short
  // channel needs no fill at all.
  const std::size_t first = std::min(kFirstCells, count);
  for (std::size_t i = 0; i < first; ++i) _list->pushBackItem(makeCell(lines[i]));
  _list->jumpToTop();
  if (first < count) fillStep(lines, first, count);
}

// Adds one cell and schedules the next under the same tag, so a single unschedule ends the whole
// chain. The step carries its own copy of the lines: a line arriving meanwhile goes in at the top
// through onNewLine and does not shift the index here.
void ChatRoomLayer::fillStep(const Value& lines, std::size_t next, std::size_t count) {
  scheduleOnce(
      [this, lines, next, count](float) {
        _list->pushBackItem(makeCell(lines[next]));
        if (next + 1 < count) fillStep(lines, next + 1, count);
      },
      kFillStep, kFillTag);
}

bool ChatRoomLayer::isScrolledAway() const {
  if (!_list) return false;
  // The newest line is at the top, where the offset equals its minimum. With a view of 496 and
  // content of 796 the minimum is -300, so an offset of -120 is 180 away and counts as scrolled.
  // Half a unit is allowed for rounding, and content that fits the view never counts, even while
  // it bounces.
  return _list->getContentOffset().y - _list->minContainerOffset().y > 0.5f &&
         _list->getContainerSize().height > _list->getViewSize().height;
}

void ChatRoomLayer::onNewLine(const Value& message) {
  if (!_list || !message.is_object()) return;
  const int type = channelOf(message);
  const int current = state().currentChannel;
  // The general tab also takes world lines and fight reports, matching what ChatDatas stores under
  // it, so a live line and a reload give the same list.
  const bool shown = type == current || (current == Type::TYPE_ANNOUNCEMENT &&
                                         (type == Type::TYPE_WORLD_CHAT ||
                                          type == Type::TYPE_FIGHTREPORT));
  if (!shown) return;
  // Has to be read before the insertion, which makes the content taller and so changes the minimum
  // the test compares with.
  const bool scrolled = isScrolledAway();
  // Measured from the list's bottom, the lines below the new one keep their places; at the top
  // the list shows the new line.
  _list->insertItemAtTop(makeCell(message));
  if (scrolled) {
    showTip();
  } else {
    _list->jumpToTop();
  }
  // One line came in at the top, so dropping one at the bottom is enough to hold the list at
  // kMaxCells.
  if (_list->getItems().size() > kMaxCells) _list->removeLastItem();
}

void ChatRoomLayer::showTip() {
  // Further lines arriving while the reader is scrolled away share the hint already shown.
  if (_tip) return;
  auto text = engine::Label::createWithSystemFont(LANGUAGE_TIPS_WORDS14, "", 20);
  const engine::Size size{text->getContentSize().width + 20, 40};
  _tip = vx::getScaleNode(image("newmsg_tip.png"), size);
  _tip->setName(std::string(kTipName));
  // Lets the fade in removeTip reach the text as well as the background.
  _tip->setCascadeOpacityEnabled(true);
  _tip->setAnchorPoint({1, 1});
  const auto listBox = _list->getBoundingBox();
  _tip->setPosition(listBox.origin.x + listBox.size.width - 15,
                    listBox.origin.y + listBox.size.height);
  text->setAnchorPoint({0.5f, 0.5f});
  text->setPosition(size.width / 2, size.height / 2);
  _tip->addChild(text);
  addChild(_tip, 2);
}

void ChatRoomLayer::removeTip() {
  if (!_tip) return;
  // Moving the pointer out empties _tip at once, so showTip can put up a new hint while this one
  // is still fading. Clearing the name keeps a search by kTipName from finding the fading one.
  auto tip = std::move(_tip);
  tip->setName("");
  tip->runAction(engine::Sequence::create(
      {engine::FadeOut::create(kTipFadeSeconds), engine::RemoveSelf::create()}));
}

// --- cells ---

float ChatRoomLayer::cellHeight(const Value& message) {
  const float text = textLabel(shownText(message))->getContentSize().height;
  // A text 18 high gives 78, while one 8 high would give 68 and is raised to 70. The link's height
  // comes on top, so the link gets a strip of its own at the bottom.
  return std::max(text + kCellExtra, kMinCellHeight) + linkHeight(message);
}

// Builds one line's cell. Heights are measured down from the cell's top, except for the link,
// which stands 4 above the bottom in the strip cellHeight added. The player's own lines are
// mirrored: x turns a distance from the near edge into one from the right.
std::shared_ptr<engine::Node> ChatRoomLayer::makeCell(const Value& message) {
  auto cell = engine::Node::create();
  const float height = cellHeight(message);
  cell->setContentSize({kCellWidth, height});
  const int type = channelOf(message);
  const bool system = isSystemLine(type);
  const bool own = !system && isOwnLine(message);
  // A mirrored line runs from the right edge.
  auto x = [own](float fromNear) { return own ? kCellWidth - fromNear : fromNear; };
  // Anchoring own lines at their right edge lets a longer name or text grow to the left, away from
  // the avatar.
  const float nearAnchor = own ? 1.f : 0.f;

  std::shared_ptr<engine::Node> head;
  std::string title;
  if (system) {
    head = vx::createSprite(image("system_icon.png"));
    head->setAnchorPoint({0.5f, 0.5f});
    title = std::string(LANGUAGE_KEY_SYSTEMTIPS) + ":";
  } else {
    head = makeAvatar(message, own);
    title = json::getString(message, "name");
  }
  head->setPosition(x(kAvatarX), height - 45);
  cell->addChild(head, 1);

  auto name = engine::Label::createWithSystemFont(title, "", 18);
  name->setAnchorPoint({nearAnchor, 1});
  name->setPosition(x(kTextX), height - 8);
  cell->addChild(name, 1);
  // The second badge value is the leader rank. The size is tested before it is read, and a rank of
  // 0 or one that is not a number shows no icon.
  if (!system && json::member(message, "badge").is_array() && message["badge"].size() > 1 &&
      json::toNumber(message["badge"][1]).value_or(0) > 0) {
    auto badge = vx::createSprite(image("title_icon.png"));
    badge->setAnchorPoint({nearAnchor, 1});
    badge->setPosition(x(kTextX + name->getContentSize().width + 8), height - 8);
    cell->addChild(badge, 1);
  }

  auto text = textLabel(shownText(message));
  text->setAnchorPoint({nearAnchor, 1});
  text->setPosition(x(kTextX + 10), height - 38);
  text->setHorizontalAlignment(own ? engine::TextHAlignment::RIGHT : engine::TextHAlignment::LEFT);
  const engine::Size textSize = text->getContentSize();

  // The bubble is 20 wider and 12 higher than the text. With its top at 32 below the cell's and
  // the text's at 38, the text has a margin of 10 at the sides and 6 above and below.
  auto bubble = vx::getScaleNode(image(system ? "bubble_2.png" : "bubble_1.png"),
                                 {kTextWidth + 20, textSize.height + 12});
  bubble->setAnchorPoint({0, 1});
  bubble->setPosition(x(kTextX), height - 32);
  // The flip turns about the left anchor, so the bubble reaches left from its position and covers
  // the mirrored text without another offset.
  if (own) bubble->setScaleX(-1);  // flipped towards the avatar on the right
  cell->addChild(bubble);
  cell->addChild(text, 1);

  // Decided by the line's own type and not by the open tab, so world lines listed in the general
  // channel keep their links.
  if (type == Type::TYPE_WORLD_CHAT || type == Type::TYPE_FIGHTREPORT) {
    if (auto link = makeLink(message)) {
      link->setAnchorPoint({nearAnchor, 0});
      link->setPosition(x(kTextX + 10), 4);
      cell->addChild(link, 1);
    }
  }

  auto time = engine::Label::createWithSystemFont(
      FriendPublic::getTimeStr(json::member(message, "msgTime")), "", 14);
  time->setName(std::string(kTimeName));
  time->setVisible(false);
  cell->addChild(time);
  return cell;
}

std::shared_ptr<engine::Node> ChatRoomLayer::makeLink(const Value& message) {
  if (!hasInvitation(message) && !hasReport(message)) return nullptr;
  // The text is measured first to make the touch area 30 wider and 10 higher than the link itself.
  const auto plain =
      engine::Label::createWithSystemFont(linkText(message), "", kTextSize)->getContentSize();
  auto link = vx::createLabel(
      {.text = linkText(message),
       .fontSize = kTextSize,
       .color = kLinkColour,
       .needSwallow = true,
       .endCallback = [this, message](engine::Touch&) { onLinkTap(message); },
       .touchSize = {plain.width + kLinkTouchExtra.width, plain.height + kLinkTouchExtra.height}});
  link->enableUnderline();
  link->setName(std::string(kLinkName));
  return link;
}

void ChatRoomLayer::onLinkTap(const Value& message) {
  // While this condition holds, the tap ends in a toast and the panel stays open; otherwise the
  // link is followed and the panel slides out.
  if (IS_MULTICOPYPREPARELAYER_EXIT) {
    VXTOAST(LANGUAGE_MULTICOPY_TIPS15);
    return;
  }
  if (hasInvitation(message)) {
    vx::acceptMultiCopyInvite(Value{{"teamID", json::member(message, "multiTeamID")},
                                    {"configID", json::member(message, "multiConfigID")}});
  } else {
    ClientHttp::httpReplayBatlle(nullptr, json::member(message, "reportLogID"));
  }
  showPanel("exit");
}

std::shared_ptr<engine::Node> ChatRoomLayer::makeAvatar(const Value& message, bool own) {
  auto face = vx::createSprite(vx::resource.getHeroAvatorImgById(json::getInt(message, "iconID")));
  face->setScale(kAvatarScale);
  face->setAnchorPoint({0.5f, 0.5f});
  auto holder = engine::Node::create();
  // The picture's 96 scaled by 0.75 gives a square of 72, which is also the area that takes the
  // tap.
  const engine::Size size{96 * kAvatarScale, 96 * kAvatarScale};
  holder->setContentSize(size);
  face->setPosition(size.width / 2, size.height / 2);
  holder->addChild(face);
  auto frame = vx::createSprite("res/common/avatar_frame.png");
  frame->setScale(kAvatarScale);
  frame->setAnchorPoint({0.5f, 0.5f});
  frame->setPosition(size.width / 2, size.height / 2);
  holder->addChild(frame, -1);
  auto level = engine::Label::createWithSystemFont(
      std::to_string(json::getInt(message, "level")), "", 14);
  level->setAnchorPoint({0, 0});
  level->setPosition(2, 2);
  holder->addChild(level, 2);
  // Stays 0, and so picks the emblem numbered 0, when the badge is missing, empty or not a number.
  std::int64_t camp = 0;
  if (json::member(message, "badge").is_array() && !message["badge"].empty()) {
    camp = json::toInteger<std::int64_t>(message["badge"][0]).value_or(0);
  }
  auto emblem = vx::createSprite(campEmblem(camp));
  emblem->setScale(0.5f);
  emblem->setAnchorPoint({1, 0});
  emblem->setPosition(size.width, 0);
  holder->addChild(emblem, 2);

  Value sender = json::member(message, "senderID");
  auto button = vx::createButton(
      {.normalNode = holder,
       .needSwallow = true,
       .endCallback = [this, sender, own](engine::Touch&) { onAvatarTap(sender, own); }});
  button->setName(std::string(kAvatarName));
  // One's own avatar cannot be tapped.
  if (own) button->setClickable(false);
  return button;
}

void ChatRoomLayer::onAvatarTap(const Value& senderId, bool own) {
  if (own || _from == Functions::MultiplyCopy) return;
  if (IS_MULTICOPYPREPARELAYER_EXIT) {
    VXTOAST(LANGUAGE_MULTICOPY_TIPS16);
    return;
  }
  // The friend data may arrive after the panel has closed, so open holds a shared reference that
  // keeps the panel valid until it has run. The parent's order is read now for the same reason, as
  // the panel may have no parent by then.
  auto self = std::static_pointer_cast<engine::Node>(shared_from_this());
  const int parentZ = getParent() ? getParent()->getLocalZOrder() : 0;
  auto open = [senderId, self, parentZ] {
    FriendPublic::getInstance().showFirendInfo(senderId, self, parentZ);
  };
  // With the data at hand the window opens at once; otherwise the same function runs as the
  // request's callback.
  if (FriendPublic::getInstance().getFriendData()) {
    open();
  } else {
    FriendPublic::httpGetFriendData(self, open);
  }
}

// --- sending ---

void ChatRoomLayer::sendMessage() {
  // The checks run in order: cooldown, empty text, socket. Nothing changes until they have passed,
  // so a refused send keeps the typed text. The sent line is not added to the list here; it
  // appears when it comes in as a live line.
  auto& rooms = state().rooms;
  const int current = state().currentChannel;
  if (rooms[current].scheduling) {
    VXTOAST(LANGUAGE_TOASTE_CANNOTSEND);
    return;
  }
  std::string text = _input->getText();
  // The general channel takes no lines from players, so text typed there goes out as world chat.
  const int channel = current == Type::TYPE_ANNOUNCEMENT ? Type::TYPE_WORLD_CHAT : current;
  if (text.empty()) {
    VXTOAST(LANGUAGE_TIPS_WORDS12);
    return;
  }
  // Without a logged-in socket the line would not leave: the player keeps it, and the cooldown,
  // to send again once the session is back.
  if (!MsgCenter::record().isSocketSafe()) {
    VXTOAST(LANGUAGE_TIPS_WEBERROR);
    return;
  }
  _input->setText("");
  if (auto* writer = SocketSend::getInstance()) writer->sendChat(channel, text);

  std::vector<int> blocked;
  if (channel == Type::TYPE_WORLD_CHAT) {
    // General and world send to the same channel, so both are blocked; otherwise switching between
    // the two tabs would get round the cooldown.
    blocked = {Type::TYPE_WORLD_CHAT, Type::TYPE_ANNOUNCEMENT};
  } else {
    blocked = {channel};
  }
  const int seconds = channel == Type::TYPE_WORLD_CHAT ? ChatCDTime::world
                      : channel == Type::TYPE_CAMP_CHAT ? ChatCDTime::camp
                                                        : ChatCDTime::bp;
  for (int c : blocked) {
    rooms[c].CD = seconds;
    // Set here and not left to the first tick, so that a second tap before that tick is already
    // refused.
    rooms[c].scheduling = true;
    showCooldown(c);
  }
  startTick();
}
