// The bytes of every outbound message whose body is fixed, and the writer's own rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/network/socket/MsgType.h"
#include "src/network/socket/SocketSend.h"
#include "tests/game/network/socket/SocketTest.h"

namespace vxtest {
namespace {

class SocketSendTest : public SocketTest {
 protected:
  // Without a session a frame handed to the gate becomes the pending frame: the bytes sent.
  Bytes pending() {
    const auto& last = MsgCenter::record().lastMsg();
    return last ? last->getPack() : Bytes{};
  }
};

TEST_F(SocketSendTest, EachFixedBodyIsFramedWithItsTypeAndLength) {
  struct Case {
    const char* what;
    std::function<bool(SocketSend&)> send;
    int type;
    Bytes body;
  };
  const std::string text = "你好 all";  // 2 Chinese characters of 3 bytes each, then 4 bytes
  const Case cases[] = {
      {"chat", [&](SocketSend& w) { return w.sendChat(16, text); }, 1002,
       body().i(16).i(0).s(10).raw(Bytes(text.begin(), text.end()))},
      {"draft turn of three",
       [](SocketSend& w) {
         return w.sendArenaChoose({7, 8, 9});
       },
       1005, body().c(3).i(7).i(8).i(9)},
      {"draft turn of two",
       [](SocketSend& w) {
         return w.sendArenaChoose({1, 2});
       },
       1005, body().c(2).i(1).i(2)},
      {"leave team", [](SocketSend& w) { return w.sendExitMultiTeam(); }, 1007, {}},
      {"join team", [](SocketSend& w) { return w.sendJoinMultiTeam(3, 77); }, 1008,
       body().i(3).i(77)},
      {"choose hero", [](SocketSend& w) { return w.sendExchangeRoleMulti(12); }, 1009,
       body().i(12)},
      {"kick", [](SocketSend& w) { return w.sendKickOutSomeone(900001); }, 1010, body().i(900001)},
      {"quick phrase", [](SocketSend& w) { return w.sendMultiSpeekOut(4); }, 1011, body().c(4)},
      {"world invite", [](SocketSend& w) { return w.sendInviteFromWorld(); }, 1012, {}},
      {"ready", [](SocketSend& w) { return w.sendPrepare(true); }, 1014, body().c(1)},
      {"not ready", [](SocketSend& w) { return w.sendPrepare(false); }, 1014, body().c(0)},
      {"fight", [](SocketSend& w) { return w.sendDoFight(); }, 1015, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.send(*SocketSend::getInstance()));
    EXPECT_EQ(pending(), makeFrame(static_cast<std::uint16_t>(c.type), c.body));
  }
  // The draft frame of three picks is 17 bytes; empty bodies give 4-byte frames.
  SocketSend::getInstance()->sendArenaChoose({1, 2, 3});
  EXPECT_EQ(pending().size(), 17u);
  SocketSend::getInstance()->sendDoFight();
  EXPECT_EQ(pending(), (Bytes{0x00, 0x04, 0x03, 0xF7}));
}

TEST_F(SocketSendTest, FieldsAreWrittenInCallOrderAndTheBodyStartsEmptyAfterSend) {
  auto* w = SocketSend::getInstance();
  w->writeInt(-1);
  w->writeChar(255);
  w->writeString("");
  ASSERT_TRUE(w->send(MsgType::CLIENT_REQUEST_ARENASTART));
  EXPECT_EQ(pending(), makeFrame(1003, body().i(-1).c(255).s(0)));
  ASSERT_TRUE(w->send(MsgType::CLIENT_REQUEST_ARENASTOP));
  EXPECT_EQ(pending(), makeFrame(1004, {}));
}

TEST_F(SocketSendTest, ABodyTooLongForTheLengthFieldIsRefusedNotWrapped) {
  auto* w = SocketSend::getInstance();
  std::string big(SocketSend::kMaxBody - 2, 'x');  // with its count exactly the largest body
  w->writeString(big);
  ASSERT_TRUE(w->send(MsgType::CLIENT_REQUEST_CHAT));
  EXPECT_EQ(pending().size(), 65535u);
  EXPECT_EQ(pending()[0], 0xFF);
  EXPECT_EQ(pending()[1], 0xFF);

  w->writeString(big);
  w->writeChar(1);  // one byte more
  EXPECT_FALSE(w->send(MsgType::CLIENT_REQUEST_CHAT));
  EXPECT_EQ(pending().size(), 65535u);  // the earlier frame is still the pending one
  // The refused body is gone: the next message starts empty.
  ASSERT_TRUE(w->send(MsgType::CLIENT_REQUEST_DOFIGHT));
  EXPECT_EQ(pending(), makeFrame(1015, {}));
}

TEST_F(SocketSendTest, ErrorHandlersAreCalledByIdAndGoWithTheWriter) {
  auto* w = SocketSend::getInstance();
  std::vector<std::string> calls;
  w->addErrorFunc(6116, [&](const Value& e) { calls.push_back(e.dump()); });
  w->erroHandle(6117, Value{{"errorID", 6117}, {"msg", "x"}});
  w->erroHandle(6116, Value{{"errorID", 6116}, {"msg", "y"}});
  EXPECT_EQ(calls, (std::vector<std::string>{R"({"errorID":6116,"msg":"y"})"}));

  SocketSend::clearInstance();
  SocketSend::getInstance()->erroHandle(6116, Value{{"errorID", 6116}, {"msg", "z"}});
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace vxtest
