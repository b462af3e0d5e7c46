// A scripted session end to end against the loopback server: the connection, the server time,
// the socket login with the uuid, its acceptance, the chat history, a chat line sent and a burst
// of pushes, ending with the expected player record and event log.
#include <gtest/gtest.h>

#include "src/data/GameUser.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/manager/UserDataMgr.h"
#include "src/network/socket/SocketSend.h"
#include "tests/game/network/socket/SocketTest.h"

namespace vxtest {
namespace {

using Value = engine::json::Value;
using Strings = std::vector<std::string>;
using SocketSessionTest = SocketTest;

// The steps build on each other: the uuid is set before connecting because the login frame that
// answers the time push carries it, and the chat line goes out only once the session reports
// itself safe.
TEST_F(SocketSessionTest, AScriptedSessionEndsWithTheExpectedPlayerRecordAndEventLog) {
  loadTables();  // the building pushed is one the tables know
  int historyAsks = 0;
  // The fetch answers inside the call itself, so the earlier line is already stored when the live
  // one is pushed; that is why it comes second in the channel at the end.
  ChatDatas::getInstance().setHistoryFetch([&](auto deliver) {
    ++historyAsks;
    deliver(Value::array({Value{{"chatType", 16}, {"chatMsg", "earlier"}}}));
  });
  gameUser().setUUID("3f2a-77");
  connectSession();

  // Waits for the whole login frame: 2 bytes of length, 2 of type, 2 of string count and the 7 of
  // the uuid make 13. Stopping sooner would let takeReceived discard a half-arrived frame.
  push(makeFrame(5000, body().str("1700000500")), [&] { return server.received().size() >= 13; });
  EXPECT_EQ(takeReceived(), (std::vector<Bytes>{makeFrame(1001, body().str("3f2a-77"))}));
  push(makeFrame(5001, body().c(1)), [] { return MsgCenter::record().isSocketSafe(); });
  EXPECT_EQ(historyAsks, 1);

  SocketSend::getInstance()->sendChat(16, "大家好");
  // The terms are the 4-byte header, two ints, the string count and three characters of 3 UTF-8
  // bytes each: 23 bytes.
  ASSERT_TRUE(pump([&] { return server.received().size() >= 4 + 8 + 2 + 9; }));
  EXPECT_EQ(takeReceived(), (std::vector<Bytes>{makeFrame(1002, body().i(16).i(0).str("大家好"))}));

  takeEvents();
  Bytes chat = body()
                   .c(16)
                   .i(42)
                   .i(0)
                   .str("阿明")
                   .i(3)
                   .i(0)
                   .str("")
                   .str("hello")
                   .c(30)
                   .c(2)
                   .str("")
                   .c(1)
                   .c(0)
                   .str("1700000600")
                   .c(0)
                   .i(0)
                   .i(0)
                   .s(0)
                   .c(0);
  // The five frames go out in one send, so the client has to cut them apart by their lengths. The
  // wait ends at the ninth event, but push runs a few more rounds, so a surplus tenth would still
  // fail the size check.
  push(merged({makeFrame(5006, body().i(80).i(120).s(1).i(300).s(5)), makeFrame(5004, body().s(2)),
               makeFrame(5003, chat), makeFrame(5037, body().c(1).c(1)),
               makeFrame(5010, body().i(3).i(4).i(0).i(0).i(0).i(0))}),
       [&] { return events.size() >= 9; });

  auto& user = gameUser();
  EXPECT_EQ(user.getSocketLoginTime(), 1700000500);
  EXPECT_EQ(user.getTiliNow(), 80);
  EXPECT_EQ(user.getTiliMax(), 120);
  EXPECT_EQ(user.getEmailAmount(), 2);
  EXPECT_EQ(user.getLimitBattle(1), 1);
  EXPECT_TRUE(UserDataMgr::getInstance().getBuildData(3));
  Value world = ChatDatas::getInstance().getMsgsByType(16);
  ASSERT_EQ(world.size(), 2u);
  EXPECT_EQ(world[0]["message"], "hello");
  EXPECT_EQ(world[1]["message"], "earlier");

  auto log = takeEvents();
  ASSERT_EQ(log.size(), 9u);
  // An event with data is logged as name, colon, JSON; cutting at the first colon leaves the bare
  // name to compare.
  log[4] = log[4].substr(0, log[4].find(':'));  // the chat message itself is checked above
  EXPECT_EQ(
      log,
      (Strings{
          "REFRESH_TOP_INFO", "REFRESH_MAINCITY_INFO",
          R"(REFRESH_FUNCIONS_REDDOT:{"name":"mail","visible":true})", "REFRESH_RED_POINT",
          "EVENT_NAME_REFRESH_CHATLIST", "SHOW_CHATROOM_CHANNEL_REDDOT:16",
          R"(EVENT_NAME_CHANGE_CHAT_REDDOT:{"visible":true,"multiTeamID":false})",
          R"(SHOW_BATTLE_TIPSLAYER:"boss")",
          R"(REFRESH_CITY_BUILDINGS:{"buildId":3,"level":4,"gold":0,"feicui":0,"upEndTime":0,"addSpeedEndTime":0})"}));
}

}  // namespace
}  // namespace vxtest
