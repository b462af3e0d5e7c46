// The socket session against the loopback server: set-up, the socket login, the sending gate
// with its pending frame, reassembly of the stream, malformed input, the probe and the reset.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXDialog.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/socket/MsgCenter.h"
#include "src/network/socket/SocketSend.h"
#include "src/network/socket/SocketTCP.h"
#include "src/vx/EventBus.h"
#include "devserver/SessionReplies.h"
#include "tests/game/network/socket/SocketTest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace vxtest {
namespace {

using MsgCenterTest = SocketTest;

using Value = engine::json::Value;

const Value kGood{{"result", 0}, {"state", 1}};
const Value kOther{{"result", 0}, {"state", 0}};

TEST_F(MsgCenterTest, NoSessionUntilTheLoginNamesAUsableAddressThenOnlyOne) {
  struct Address {
    Value ip, port;
  };
  for (const auto& a :
       {Address{0, server.port()}, Address{"1", server.port()}, Address{"", server.port()},
        Address{"127.0.0.1", 0}, Address{"127.0.0.1", "8"}, Address{"127.0.0.1", 70000}}) {
    SCOPED_TRACE(a.ip.dump() + " " + a.port.dump());
    gameUser().setSocketIP(a.ip);
    gameUser().setSocketPort(a.port);
    EXPECT_FALSE(MsgCenter::getInstance().didInit());
    EXPECT_EQ(MsgCenter::record().connection(), nullptr);
  }
  connectSession();
  EXPECT_TRUE(MsgCenter::record().didInit());
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"SOCKET_TCP_CONNECTED"}));

  // A later call (also after the address changed) keeps the connection.
  SocketTCP* first = MsgCenter::record().connection();
  gameUser().setSocketPort(server.port() + 1);
  EXPECT_EQ(MsgCenter::getInstance().connection(), first);
  settle();
  EXPECT_EQ(server.acceptedCount(), 1);
}

TEST_F(MsgCenterTest, TheServerTimeStartsTheSocketLoginWithTheUuid) {
  gameUser().setUUID("ab-\xE4\xB8\xAD");  // 6 bytes
  connectSession();
  push(makeFrame(5000, body().str("1700000123")), [&] { return server.received().size() >= 12; });
  EXPECT_EQ(gameUser().getSocketLoginTime(), 1700000123);
  EXPECT_EQ(takeReceived(), (std::vector<Bytes>{Bytes{0x00, 0x0C, 0x03, 0xE9, 0x00, 0x06, 'a', 'b',
                                                      '-', 0xE4, 0xB8, 0xAD}}));
  EXPECT_FALSE(MsgCenter::record().isSocketSafe());
}

TEST_F(MsgCenterTest, FramesPassTheGateOnlyAfterAnAcceptedLogin) {
  connectSession();
  // Connected, no accepted login yet: dropped.
  SocketSend::getInstance()->sendDoFight();
  settle();
  EXPECT_TRUE(takeReceived().empty());
  EXPECT_FALSE(MsgCenter::record().lastMsg());

  int historyAsks = 0;
  ChatDatas::getInstance().setHistoryFetch([&](auto) { ++historyAsks; });
  push(makeFrame(5001, body().c(1)), [] { return MsgCenter::record().isSocketSafe(); });
  EXPECT_EQ(historyAsks, 1);
  SocketSend::getInstance()->sendPrepare(true);
  ASSERT_TRUE(pump([&] { return server.received().size() >= 5; }));
  EXPECT_EQ(takeReceived(), (std::vector<Bytes>{makeFrame(1014, body().c(1))}));

  // A refusal closes the gate again until a later login is accepted.
  push(makeFrame(5001, body().c(0)), [] { return !MsgCenter::record().isSocketSafe(); });
  SocketSend::getInstance()->sendPrepare(false);
  settle();
  EXPECT_TRUE(takeReceived().empty());
  push(makeFrame(5001, body().c(1)), [] { return MsgCenter::record().isSocketSafe(); });
  EXPECT_EQ(historyAsks, 1) << "the history is asked once per session";
  SocketSend::getInstance()->sendPrepare(false);
  ASSERT_TRUE(pump([&] { return server.received().size() >= 5; }));
  EXPECT_EQ(takeReceived(), (std::vector<Bytes>{makeFrame(1014, body().c(0))}));
}

