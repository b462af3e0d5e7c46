/*
 * Runs a TcpSocket against a loopback server living in the same thread, so nothing moves unless a
 * test polls both ends in turn. Handlers count into a Recorder, and the tests poll until those
 * counts or the server's buffer show what they wait for. Waiting polls let traffic through, while
 * the timed poll carries the clock that decides retries and giving up. The last test leaves the
 * network out and feeds byte streams straight to the frame cutter.
 */
#include "engine/net/TcpSocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "tests/support/LoopbackSocketServer.h"

using engine::TcpSocket;
using vxtest::LoopbackSocketServer;
using vxtest::makeFrame;
using Bytes = TcpSocket::Bytes;

namespace {

// The handlers capture this recorder by address, so it must stay in place and outlive the socket
// that holds them. In the tests it is a fixture member or is declared ahead of the socket, and so
// is destroyed after it.
struct Recorder {
  int connected = 0, closed = 0, failed = 0;
  std::vector<Bytes> frames;
  TcpSocket::Handlers handlers() {
    return {.onConnected = [this] { ++connected; },
            .onClosed = [this] { ++closed; },
            .onConnectFailure = [this] { ++failed; },
            .onFrame = [this](const Bytes& f) { frames.push_back(f); }};
  }
};

// Holds the server and recorder for one test. Sockets are locals of the test body, so they are
// gone before either member is.
class TcpSocketTest : public ::testing::Test {
 protected:
  // Lets network work happen until `done` holds (bounded), without advancing the retry clock.
  template <class Pred>
  void pump(TcpSocket& socket, Pred done) {
    // The condition is tested before each round, so one that already holds costs no polling.
    // Running out of the 500 rounds is not reported here: the caller must check the result itself.
    // A condition that stays false uses all 500 rounds, which is how tests give an unwanted event
    // time to show up.
    for (int i = 0; i < 500 && !done(); ++i) {
      socket.pollWaiting(5);
      server.poll();
    }
  }

