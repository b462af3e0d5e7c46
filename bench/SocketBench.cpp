// Inbound socket cost: 100,000 mixed pushed frames (player values, chat lines, buildings,
// friend news, team member lists, time-limited battles) cut from one byte stream, decoded and
// dispatched with their effects and events, as the session handles them between frames.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Director.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/init/CustomEvent.h"
#include "src/layer/chatroom/ChatDatas.h"
#include "src/layer/friend_layer/FriendPublic.h"
#include "src/manager/UserDataMgr.h"
#include "src/network/socket/MsgReceiver.h"
#include "src/utils/ByteArray.h"
#include "src/vx/EventBus.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends one frame: the length and the type as 16-bit values, then the body. The length counts
// the four header bytes too, so an empty body gives 4 and a body may hold at most 65,531 bytes.
void frame(Bytes& stream, int type, const ByteArray& body) {
  ByteArray f;
  f.writeShort(static_cast<int>(body.getLen() + 4));
  f.writeShort(type);
  stream.insert(stream.end(), f.getPack().begin(), f.getPack().end());
  stream.insert(stream.end(), body.getPack().begin(), body.getPack().end());
}

// One round of ten frames of different kinds.
void addRound(Bytes& stream, int i) {
  // The round number varies the contents: the first value here cycles from 80 to 99. The order and
  // width of the writes are the message's layout, so they must match what the receiver reads for
  // that type.
  ByteArray b;
  b.writeInt(80 + i % 20);
  b.writeInt(120);
  b.writeShort(1);
  b.writeInt(300);
  b.writeShort(5);
  frame(stream, 5006, b);

  ByteArray chat;
  chat.writeChar(i % 2 ? 16 : 32);
  chat.writeInt(42);
  chat.writeInt(0);
  chat.writeString("阿明");
  chat.writeInt(3);
  chat.writeInt(0);
  chat.writeString("");
  chat.writeString("今天的世界首领谁去打？");
  for (int v : {30, 2}) chat.writeChar(v);
  chat.writeString("狼群");
  for (int v : {1, 0}) chat.writeChar(v);
  chat.writeString("1700000600");
  chat.writeChar(0);
  chat.writeInt(0);
  chat.writeInt(0);
  chat.writeShort(0);
  chat.writeChar(0);
  frame(stream, 5003, chat);

  ByteArray build;
  for (int v : {i % 12, 4, 500, 60, 1000, 900}) build.writeInt(v);
  frame(stream, 5010, build);

  ByteArray hurt;
  hurt.writeInt(1000 + i);
  frame(stream, 5033, hurt);

  ByteArray mail;
  mail.writeShort(i % 3);
  frame(stream, 5004, mail);

  ByteArray gift;
  gift.writeInt(8);
  gift.writeString("小红");
  for (int v : {2, 33, 5}) gift.writeInt(v);
  frame(stream, 5018, gift);

  ByteArray team;
  team.writeInt(2);
  // Must equal the number of entries the loop below writes; the strings give entries no fixed size
  // to count them by.
  team.writeChar(3);
  for (int m = 0; m < 3; ++m) {
    team.writeInt(m + 1);
    team.writeString("队员");
    team.writeChar(m == 0 ? 1 : 0);
    for (int v : {7, 900, 5}) team.writeInt(v);
    team.writeChar(1);
  }
  frame(stream, 5046, team);

  ByteArray limit;
  limit.writeChar(1 + i % 4);
  limit.writeChar(i % 2);
  frame(stream, 5037, limit);

  ByteArray flags;
  flags.writeChar(1);
  flags.writeChar(8);
  for (int f = 0; f < 8; ++f) flags.writeChar(f % 2);
  frame(stream, 5012, flags);

  // An empty body leaves just the header, the shortest frame the reading loop accepts.
  frame(stream, 5051, ByteArray());
}

void BM_SocketDecodeAndDispatch100000InboundFrames(benchmark::State& state) {
  engine::Director::reset();
  engine::Director::getInstance();
  gameData().firstInit();  // the buildings pushed are those of the tables
  // A listener per event, as the open screens would have.
  int heard = 0;
  for (auto name : CUSTOM_EVENT::kAll) {
    // The listeners hold a reference to a local, so none may be called after this function
    // returns.
    vx::addEventListener({name, [&heard](engine::EventCustom&) { ++heard; }});
  }
  Bytes stream;
  // Built before the timing starts; each iteration reads the same bytes again from the beginning,
  // with no reset in between.
  for (int i = 0; i < 10000; ++i) addRound(stream, i);

  std::size_t frames = 0;
  for (auto _ : state) {
    std::size_t at = 0;
    while (stream.size() - at >= 4) {
      // Both header values are read high byte first: 0x13 and 0x8E give type 5006. A length is
      // never under 4 here, which keeps the position moving forward.
      std::size_t length = (std::size_t{stream[at]} << 8) | stream[at + 1];
      int type = (stream[at + 2] << 8) | stream[at + 3];
      // Copies the whole frame, header included, and passes the header's size with it; the copy is
      // part of the measured time.
      ByteArray msg(Bytes(stream.begin() + static_cast<std::ptrdiff_t>(at),
                          stream.begin() + static_cast<std::ptrdiff_t>(at + length)),
                    4);
      MsgReceiver::onMsgRecive(type, msg);
      at += length;
      ++frames;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(frames));
  // The count runs over all iterations, and kIsRate divides it by the measured time.
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  benchmark::DoNotOptimize(heard);
  ChatDatas::resetInstance();
  FriendPublic::resetInstance();
  UserDataMgr::resetInstance();
  GameUser::reset();
  engine::Director::reset();
}
// One iteration is the whole stream, so 100 ms reported means one microsecond a frame.
BENCHMARK(BM_SocketDecodeAndDispatch100000InboundFrames)->Unit(benchmark::kMillisecond);

}  // namespace
