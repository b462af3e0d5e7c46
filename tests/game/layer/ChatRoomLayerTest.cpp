// The chat panel opened from the main city against the loopback socket server: what it lists
// and when, the live lines, the links and avatars, and the per-channel send cooldowns.
#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/GlobalValues.h"
#include "src/language/LanguageZh.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/layer/chatroom/ChatRoomLayer.h"
#include "src/layer/friend_layer/FriendInfoPop.h"
#include "src/framework/ModuleLoader.h"
#include "src/macro/Macro.h"
#include "src/macro/Openers.h"
#include "src/macro/ScreenModule.h"
#include "src/macro/Toast.h"
#include "src/manager/ChatToggle.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/HttpSession.h"
#include "tests/game/network/socket/SocketTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TouchDriver.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
using Type = ChatDatas::__chatType;
namespace json = engine::json;

// Differs from 42, the default sender in chatFrame and record, so a test line counts as somebody
// else's unless the test passes this id.
constexpr std::int64_t kMyId = 7;

// A chat line as message 5003 carries it.
Bytes chatFrame(int type, std::string_view text, std::int64_t sender = 42, int multiConfigID = 0) {
  // The order of the calls is the order of the fields in the message, so moving one shifts what
  // the reader takes for every later field. A positive multiConfigID turns the line into a team
  // invitation: passing 3 writes team 55 and then 3, while the default 0 writes 0 for both and
  // gives an ordinary line.
  return makeFrame(5003, body()
                             .c(type)
                             .i(sender)
                             .i(0)
                             .str("阿明")
                             .i(3)
                             .i(0)
                             .str("")
                             .str(text)
                             .c(30)
                             .c(2)
                             .str("")
                             .c(1)
                             .c(0)
                             .str("1700000600")
                             .c(1)
                             .i(0)
                             .i(multiConfigID > 0 ? 55 : 0)
                             .s(multiConfigID)
                             .c(0));
}

// A ChatLineRecord for the store.
Value record(int type, std::string text, std::int64_t sender = 42) {
  // Sets no invitation or report keys, so the line has no link. Tests that want one add
  // multiConfigID with multiTeamID, or reportLogID, to the returned value.
  return Value{{"chatType", type}, {"chatMsg", std::move(text)}, {"senderID", sender},
               {"senderName", "阿明"}, {"senderLevel", 30}, {"senderCampID", 2}};
}

// Gives each test a city with a chat button and drives the panel as a player would, by taps and
// elapsed time. Lines come in as frames pushed by the server or directly through ChatDatas, and
// results are read back from the nodes on screen, found by name. Sent lines are checked as the
// bytes the loopback server received.
class ChatRoomTest : public SocketTest {
 protected:
  // The base class is set up first and torn down last, so what this fixture adds lives within the
  // base's lifetime.
  void SetUp() override {
    SocketTest::SetUp();
    ChatRoomLayer::install();
    // The panel reads the time from the member clock, which stands still unless a test changes it.
    // The lambda holds a pointer to this fixture, so it is set anew for each test.
    ChatRoomLayer::setClock([this] { return clock; });
    gameUser().setUserId(kMyId);
    LayerManager::pushModule(nullptr, true);
    city = LayerManager::getBaseLayer();
    // The chat button of the city's menu.
    auto button = vx::createButton({.normalFile = "res/chatroom/chatroom_icon2.png"});
    button->setAnchorPoint({0, 0.5f});  // the panel docks on its left edge
    button->setPosition(10, 320);
    // Plain pointers, copied into the callback because the tap comes long after SetUp has
    // returned. Storing the button's own smart pointer inside the button would make it keep itself
    // alive.
    engine::Node* host = city;
    engine::Node* self = button.get();
    button->setTouchEndedCallback([host, self](engine::Touch&) { vx::showChatroom(host, self); });
    city->addChild(button, 5);
    // Stays valid after the local smart pointer is gone, because the city now holds the button as
    // a child.
    chatButton = button.get();
  }
  void TearDown() override {
    // A global that some tests switch on. Resetting it here covers a test that leaves early
    // through a failed ASSERT.
    IS_MULTICOPYPREPARELAYER_EXIT = false;
    ChatPanel::setFactory(nullptr);
    SocketTest::TearDown();
  }