TEST_F(MsgCenterTest, AcrossADisconnectionOnlyTheNewestFrameWaitsForTheNextAcceptedLogin) {
  loginSession();
  auto* center = &MsgCenter::record();
  takeEvents();
  server.dropClient();
  ASSERT_TRUE(pump([&] { return !events.empty(); }));
  EXPECT_EQ(events.front(), "SOCKET_TCP_CLOSED:true");
  EXPECT_FALSE(center->isSocketSafe());  // the closed connection ends the login
  // The session may already be reconnecting; hold it down while the frames are handed over.
  center->connection()->close();

  SocketSend::getInstance()->sendMultiSpeekOut(1);
  SocketSend::getInstance()->sendMultiSpeekOut(2);
  ASSERT_TRUE(center->lastMsg());
  EXPECT_EQ(center->lastMsg()->getPack(), makeFrame(1011, body().c(2)));

  // The session reconnects by itself (after the back-off's first wait, this being the second
  // attempt in a row); nothing passes before the new login is accepted.
  ASSERT_TRUE(stepUntil([&] { return center->connection()->isConnected(); },
                        static_cast<int>(MsgCenter::kFirstReconnectWait * 60) + 30));
  settle();  // the server takes the newest of the attempts that reached it
  ASSERT_TRUE(pump([&] { return server.hasClient(); }));
  SocketSend::getInstance()->sendMultiSpeekOut(3);  // connected, not logged in: lost
  push(makeFrame(5000, body().str("1")), [&] { return server.received().size() >= 12; });
  EXPECT_EQ(takeReceived().size(), 1u);  // only the login
  push(makeFrame(5001, body().c(1)), [&] { return server.received().size() >= 5; });
  EXPECT_EQ(takeReceived(), (std::vector<Bytes>{makeFrame(1011, body().c(2))}));
  EXPECT_FALSE(center->lastMsg());
}

TEST_F(MsgCenterTest, FramesAreReassembledFromAnySplitAndFromMergedWrites) {
  loginSession();
  takeEvents();
  Bytes frame = makeFrame(5033, body().i(123456));
  sendInPieces(server, frame, 1, [&] { pump([] { return false; }, 2); });
  push({}, [&] { return !events.empty(); });
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{R"(WORLDBOSS_HURT:{"hurt":123456})"}));

  Bytes three =
      merged({makeFrame(5033, body().i(1)), makeFrame(5051, {}), makeFrame(5033, body().i(2))});
  // Split at every position: the first piece ends there, the rest follows in one write.
  for (std::size_t cut = 1; cut < three.size(); ++cut) {
    SCOPED_TRACE(cut);
    server.sendRaw(Bytes(three.begin(), three.begin() + static_cast<std::ptrdiff_t>(cut)));
    pump([] { return false; }, 2);
    push(Bytes(three.begin() + static_cast<std::ptrdiff_t>(cut), three.end()),
         [&] { return events.size() >= 3; });
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{R"(WORLDBOSS_HURT:{"hurt":1})", "BATTLECANGETIN",
                                        R"(WORLDBOSS_HURT:{"hurt":2})"}));
  }
}

