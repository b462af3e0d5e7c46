// The fixture of the team-copy room suites: a logged-in socket session against the loopback
// socket server (outbound frames captured, pushes injected), the loopback game server, the
// shipped tables, an owned hero in the local store and the main city at the stack's base.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/layer/multiCopy/MultiCopyPrepareLayer.h"
#include "tests/game/network/socket/SocketTest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace vxtest {

class MultiCopyRoomTest : public SocketTest {
 protected:
  static constexpr std::int64_t kRoomUser = 1001;
  static constexpr const char* kRoomNick = "小七";

  void SetUp() override;
  void TearDown() override;

  // Opens the room of a creation record the way the openers do; null when it was refused.
  MultiCopyPrepareLayer* openRoom(const Value& record);
  // The captain's own room of copy 1, with hero 1 (3 stars).
  MultiCopyPrepareLayer* openCaptainRoom();
  // The room open on the stack, or null.
  MultiCopyPrepareLayer* room();

  // The frames the client sent since the last call, after letting the socket work.
  std::vector<Bytes> sentFrames();
  // Waits until `count` frames have arrived, then takes them.
  std::vector<Bytes> waitFrames(std::size_t count);

  // Frames the server pushes.
  static Bytes memberListFrame(std::int64_t configId, const std::vector<Bytes>& members);
  static Bytes memberRecord(std::int64_t roleId, std::string_view name, bool captain,
                            std::int64_t heroId, std::int64_t fight, int star, bool ready);
  static Bytes joinedFrame(std::int64_t roleId, std::string_view name);
  static Bytes heroFrame(std::int64_t roleId, std::int64_t heroId, std::int64_t fight, int star);
  static Bytes leftFrame(std::int64_t roleId);
  static Bytes captainFrame(std::int64_t pre, std::int64_t now);
  static Bytes phraseFrame(std::int64_t roleId, int phrase);
  static Bytes readyFrame(std::int64_t roleId, bool ready);
  static Bytes errorFrame(int code, std::string_view text);

  // Steps frames while HTTP replies come in, until `done` holds.
  bool stepUntil(const std::function<bool()>& done, int rounds = 4000);
  void settleHttp();
  bool toastShows(std::string_view text);

  LoopbackHttpServer http;
  // The robot delays drawn, as {lo, hi}.
  std::vector<std::pair<int, int>> draws;
  int robotDelay = 10;
};

}  // namespace vxtest