  // Taps the chat button and waits until the panel has slid in and made its list.
  ChatRoomLayer* open() {
    // The same button opens and closes, so this must be called while the panel is closed. The wait
    // passes kListDelay, the moment the list is made, by a small margin; before that, list() is
    // null.
    tap(*chatButton);
    stepSeconds(ChatRoomLayer::kListDelay + 0.05);
    return panel();
  }
  // A failed ASSERT returns from this helper but not from the calling test, which goes on with its
  // next line.
  void close() {
    tap(*chatButton);
    stepSeconds(ChatRoomLayer::kExitSeconds + 0.05);
    ASSERT_EQ(panel(), nullptr);
  }
  ChatRoomLayer* panel() {
    // Looked up anew on each call, because closing removes the panel and a stored pointer would
    // dangle. The cast turns a missing child into null as well.
    return dynamic_cast<ChatRoomLayer*>(city->getChildByName(vx::kChatRoomName));
  }
  // Null has two causes: no panel is open, or the panel is still sliding in and has not made its
  // list yet.
  engine::ListView* list() { return panel() ? panel()->getList() : nullptr; }
  engine::Node* part(std::string_view name, int channel) {
    // Nodes that exist once per channel carry the channel number at the end of their name. With
    // kSendName and 20 this finds the send button of the general tab.
    return vxtest::findByName(panel(), std::string(name) + std::to_string(channel));
  }
  std::string cooldownText(int channel) {
    auto* cd = dynamic_cast<engine::Label*>(
        vxtest::findByName(part(ChatRoomLayer::kSendName, channel), ChatRoomLayer::kCooldownName));
    // "?" means that there is no countdown label, while "" means that the label is there and
    // blank. The two are kept apart so that a missing node cannot pass for a finished cooldown.
    return cd ? cd->getString() : "?";
  }
  void send(std::string_view text) {
    // Fills the input directly and then taps the button of the channel selected at that moment.
    // The panel has to be open, and after selectChannel the line goes out by the new tab's button.
    panel()->getInput()->setText(text);
    tap(*part(ChatRoomLayer::kSendName, ChatRoomLayer::currentChannel()));
  }
  // The text shown by item `i` of the list, "" when none.
  std::string itemText(std::size_t i) {
    auto* item = list()->getItem(i);
    if (!item) return "";
    for (const auto& child : item->getChildren()) {
      auto* label = dynamic_cast<engine::Label*>(child.get());
      // A cell also holds other labels, such as the link, so the message is recognised by its wrap
      // width. The comparison is exact and works as long as the cell uses this same constant for
      // that label and no other.
      if (label && label->getDimensions().width == ChatRoomLayer::kTextWidth) {
        return label->getString();
      }
    }
    return "";
  }
  bool toastShows(std::string_view text) {
    // Several toasts can be on screen together under one name, so each is searched and not just
    // the first.
    for (auto* toast : findAllByName(&scene(), vx::kToastName)) {
      if (vxtest::findByText(toast, text)) return true;
    }
    return false;
  }
  void storeHistory(int type, int count) {
    for (int i = 0; i < count; ++i) {
      ChatDatas::getInstance().insertMsg(type, true, record(type, "line " + std::to_string(i)));
    }
  }

  // Separate from stepSeconds: that advances frames and running countdowns, whereas this value
  // stands for the time that passes while no panel is open.
  double clock = 1000;
  engine::Node* city = nullptr;
  engine::Node* chatButton = nullptr;
};