  LoopbackSocketServer server;
  Recorder rec;
};

TEST_F(TcpSocketTest, ConnectsSendsAndCutsFramesAcrossPartialAndMergedReads) {
  TcpSocket socket("127.0.0.1", server.port());
  socket.setHandlers(rec.handlers());
  socket.connect();
  // Both ends are awaited because the client may see the connection before the server has accepted
  // it.
  pump(socket, [&] { return rec.connected == 1 && server.hasClient(); });
  ASSERT_TRUE(socket.isConnected());

  Bytes out = makeFrame(1001, {0, 2, 'a', 'b'});
  EXPECT_TRUE(socket.send(out));
  pump(socket, [&] { return server.received().size() == out.size(); });
  EXPECT_EQ(server.received(), out);

  // One frame split in two writes, then two frames and a half in one write.
  Bytes f1 = makeFrame(5000, {1, 2, 3});
  Bytes f2 = makeFrame(5001, {});
  Bytes f3 = makeFrame(5002, {9, 9, 9, 9, 9});
  // f1 is 7 bytes, a 4-byte header and 3 of body. Its first 3 bytes already hold the length but
  // not the whole frame, so nothing may be handed over yet.
  server.sendRaw(Bytes(f1.begin(), f1.begin() + 3));
  pump(socket, [&] { return false; });
  EXPECT_TRUE(rec.frames.empty());
  // This write carries the last 4 bytes of f1, the 4 of f2, which is a bare header, and the first
  // 2 of f3. Two frames come out, and the 2 bytes left over must be kept until the other 7 arrive.
  Bytes merged(f1.begin() + 3, f1.end());
  merged.insert(merged.end(), f2.begin(), f2.end());
  merged.insert(merged.end(), f3.begin(), f3.begin() + 2);
  server.sendRaw(merged);
  pump(socket, [&] { return rec.frames.size() == 2; });
  server.sendRaw(Bytes(f3.begin() + 2, f3.end()));
  pump(socket, [&] { return rec.frames.size() == 3; });
  ASSERT_EQ(rec.frames.size(), 3u);
  EXPECT_EQ(rec.frames[0], f1);
  EXPECT_EQ(rec.frames[1], f2);
  EXPECT_EQ(rec.frames[2], f3);
}

// A flood already waiting in the connection is handed over a share per poll: never more than
// kFramesPerPoll frames, nor more than the byte share (plus one read) of long frames, and every
// frame arrives, in order, over the following polls.
TEST_F(TcpSocketTest, AFloodIsTakenInAShareEachPoll) {
  struct Case {
    const char* what;
    std::size_t count;
    std::size_t bodyLength;
    std::size_t perPollAtMost;
  };
  const std::size_t longBody = TcpSocket::kMaxFrame - TcpSocket::kHeaderLength;
  // The extra 4096 is the one read that may overshoot the byte share. The added 1 covers a frame
  // begun in an earlier poll and completed in this one.
  const std::size_t longPerPoll = (TcpSocket::kBytesPerPoll + 4096) / TcpSocket::kMaxFrame + 1;
  const Case cases[] = {
      {"short frames", 3000, 2, TcpSocket::kFramesPerPoll},
      {"long frames", 8, longBody, longPerPoll},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh recorder for each case, so that frames of the previous flood are not counted again.
    Recorder flood;
    TcpSocket socket("127.0.0.1", server.port());
    socket.setHandlers(flood.handlers());
    socket.connect();
    for (int i = 0; i < 500 && !(flood.connected && server.hasClient()); ++i) {
      socket.pollWaiting(5);
      server.poll();
    }
    ASSERT_TRUE(socket.isConnected());
    Bytes all;
    for (std::size_t i = 0; i < c.count; ++i) {
      Bytes body(c.bodyLength, static_cast<std::uint8_t>(i));
      // Frame i carries its own number: the low byte fills the body and the high byte then
      // replaces the first one. For i = 300 the body starts with 1 and ends with 44. The body
      // needs at least 2 bytes, or the high byte would overwrite the low one.
      body[0] = static_cast<std::uint8_t>(i >> 8);
      Bytes f = makeFrame(5000, body);
      all.insert(all.end(), f.begin(), f.end());
    }
    ASSERT_TRUE(server.sendRaw(all));
    std::size_t most = 0;
    int polls = 0;
    // A round polls in both ways and measures them separately, so the share has to hold for either
    // call. The zero passed to poll leaves the clock where it is.
    for (; polls < 5000 && flood.frames.size() < c.count; ++polls) {
      std::size_t before = flood.frames.size();
      socket.pollWaiting(5);
      most = std::max(most, flood.frames.size() - before);
      before = flood.frames.size();
      socket.poll(0);
      most = std::max(most, flood.frames.size() - before);
    }
    ASSERT_EQ(flood.frames.size(), c.count);
    EXPECT_LE(most, c.perPollAtMost);
    // Taking the whole flood in the first round would leave polls at 1.
    EXPECT_GT(polls, 1);
    for (std::size_t i = 0; i < c.count; ++i) {
      ASSERT_EQ(flood.frames[i].size(), c.bodyLength + TcpSocket::kHeaderLength) << i;
      EXPECT_EQ(flood.frames[i][TcpSocket::kHeaderLength], static_cast<std::uint8_t>(i >> 8)) << i;
      EXPECT_EQ(flood.frames[i].back(), static_cast<std::uint8_t>(i)) << i;
    }
    socket.close();
    // Without this the next case could find hasClient() true for the old connection and send its
    // flood there.
    server.dropClient();
  }
}

TEST_F(TcpSocketTest, PeerCloseAndBadLengthReportClosed) {
  TcpSocket socket("127.0.0.1", server.port());
  socket.setHandlers(rec.handlers());
  socket.connect();
  pump(socket, [&] { return rec.connected == 1; });
  server.dropClient();
  pump(socket, [&] { return rec.closed == 1; });
  EXPECT_EQ(rec.closed, 1);
  EXPECT_FALSE(socket.isConnected());
  // A send on a closed connection is refused through its result.
  EXPECT_FALSE(socket.send(makeFrame(1, {})));

  // The same socket object is used again after the peer's close, so the counts carry on from 1 to
  // 2.
  socket.connectOnce();
  pump(socket, [&] { return rec.connected == 2 && server.hasClient(); });
  server.sendRaw({0, 2, 0, 0});  // a length shorter than the header
  pump(socket, [&] { return rec.closed == 2; });
  EXPECT_EQ(rec.closed, 2);
  EXPECT_TRUE(rec.frames.empty());
}

TEST_F(TcpSocketTest, RetriesAtItsIntervalUntilTheFailureTime) {
  // The port is read while the server still runs. Once it stops, nobody listens there and attempts
  // are refused.
  std::uint16_t port = server.port();
  server.stop();
  TcpSocket socket("127.0.0.1", port);
  socket.setHandlers(rec.handlers());
  socket.setReconnectInterval(1.0);
  socket.setConnectFailTime(3.0);
  socket.connect();
  // Each refused attempt completes; the clock then decides the next one.
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // The waiting poll lets a refused attempt finish, and the timed one then moves the clock by
      // a sixtieth.
      socket.pollWaiting(2);
      socket.poll(1.0 / 60);
    }
  };
  run(60 * 2);
  EXPECT_EQ(rec.failed, 0) << "gave up before the failure time";
  // The first run brings the clock to 2, short of the failure time of 3, and this one to 5. The
  // count of exactly 1 also shows that giving up is reported once and not repeated.
  run(60 * 3);
  EXPECT_EQ(rec.failed, 1);
  EXPECT_EQ(rec.connected, 0);
}