TEST_F(MsgCenterTest, MalformedInputLeavesTheClientRunningWithItsStateUnchanged) {
  loginSession();
  gameUser().setEmailAmount(3);
  takeEvents();
  // A body shorter than its fields, a string count past the body, an unknown id: dropped.
  push(merged({makeFrame(5004, body().c(1)), makeFrame(5002, body().s(6116).s(40).str("x")),
               makeFrame(5009, body().i(1)), makeFrame(5033, body().i(9))}));
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{R"(WORLDBOSS_HURT:{"hurt":9})"}));
  EXPECT_EQ(gameUser().getEmailAmount(), 3);
  EXPECT_TRUE(toasts.empty());

  // A length below the header closes the connection; the session reconnects by itself.
  int accepted = server.acceptedCount();
  server.sendRaw({0x00, 0x02, 0x13, 0x88});
  ASSERT_TRUE(pump([&] { return server.acceptedCount() > accepted && server.hasClient(); }));
  EXPECT_FALSE(MsgCenter::record().isSocketSafe());
  auto log = takeEvents();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "SOCKET_TCP_CLOSED:true");
  EXPECT_EQ(log.back(), "SOCKET_TCP_CONNECTED");
  EXPECT_EQ(gameUser().getEmailAmount(), 3);
}

// A server that breaks every connection right after an accepted socket login (a frame length
// below the header) is reconnected to ever more slowly: immediately, then after 1, 2, 4, ...
// seconds up to the longest wait. The chat history is asked once for the whole session.
TEST_F(MsgCenterTest, ReconnectionBacksOffAndTheChatHistoryIsAskedOncePerSession) {
  int fetches = 0;
  ChatDatas::getInstance().setHistoryFetch([&](auto) { ++fetches; });
  loginSession();
  auto& center = MsgCenter::record();
  const Bytes hostile = merged({makeFrame(5000, body().str("1700000000")),
                                makeFrame(5001, body().c(1)), Bytes{0x00, 0x02, 0x13, 0x88}});
  server.sendRaw(hostile);
  int served = server.acceptedCount();
  int reconnections = 0;
  // One simulated minute, or until it is plain that nothing backs off.
  for (int frame = 0; frame < 60 * 60 && reconnections <= 20; ++frame) {
    stepFrames(1);
    // Let an attempt started now reach the server (a waiting back-off sends none).
    pump([&] { return server.acceptedCount() > served; }, 10);
    if (server.acceptedCount() == served) continue;
    served = server.acceptedCount();
    ++reconnections;
    ASSERT_TRUE(pump([&] { return center.connection()->isConnected() && server.hasClient(); }));
    server.sendRaw(hostile);
    ASSERT_TRUE(pump([&] { return !center.connection()->isConnected(); }));
  }
  // Immediately, then after 1, 2, 4, 8 and 16 s (31 s in all); the next waits 32 s.
  EXPECT_GE(reconnections, 5);
  EXPECT_LE(reconnections, 7);
  EXPECT_EQ(center.reconnectWait(), MsgCenter::kLongestReconnectWait);
  EXPECT_EQ(fetches, 1);

  // A new session asks for its history again and starts the back-off afresh.
  center.reset();
  EXPECT_EQ(center.reconnectWait(), 0);
  server.clearReceived();
  loginSession();
  EXPECT_EQ(fetches, 2);
}

class MsgCenterProbeTest : public SocketTest {
 protected:
  void SetUp() override {
    SocketTest::SetUp();
    connectSession();
    takeEvents();
  }
  void reply(std::size_t i, const Value& r) { pings.at(i).reply(r); }
};

TEST_F(MsgCenterProbeTest, TwoGoodRepliesReopenTheConnectionAndEndTheProbe) {
  auto& center = MsgCenter::record();
  center.pingServer();
  center.pingServer();  // one probe at a time
  stepSeconds(0.99);
  EXPECT_TRUE(pings.empty());
  stepSeconds(0.02);
  ASSERT_EQ(pings.size(), 1u);
  reply(0, kGood);
  stepSeconds(1);
  reply(1, kOther);
  stepSeconds(1);
  ASSERT_EQ(pings.size(), 3u);
  EXPECT_TRUE(center.isProbing());
  int accepted = server.acceptedCount();
  reply(2, kGood);
  EXPECT_FALSE(center.isProbing());
  ASSERT_TRUE(pump([&] { return server.acceptedCount() > accepted; }));
  stepSeconds(5);
  EXPECT_EQ(pings.size(), 3u);
}