TEST_F(ChatRoomTest, OpensFromTheCityShowsPushedLinesAndSendsOnTheWorldChannelWithItsCooldown) {
  loginSession();
  // Taken before the tap, since the button slides along with the panel and every later position is
  // measured from here.
  const float buttonX = chatButton->getPositionX();
  tap(*chatButton);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->getPositionX(), buttonX + 5);
  EXPECT_FALSE(panel()->isSlideDone());
  stepSeconds(ChatRoomLayer::kListDelay + 0.05);
  EXPECT_TRUE(panel()->isSlideDone());
  EXPECT_NEAR(panel()->getPositionX(), buttonX + 5 + ChatRoomLayer::kSlideDistance, 0.01);
  EXPECT_NEAR(chatButton->getPositionX(), buttonX + ChatRoomLayer::kSlideDistance, 0.01);
  EXPECT_TRUE(ChatRoomLayer::getDisplayStatu());
  ASSERT_NE(list(), nullptr);
  EXPECT_TRUE(list()->getItems().empty());
  // The panel takes its own taps; only the dimmed area beside it closes it.
  tapAt(panel()->convertToWorldSpace({300, 300}));
  // Waits as long as a slide-out would take. Checking at once would find the panel even if the tap
  // had started to close it.
  stepSeconds(ChatRoomLayer::kExitSeconds + 0.05);
  ASSERT_NE(panel(), nullptr);

  push(chatFrame(Type::TYPE_WORLD_CHAT, "大家好"));
  ASSERT_EQ(list()->getItems().size(), 1u);
  EXPECT_EQ(itemText(0), "大家好");

  send("你好");
  ASSERT_TRUE(pump([&] { return server.received().size() >= 18; }));
  auto frames = takeReceived();
  ASSERT_EQ(frames.size(), 1u);
  // Length 20, type 1002, channel 16, 0, then the text's byte count and bytes.
  Bytes expected = {0, 20, 0x03, 0xEA, 0, 0, 0, 16, 0, 0, 0, 0, 0, 6};
  // The two characters take six bytes in UTF-8, which with the 14 before them gives the 20
  // announced at the front. The cast keeps bytes above 127 from turning negative where char is
  // signed.
  for (char c : std::string("你好")) expected.push_back(static_cast<std::uint8_t>(c));
  // The open tab is the general one, 20, yet the frame names channel 16: lines typed there go to
  // the world channel.
  EXPECT_EQ(frames[0], expected);
  EXPECT_EQ(panel()->getInput()->getText(), "");
  // The countdown starts at its full value as soon as the line is sent, and the caption of the
  // button is hidden while it shows.
  EXPECT_EQ(cooldownText(Type::TYPE_ANNOUNCEMENT), "CD:15");
  EXPECT_FALSE(vxtest::findByName(part(ChatRoomLayer::kSendName, 20), ChatRoomLayer::kSendTextName)
                   ->isVisible());

  // A second line within the cooldown is refused and keeps its text.
  send("再来");
  EXPECT_TRUE(toastShows(LANGUAGE_TOASTE_CANNOTSEND));
  EXPECT_EQ(panel()->getInput()->getText(), "再来");
  // Gives a line that was sent by mistake the time to reach the server, so that the empty record
  // below proves something.
  settle();
  EXPECT_TRUE(server.received().empty());

  tapAt({1000, 300});  // the dimmed area
  stepSeconds(ChatRoomLayer::kExitSeconds + 0.05);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_FALSE(ChatRoomLayer::getDisplayStatu());
  EXPECT_NEAR(chatButton->getPositionX(), buttonX, 0.01);
}

TEST_F(ChatRoomTest, EachChannelCoolsDownForItsOwnTimeAndTheGeneralTabSharesTheWorldOne) {
  loginSession();
  open();
  send("世界");
  // One set of states for the class, not for a tab, so this reference shows all channels whichever
  // tab is selected.
  auto& rooms = ChatRoomLayer::rooms();
  EXPECT_TRUE(rooms[16].scheduling);
  EXPECT_TRUE(rooms[20].scheduling);
  EXPECT_FALSE(rooms[32].scheduling);
  EXPECT_FALSE(rooms[8].scheduling);

  // Each channel can send while others are cooling down: the world line above does not hold back
  // this one.
  panel()->selectChannel(Type::TYPE_CAMP_CHAT);
  send("阵营");
  EXPECT_EQ(rooms[32].CD, ChatRoomLayer::ChatCDTime::camp);
  panel()->selectChannel(Type::TYPE_GUILD_CHAT);
  send("帮会");
  EXPECT_EQ(rooms[8].CD, ChatRoomLayer::ChatCDTime::bp);

  // {seconds after sending, world blocked, camp blocked, world label}
  struct Step {
    double at;
    bool world, camp;
    const char* label;
  } steps[] = {{1, true, true, "CD:14"},  {3, true, true, "CD:12"},  {4, true, false, "CD:11"},
               {15, true, false, "CD:0"}, {16, false, false, ""}};
  double now = 0;
  for (const auto& s : steps) {
    // The table gives times since sending, so only the difference to the previous row is stepped:
    // 1, 2, 1, 11 and 1 seconds.
    stepSeconds(s.at - now);
    now = s.at;
    SCOPED_TRACE(s.at);
    EXPECT_EQ(rooms[16].scheduling, s.world);
    EXPECT_EQ(rooms[20].scheduling, s.world);
    EXPECT_EQ(rooms[32].scheduling, s.camp);
    EXPECT_EQ(rooms[8].scheduling, s.camp);
    EXPECT_EQ(cooldownText(16), s.label);
  }
}