TEST_F(TcpSocketTest, LocalCloseIsSilentAndDestroyingInAHandlerIsSafe) {
  // Held by pointer so that the frame handler can destroy the socket while its own poll is still
  // running.
  auto socket = std::make_unique<TcpSocket>("127.0.0.1", server.port());
  int frames = 0;
  socket->setHandlers({.onConnected = [&] { ++rec.connected; },
                       .onFrame = [&](const Bytes&) {
                         ++frames;
                         socket.reset();  // the owner drops the connection from its handler
                       }});
  socket->connect();
  for (int i = 0; i < 500 && !(rec.connected && server.hasClient()); ++i) {
    socket->pollWaiting(5);
    server.poll();
  }
  Bytes two = makeFrame(5000, {1});
  Bytes second = makeFrame(5000, {2});
  two.insert(two.end(), second.begin(), second.end());
  // Both frames go out in one write, so the second may already be waiting when the handler for the
  // first destroys the socket. It must not be delivered, hence the count of 1 below.
  server.sendRaw(two);
  for (int i = 0; i < 500 && socket; ++i) socket->pollWaiting(5);
  EXPECT_EQ(frames, 1);
  EXPECT_FALSE(socket);

  TcpSocket other("127.0.0.1", server.port());
  other.setHandlers(rec.handlers());
  other.connect();
  // The counter already stands at 1 from the first socket.
  pump(other, [&] { return rec.connected == 2; });
  other.close();
  // Uses up all the rounds, so that a late onClosed would be caught.
  pump(other, [&] { return false; });
  EXPECT_EQ(rec.closed, 0);
  EXPECT_FALSE(other.isConnected());
}

}  // namespace

namespace {

// A result is the number of bytes used up, or nothing for a bad length. In the first case frames
// of 4 and 5 bytes give 9 and the unfinished tail stays with the caller. Frames ahead of a bad
// length are still handed on, so the third case sees one frame and yet no count.
TEST(TcpSocketFrames, TheCutterHandsOnCompleteFramesAndStopsAtABadLength) {
  struct Case {
    const char* what;
    Bytes stream;
    std::size_t stopAfter;  // frames the handler takes before it stops the cutting
    std::optional<std::size_t> used;
    std::size_t frames;
  } cases[] = {
      {"two and a half", {0, 4, 0, 1, 0, 5, 0, 2, 9, 0, 6}, 9, 9, 2},
      {"a lone length byte", {0}, 9, 0, 0},
      {"a length shorter than the header", {0, 4, 0, 1, 0, 3, 0, 0}, 9, std::nullopt, 1},
      {"a zero length", {0, 0}, 9, std::nullopt, 0},
      {"the handler stops", {0, 4, 0, 1, 0, 4, 0, 2}, 1, 4, 1},
  };
  for (const auto& c : cases) {
    std::size_t seen = 0;
    auto used = TcpSocket::cutFrames(c.stream, [&](const Bytes& frame) {
      EXPECT_GE(frame.size(), TcpSocket::kHeaderLength) << c.what;
      // Returning false stops the cutting, but the frame just taken still counts as used: the last
      // case stops after one frame and reports 4. A stopAfter of 9 is more than these streams
      // hold, so it does not stop them.
      return ++seen < c.stopAfter;
    });
    EXPECT_EQ(used, c.used) << c.what;
    EXPECT_EQ(seen, c.frames) << c.what;
  }
}

}  // namespace