TEST_F(MsgCenterProbeTest, ThreeUnhelpfulRepliesEndTheProbeAfterFourSecondsWithoutReconnecting) {
  auto& center = MsgCenter::record();
  center.showOrHideWaitting(true, true);
  ASSERT_NE(scene().getChildByName("socketWait"), nullptr);
  EXPECT_EQ(scene().getChildByName("socketWait")->getLocalZOrder(), 10);
  EXPECT_NE(dynamic_cast<VXDialog*>(scene().getChildByName("socketWait")), nullptr);
  EXPECT_NE(scene().getChildByName("socketWait")->getChildByName("LoadingCircleLayer"), nullptr);
  center.showOrHideWaitting(true, false);  // one indicator at a time
  EXPECT_EQ(scene().getChildByName("socketWait")->getLocalZOrder(), 10);
  center.pingServer();
  for (int i = 0; i < 3; ++i) {
    stepSeconds(1);
    reply(static_cast<std::size_t>(i), kOther);
  }
  EXPECT_TRUE(center.isProbing());
  EXPECT_NE(scene().getChildByName("socketWait"), nullptr);
  stepSeconds(1);
  EXPECT_FALSE(center.isProbing());
  EXPECT_EQ(scene().getChildByName("socketWait"), nullptr);
  EXPECT_EQ(pings.size(), 3u);
  // Replies of the ended probe count for nothing.
  reply(0, kGood);
  reply(1, kGood);
  settle();
  EXPECT_EQ(server.acceptedCount(), 1);
}

TEST_F(MsgCenterProbeTest, ALoginElsewhereStopsTheProbeAndATransportFailureHidesTheIndicator) {
  auto& center = MsgCenter::record();
  center.pingServer();
  stepSeconds(1);
  center.showOrHideWaitting(true);
  auto* plain = scene().getChildByName("socketWait");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<VXDialog*>(plain), nullptr);  // touches pass through
  EXPECT_NE(plain->getChildByName("LoadingCircleLayer"), nullptr);
  pings[0].fail();
  EXPECT_EQ(scene().getChildByName("socketWait"), nullptr);
  EXPECT_TRUE(center.isProbing());
  stepSeconds(1);
  reply(1, Value{{"result", 1026}});
  EXPECT_FALSE(center.isProbing());
  stepSeconds(3);
  EXPECT_EQ(pings.size(), 2u);

  center.pingServer();
  stepSeconds(1);
  reply(2, Value{{"result", 1009}});
  EXPECT_FALSE(center.isProbing());
}

TEST_F(MsgCenterProbeTest, ResetStopsTheProbeAndItsLateRepliesOpenNothing) {
  auto& center = MsgCenter::record();
  center.pingServer();
  stepSeconds(1);
  reply(0, kGood);
  center.reset();
  EXPECT_FALSE(center.isProbing());
  stepSeconds(3);
  EXPECT_EQ(pings.size(), 1u);
  reply(0, kGood);
  settle();
  EXPECT_EQ(server.acceptedCount(), 1);
}