TEST_F(ChatRoomTest, ACooldownOutlivesThePanelAndIsWorkedOffByTheClockButNeverLengthened) {
  loginSession();
  // Each case starts with 10 seconds left. Four seconds away leave 6, and so do 4.9, because whole
  // seconds are taken off. Ten and 25 both end at 0, not below. A clock set back by 100 leaves the
  // 10 as they were.
  struct Case {
    double away;  // clock change between closing and reopening
    int left;     // seconds left on reopening
    const char* firstTick;
  } cases[] = {{4, 6, "CD:5"}, {4.9, 6, "CD:5"}, {10, 0, ""}, {25, 0, ""}, {-100, 10, "CD:9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    // Clears the cooldown left by the previous case, without which the send below would be
    // refused. The clock is then handed over again.
    ChatRoomLayer::resetClassState();
    ChatRoomLayer::setClock([this] { return clock; });
    open();
    send("世界");
    stepSeconds(5);
    // Five of the 15 seconds have run, which fixes the 10 that the table starts from.
    ASSERT_EQ(ChatRoomLayer::rooms()[20].CD, 10);
    close();
    // Changed while the panel is closed, so the difference counts as time away.
    clock += c.away;
    open();
    EXPECT_EQ(ChatRoomLayer::rooms()[20].CD, c.left);
    EXPECT_EQ(ChatRoomLayer::rooms()[16].CD, c.left);
    EXPECT_EQ(ChatRoomLayer::rooms()[20].scheduling, c.left > 0);
    stepSeconds(1);
    EXPECT_EQ(cooldownText(20), c.firstTick);
    close();
  }
}

TEST_F(ChatRoomTest, EmptyInputIsRefusedWithoutACooldown) {
  loginSession();
  open();
  send("");
  // The refusal comes before the cooldown starts, so the player can type a line and send it at
  // once.
  EXPECT_TRUE(toastShows(LANGUAGE_TIPS_WORDS12));
  EXPECT_FALSE(ChatRoomLayer::rooms()[20].scheduling);
  settle();
  EXPECT_TRUE(server.received().empty());
}

// A line typed while the socket session is down (never logged in, or closed since) is not sent:
// the player is told, keeps the line and may send it once the session is back.
TEST_F(ChatRoomTest, ALineWithoutTheSocketSessionIsKeptAndCostsNoCooldown) {
  struct Case {
    const char* name;
    bool closedAfterLogin;
  } cases[] = {{"no socket session", false}, {"the session closed", true}};
  // The order matters: the first case needs a client that has not logged in yet, so it has to run
  // before the one that does.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.closedAfterLogin) {
      loginSession();
      server.dropClient();
      // The client learns of the closed connection only when its socket is processed. Sending
      // before that would test a session the client still believes to be open.
      pump([] { return !MsgCenter::record().isSocketSafe(); });
    }
    open();
    send("你好");
    EXPECT_TRUE(toastShows(LANGUAGE_TIPS_WEBERROR));
    // The input is cleared for a line that goes out, so text that is still there shows the player
    // can simply tap again.
    EXPECT_EQ(panel()->getInput()->getText(), "你好");
    EXPECT_FALSE(ChatRoomLayer::rooms()[20].scheduling);
    EXPECT_FALSE(ChatRoomLayer::rooms()[16].scheduling);
    EXPECT_EQ(cooldownText(20), "");
    close();
    server.clearReceived();
  }
}

TEST_F(ChatRoomTest, EightyLinesShowFiftyFiveAtOnceThenOneEveryStepAndANewLineDropsTheLast) {
  storeHistory(Type::TYPE_WORLD_CHAT, 80);
  // Taps directly and does not use open(), because the state just before kListDelay is checked
  // too.
  tap(*chatButton);
  stepSeconds(ChatRoomLayer::kListDelay - 0.05);
  EXPECT_EQ(panel()->getList(), nullptr);  // built while the panel slides in
  stepSeconds(0.1);
  ASSERT_NE(list(), nullptr);
  EXPECT_EQ(list()->getItems().size(), 5u);
  EXPECT_EQ(itemText(0), "line 79");
  stepSeconds(ChatRoomLayer::kFillStep);
  EXPECT_EQ(list()->getItems().size(), 6u);
  // Six lines plus 44 steps make 50, the most the list holds.
  stepSeconds(ChatRoomLayer::kFillStep * 44);
  EXPECT_EQ(list()->getItems().size(), 50u);
  stepSeconds(5);
  EXPECT_EQ(list()->getItems().size(), 50u);
  EXPECT_EQ(itemText(49), "line 30");

  ChatDatas::getInstance().insertMsg(Type::TYPE_WORLD_CHAT, false,
                                     record(Type::TYPE_WORLD_CHAT, "新的"));
  EXPECT_EQ(list()->getItems().size(), 50u);
  EXPECT_EQ(itemText(0), "新的");
  EXPECT_EQ(itemText(49), "line 31");

  // Switching tabs stops the fill and starts the other channel's list.
  panel()->selectChannel(Type::TYPE_WORLD_CHAT);
  EXPECT_EQ(list()->getItems().size(), 5u);
  // The world fill has just started again and would go on for many steps. The camp channel has no
  // lines, so any item found after three seconds would have come from the old fill.
  panel()->selectChannel(Type::TYPE_CAMP_CHAT);
  stepSeconds(3);
  EXPECT_TRUE(list()->getItems().empty());
}

TEST_F(ChatRoomTest, ALineArrivingWhileScrolledShowsTheTipAndKeepsTheVisibleLinesStill) {
  storeHistory(Type::TYPE_WORLD_CHAT, 20);
  open();
  // Five lines come at once and 15 follow by step; the sixteenth step is a margin.
  stepSeconds(ChatRoomLayer::kFillStep * 16);
  ASSERT_EQ(list()->getItems().size(), 20u);

  // At the top a new line shows at once, without the tip.
  ChatDatas::getInstance().insertMsg(16, false, record(16, "顶部"));
  EXPECT_EQ(vxtest::findByName(panel(), ChatRoomLayer::kTipName), nullptr);
  auto* newest = list()->getItem(0);
  const auto view = list()->getBoundingBox();
  // Compares the upper edges of the item and of the list in world coordinates, so it proves that
  // the new line is in view and not merely present in the list.
  EXPECT_NEAR(newest->convertToWorldSpace({0, newest->getContentSize().height}).y,
              list()->convertToWorldSpace({0, view.size.height}).y, 0.5);

  // Scrolled down, the lines being read stay where they are.
  list()->setContentOffset({0, list()->minContainerOffset().y + 300});
  // Follows the item itself, not its index: after the insertion the same line is number 9, and its
  // place on screen must not have moved.
  auto* read = list()->getItem(8);
  const float before = read->convertToWorldSpace({0, 0}).y;
  ChatDatas::getInstance().insertMsg(16, false, record(16, "滚动中"));
  EXPECT_EQ(itemText(0), "滚动中");
  EXPECT_NEAR(read->convertToWorldSpace({0, 0}).y, before, 0.5);
  auto* tip = vxtest::findByName(panel(), ChatRoomLayer::kTipName);
  ASSERT_NE(tip, nullptr);
  EXPECT_NE(vxtest::findByText(tip, LANGUAGE_TIPS_WORDS14), nullptr);
  ChatDatas::getInstance().insertMsg(16, false, record(16, "又一条"));
  // A second line while the tip is up must not put another tip on top of it.
  EXPECT_EQ(findAllByName(panel(), ChatRoomLayer::kTipName).size(), 1u);

  // Back at the top the tip fades away.
  list()->jumpToTop();
  // The tip can no longer be found by name as soon as the list is at the top, while its text may
  // remain on screen until the fade has ended. Hence the second search by text after the wait.
  EXPECT_EQ(vxtest::findByName(panel(), ChatRoomLayer::kTipName), nullptr);
  stepSeconds(ChatRoomLayer::kTipFadeSeconds + 0.05);
  EXPECT_EQ(findByText(LANGUAGE_TIPS_WORDS14), nullptr);
}

TEST_F(ChatRoomTest, TheGeneralTabTakesWorldAndReportLinesLiveAndOtherTabsLightTheirDots) {
  open();
  struct Case {
    int type;
    const char* text;
    bool listed;
  } cases[] = {{16, "世界", true}, {36, "战报", true}, {20, "公告", true}, {32, "阵营", false}};
  for (const auto& c : cases) {
    ChatDatas::getInstance().insertMsg(c.type, false, record(c.type, c.text));
    // Compares two truth values, so the camp line passes by being absent: the top item is then
    // still the announcement before it.
    EXPECT_EQ(itemText(0) == c.text, c.listed) << c.type;
  }
  EXPECT_TRUE(part(ChatRoomLayer::kTabDotName, 32)->isVisible());
  // The world tab is lit although its line was already shown in the general tab; the open tab
  // itself gets no dot.
  EXPECT_TRUE(part(ChatRoomLayer::kTabDotName, 16)->isVisible());
  EXPECT_FALSE(part(ChatRoomLayer::kTabDotName, 20)->isVisible());

  panel()->selectChannel(32);
  EXPECT_FALSE(part(ChatRoomLayer::kTabDotName, 32)->isVisible());
  EXPECT_FALSE(ChatDatas::getInstance().hasNewMsg[32]);
  EXPECT_TRUE(part(ChatRoomLayer::kSendName, 32)->isVisible());
  EXPECT_FALSE(part(ChatRoomLayer::kSendName, 20)->isVisible());
  EXPECT_EQ(itemText(0), "阵营");
  ChatDatas::getInstance().insertMsg(16, false, record(16, "世界2"));
  EXPECT_EQ(itemText(0), "阵营");
  // Report lines have no tab of their own, so the general tab shows the dot for them.
  ChatDatas::getInstance().insertMsg(36, false, record(36, "战报2"));
  EXPECT_TRUE(part(ChatRoomLayer::kTabDotName, 20)->isVisible());  // a report lights general
}