TEST_F(MsgCenterTest, ResetEndsTheSessionAndASecondResetFindsNothing) {
  loginSession();
  auto& center = MsgCenter::record();
  auto announcement = engine::Node::create();
  announcement->setName("announcement");
  auto note = engine::Node::create();
  note->addChild(announcement);
  director().setNotificationNode(note);
  center.showOrHideWaitting(true);
  center.connection()->close();  // down, as after a broken connection
  int errorCalls = 0;
  SocketSend::getInstance()->addErrorFunc(1, [&](const Value&) { ++errorCalls; });
  SocketSend::getInstance()->sendDoFight();  // pending
  gameUser().setLimitBattle(1, 1);
  gameUser().field("_isInGame") = true;
  ChatDatas::getInstance().insertMsg(16, false, Value{{"chatMsg", "hi"}});
  takeEvents();

  center.reset();
  EXPECT_FALSE(center.didInit());
  EXPECT_FALSE(center.isSocketSafe());
  EXPECT_FALSE(center.lastMsg());
  EXPECT_EQ(center.connection(), nullptr);
  EXPECT_EQ(note->getChildByName("announcement"), nullptr);
  EXPECT_EQ(scene().getChildByName("socketWait"), nullptr);
  EXPECT_EQ(gameUser().getSocketLoginTime(), 0);
  EXPECT_FALSE(gameUser().isPlayerInGame());
  EXPECT_EQ(gameUser().getLimitBattle(), Value::object());
  EXPECT_TRUE(ChatDatas::getInstance().getMsgsByType(16).empty());
  SocketSend::getInstance()->erroHandle(1, Value());  // a fresh writer without handlers
  EXPECT_EQ(errorCalls, 0);

  // The session's listeners are gone; the next set-up registers them again.
  settle();
  vx::dispatchEvent(SocketTCP::EVENT_CLOSED, Value(true));
  EXPECT_FALSE(center.isProbing());
  center.reset();
  EXPECT_FALSE(center.didInit());

  int accepted = server.acceptedCount();
  MsgCenter::getInstance();
  ASSERT_TRUE(pump([&] {
    return center.connection() && center.connection()->isConnected() &&
           server.acceptedCount() > accepted;
  }));
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

TEST_F(MsgCenterTest, AFailedImmediateReconnectionStartsTheProbe) {
  connectSession();
  server.stop();  // the socket server is gone: the immediate attempt is refused
  ASSERT_TRUE(pump([&] { return MsgCenter::record().isProbing(); }));
  auto log = takeEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"SOCKET_TCP_CONNECTED", "SOCKET_TCP_CLOSED:true",
                                           "SOCKET_TCP_CONNECT_FAILURE:false"}));
  stepSeconds(1);
  EXPECT_EQ(pings.size(), 1u);
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

TEST_F(MsgCenterTest, TheProbeAsksTheGameServerOverHttpAndReconnectsOnTwoGoodReplies) {
  MsgCenter::resetInstance();  // the session's own request client instead of the recorder
  LoopbackHttpServer http;
  GAME_API = http.baseUrl() + "/game/";
  http.answer(sessionreplies::kPingPath, {.body = sessionreplies::kPingUpReply});
  connectSession();
  MsgCenter::record().pingServer();
  bool reconnected = false;
  for (int round = 0; round < 3000 && !reconnected; ++round) {
    engine::HttpClient::getInstance().waitForActivity(2);
    stepFrames(1);
    MsgCenter::record().connection()->tcp().pollWaiting(1);
    server.poll();
    reconnected = server.acceptedCount() > 1;
  }
  EXPECT_TRUE(reconnected);
  EXPECT_EQ(http.requestCount("/game/pingServer"), 2u);
  EXPECT_FALSE(MsgCenter::record().isProbing());
  GAME_API.clear();
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

TEST_F(MsgCenterTest, AForcedLogoutMayEndTheSessionFromInsideItsOwnMessage) {
  loginSession();
  MsgCenter::record().hooks().backToLoginLayer = [this](bool cheating) {
    logouts.push_back(cheating);
    MsgCenter::record().reset();  // the return to the login screen ends the session
  };
  takeEvents();
  push(merged({makeFrame(5024, body().c(1)), makeFrame(5033, body().i(5))}),
       [&] { return !logouts.empty(); });
  EXPECT_EQ(logouts, (std::vector<bool>{true}));
  EXPECT_FALSE(MsgCenter::record().didInit());
  EXPECT_TRUE(takeEvents().empty());  // nothing of the old session after the logout
  stepFrames(2);                      // the dropped connection is no longer polled
}

}  // namespace
}  // namespace vxtest