TEST_F(ChatRoomTest, OtherPlayersTextStaysTextAndOnlyAnnouncementsLoseTheirMarkup) {
  open();
  // The type of the line decides: tags are taken out of type 20 alone, and the same tag typed by a
  // player on channel 16 is shown as characters.
  ChatDatas::getInstance().insertMsg(20, false, record(20, "<color=#ff0000>维护</color>通知"));
  EXPECT_EQ(itemText(0), "维护通知");
  ChatDatas::getInstance().insertMsg(16, false, record(16, "<color=#ff0000>红字</color>"));
  EXPECT_EQ(itemText(0), "<color=#ff0000>红字</color>");
}

TEST_F(ChatRoomTest, LinksShowOnWorldAndReportLinesOnlyAndTheTeamRoomRefusesThem) {
  open();
  auto withInvite = [](int type) {
    Value r = record(type, "来组队");
    r["multiConfigID"] = 3;
    r["multiTeamID"] = 55;
    return r;
  };
  Value report = record(36, "战斗结束");
  report["reportLogID"] = 901;
  const Value plain = record(16, "普通");
  // The camp case separates two rules. Its invitation makes the cell taller, since the height
  // follows from the data in the line, but the link itself is not shown on that channel.
  struct Case {
    Value line;
    const char* link;  // null: none shown
    bool taller;
  } cases[] = {{withInvite(16), "(加入队伍)", true},
               {report, "(查看记录)", true},
               {withInvite(32), nullptr, true},
               {plain, nullptr, false}};
  const float plainHeight = ChatRoomLayer::cellHeight(ChatDatas::toChatMessage(plain));
  for (const auto& c : cases) {
    Value message = ChatDatas::toChatMessage(c.line);
    auto cellHeightNow = ChatRoomLayer::cellHeight(message);
    EXPECT_EQ(cellHeightNow > plainHeight, c.taller) << c.line;
    // Selects a tab that lists the line, so that it becomes item 0: camp lines need their own tab,
    // the world and report lines appear in the general one.
    panel()->selectChannel(json::getInt(c.line, "chatType") == 32 ? 32 : 20);
    ChatDatas::getInstance().insertMsg(static_cast<int>(json::getInt(c.line, "chatType")), false,
                                       c.line);
    auto* link = dynamic_cast<engine::Label*>(
        vxtest::findByName(list()->getItem(0), ChatRoomLayer::kLinkName));
    if (!c.link) {
      EXPECT_EQ(link, nullptr) << c.line;
      continue;
    }
    ASSERT_NE(link, nullptr) << c.line;
    EXPECT_EQ(link->getString(), c.link);
    // The height worked out beforehand has to equal that of the finished cell, or the lines in the
    // list would overlap or leave gaps.
    EXPECT_FLOAT_EQ(list()->getItem(0)->getContentSize().height, cellHeightNow);
  }

  // In the team room a link only says why it does nothing.
  panel()->selectChannel(20);
  // Inserted again because the loop ended with the plain line on top, which has no link to tap.
  ChatDatas::getInstance().insertMsg(36, false, report);
  ASSERT_NE(vxtest::findByName(list()->getItem(0), ChatRoomLayer::kLinkName), nullptr);
  IS_MULTICOPYPREPARELAYER_EXIT = true;
  tap(*vxtest::findByName(list()->getItem(0), ChatRoomLayer::kLinkName));
  EXPECT_TRUE(toastShows(LANGUAGE_MULTICOPY_TIPS15));
  stepSeconds(1);
  EXPECT_NE(panel(), nullptr);

  // Otherwise the report is asked for and the panel slides out.
  IS_MULTICOPYPREPARELAYER_EXIT = false;
  // Compares against a count taken just before the tap, so requests already under way do not
  // matter.
  const auto requests = HttpSession::getInstance().inFlight();
  tap(*vxtest::findByName(list()->getItem(0), ChatRoomLayer::kLinkName));
  EXPECT_EQ(HttpSession::getInstance().inFlight(), requests + 1);
  stepSeconds(ChatRoomLayer::kExitSeconds + 0.05);
  EXPECT_EQ(panel(), nullptr);
}

TEST_F(ChatRoomTest, AnInvitationLinkJoinsTheInvitedTeamAndSlidesThePanelOut) {
  // An empty node stands in for the screen that joining a team may open, so the test does not need
  // the real one. It is unregistered again further down.
  ScreenModule::add(ModuleLoader::getInstance(), vx::screens::MULTI_COPY_PREPARE,
                    [](const ScreenArgs&) { return engine::Node::create(); });
  loginSession();
  open();
  push(chatFrame(Type::TYPE_WORLD_CHAT, "来组队", 42, 3));
  auto* link = vxtest::findByName(list()->getItem(0), ChatRoomLayer::kLinkName);
  ASSERT_NE(link, nullptr);
  // The join goes out only for a copy of the table.
  const Value savedCopies = gameData().getDataFromCSV("MultipleCopy");
  // Puts in a table with the single copy 3, the number in the pushed invitation.
  // analyseDataByPrimaryKey has to follow each setTable so that lookups by id see the new rows.
  gameData().setTable("MultipleCopy", Value::array({Value{{"id", 3}, {"limit", 5}}}));
  gameData().analyseDataByPrimaryKey();
  tap(*link);
  // Restored right after the tap, ahead of the assertions, because the data is shared and a failed
  // ASSERT would leave the replacement behind.
  gameData().setTable("MultipleCopy", savedCopies);
  gameData().analyseDataByPrimaryKey();
  ASSERT_TRUE(pump([&] { return server.received().size() >= 12; }));
  auto frames = takeReceived();
  ModuleLoader::getInstance().unregisterModule(vx::screens::MULTI_COPY_PREPARE);
  ASSERT_EQ(frames.size(), 1u);
  // The join (1008): configID 3, then teamID 55.
  EXPECT_EQ(frames[0], (Bytes{0, 12, 0x03, 0xF0, 0, 0, 0, 3, 0, 0, 0, 55}));
  stepSeconds(ChatRoomLayer::kExitSeconds + 0.05);
  EXPECT_EQ(panel(), nullptr);
}

TEST_F(ChatRoomTest, OnesOwnAvatarCannotBeTappedAndOthersOpenTheSendersDetails) {
  open();
  ChatDatas::getInstance().insertMsg(16, false, record(16, "别人", 42));
  // Inserted last and therefore item 0, with the other player's line below it as item 1.
  ChatDatas::getInstance().insertMsg(16, false, record(16, "我自己", kMyId));
  auto* own = dynamic_cast<VXPushButton*>(vxtest::findByName(list()->getItem(0), ChatRoomLayer::kAvatarName));
  auto* other =
      dynamic_cast<VXPushButton*>(vxtest::findByName(list()->getItem(1), ChatRoomLayer::kAvatarName));
  ASSERT_NE(own, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(own->isClickable());
  EXPECT_TRUE(other->isClickable());
  // Mirrored: the own avatar sits on the right.
  EXPECT_GT(own->getPositionX(), ChatRoomLayer::kCellWidth / 2);
  EXPECT_LT(other->getPositionX(), ChatRoomLayer::kCellWidth / 2);

  tap(*own);
  EXPECT_EQ(HttpSession::getInstance().inFlight(), 0u);

  IS_MULTICOPYPREPARELAYER_EXIT = true;
  // While the team room is open the tap explains itself with a toast and sends no request.
  tap(*other);
  EXPECT_TRUE(toastShows(LANGUAGE_MULTICOPY_TIPS16));
  EXPECT_EQ(HttpSession::getInstance().inFlight(), 0u);

  // Without the friend list, it is fetched before the details open.
  IS_MULTICOPYPREPARELAYER_EXIT = false;
  tap(*other);
  EXPECT_EQ(HttpSession::getInstance().inFlight(), 1u);

  // Opened from the team copy, the avatars do nothing.
  settle();
  stepFrames(2);
  panel()->setTheFrom(std::string(ChatRoomLayer::Functions::MultiplyCopy));
  // Counted after the origin has been set, so the result does not depend on whether the friend
  // list request from the tap above has finished.
  const auto before = HttpSession::getInstance().inFlight();
  tap(*other);
  EXPECT_EQ(HttpSession::getInstance().inFlight(), before);
}

TEST_F(ChatRoomTest, ASendersAvatarOpensTheirDetailsOnceTheFriendListIsLoaded) {
  LoopbackHttpServer http;
  // Has to be set before the tap, since the request goes to the address in force at that moment.
  GAME_API = http.baseUrl() + "/game/";
  http.answer("/game/friendList",
              {.body = Value{{"result", 0},
                             {"friends", Value::array({{{"charId", 42}, {"charName", "阿明"},
                                                        {"level", 30}}})}}
                           .dump()});
  open();
  ChatDatas::getInstance().insertMsg(16, false, record(16, "在吗", 42));
  tap(*vxtest::findByName(list()->getItem(0), ChatRoomLayer::kAvatarName));
  // Network and frames have to advance in turn: one brings the answer in, the other lets the game
  // handle it. The limit of 500 rounds makes a lost answer end in a failed ASSERT instead of a
  // hang.
  for (int i = 0; i < 500 && !vxtest::findByName(panel(), FriendInfoPop::kName); ++i) {
    engine::HttpClient::getInstance().waitForActivity(10);
    stepFrames(1);
  }
  EXPECT_EQ(http.requestCount("/game/friendList"), 1u);
  auto* pop = vxtest::findByName(panel(), FriendInfoPop::kName);
  ASSERT_NE(pop, nullptr);
  EXPECT_NE(vxtest::findByText(pop, "阿明"), nullptr);
  // The details share the city's z order, which is compared here so that a change of layering is
  // noticed.
  EXPECT_EQ(pop->getLocalZOrder(), city->getLocalZOrder());
}

TEST_F(ChatRoomTest, TheHistoryIsFetchedOnceTheSocketLoginIsAccepted) {
  LoopbackHttpServer http;
  GAME_API = http.baseUrl() + "/game/";
  http.answer("/game/chatRecord",
              {.body = Value{{"result", 0},
                             {"chats", Value::array({record(16, "早"), record(32, "阵营早")})}}
                           .dump()});
  // Nothing in the test asks for the history; the accepted login does. The answer therefore has to
  // be ready on the server before this call.
  loginSession();
  for (int i = 0; i < 500 && ChatDatas::getInstance().getMsgsByType(16).empty(); ++i) {
    engine::HttpClient::getInstance().waitForActivity(10);
    stepFrames(1);
  }
  EXPECT_EQ(http.requestCount("/game/chatRecord"), 1u);
  ASSERT_EQ(ChatDatas::getInstance().getMsgsByType(16).size(), 1u);
  EXPECT_EQ(ChatDatas::getInstance().getMsgsByType(32).size(), 1u);
  // Fetched lines are old news, so they must not raise the mark for new messages.
  EXPECT_FALSE(ChatDatas::getInstance().hasNewMsgs);
}

TEST_F(ChatRoomTest, ThePanelRendersWithItsLines) {
  Value invite = record(16, "副本三缺一，速来！");
  invite["multiConfigID"] = 3;
  invite["multiTeamID"] = 55;
  auto& chat = ChatDatas::getInstance();
  chat.insertMsg(20, true, record(20, "<color=#ff0000>服务器</color>将于今晚维护"));
  chat.insertMsg(16, true, invite);
  chat.insertMsg(16, true, record(16, "收到，马上到", kMyId));
  // The lambda is called on the spot, which allows the report id to be added to the record within
  // the argument.
  chat.insertMsg(36, true, [] {
    Value r = record(36, "阿明在竞技场击败了小红");
    r["reportLogID"] = 901;
    return r;
  }());
  // The one live line of this set, so that the camp tab has a reason to show its dot in the
  // picture.
  chat.insertMsg(32, false, record(32, "阵营集合"));
  loginSession();
  open();
  stepSeconds(1);
  send("大家好");
  // Shorter than the world cooldown of 15 seconds, so the picture is taken while the countdown
  // still runs.
  stepSeconds(2.5);
  auto shot = saveScreenShot(scene(), "chat_panel");
  ASSERT_TRUE(shot);
  EXPECT_GT(std::filesystem::file_size(shot->file), 1000u);
  // One point within the panel and one in the dimmed area beside it. If the panel were not drawn,
  // both would probably show the same background; a difference in any one colour channel is
  // enough.
  const auto inside = shot->pixel(300, 300), outside = shot->pixel(1000, 300);
  ASSERT_TRUE(inside && outside);
  EXPECT_FALSE(inside->r == outside->r && inside->g == outside->g && inside->b == outside->b);
}

}  // namespace
}  // namespace vxtest
