/*
 * Checks the HTTP client against a server run by the test itself: replies are scripted per path,
 * requests are sent, and the client is polled before the results are read. Failures such as a
 * timeout reach the callback as a reply with transportOk false, while an HTTP error status counts
 * as a delivered reply. Further tests cover cancelling, the cap on reply size, the refusal of
 * unfit headers and URL encoding. The client is one shared instance, so its state has to be reset
 * around each test.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"

using engine::HttpClient;
using engine::HttpReply;
using engine::HttpRequestSpec;

namespace {

// The client outlives a test, so it is reset on both sides. TearDown() runs after the test body's
// locals are gone but before the server member is destroyed; the reset drops leftover requests
// without calling their callbacks, which refer to those locals.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { HttpClient::reset(); }
  void TearDown() override { HttpClient::reset(); }

  // Polls until nothing is in flight (bounded by a generous number of rounds).
  void pollUntilIdle() {
    auto& http = HttpClient::getInstance();
    for (int i = 0; i < 2000 && http.inFlight() > 0; ++i) {
      http.waitForActivity(10);
      http.poll();
    }
    // Runs even if the loop body never did, so one poll is certain when nothing is in flight.
    http.poll();
  }

  vxtest::LoopbackHttpServer server;
};

TEST_F(HttpClientTest, GetAndPostDeliverEachReplyOnce) {
  server.answer("/game/a", {.body = "{\"result\":0,\"v\":1}"});
  server.answer("/game/b", {.status = 500, .body = "oops"});
  auto& http = HttpClient::getInstance();
  int callsA = 0, callsB = 0;
  HttpReply a, b;
  http.send({.url = server.baseUrl() + "/game/a?x=1"}, [&](const HttpReply& r) {
    ++callsA;
    a = r;
  });
  http.send({.method = "POST", .url = server.baseUrl() + "/game/b", .body = "k=v"},
            [&](const HttpReply& r) {
              ++callsB;
              b = r;
            });
  EXPECT_EQ(http.inFlight(), 2u);
  pollUntilIdle();
  // A reply delivered a second time would show up in these extra rounds.
  for (int i = 0; i < 3; ++i) http.poll();
  EXPECT_EQ(callsA, 1);
  EXPECT_EQ(callsB, 1);
  EXPECT_TRUE(a.transportOk);
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.body, "{\"result\":0,\"v\":1}");
  // A 500 is a complete reply as far as the transport goes; only the status tells of the error.
  EXPECT_TRUE(b.transportOk);
  EXPECT_EQ(b.status, 500);
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 2u);
  bool sawPost = false;
  // Both requests are in flight together and may reach the server in either order, so they are
  // told apart by method and not by position.
  for (const auto& r : reqs) {
    if (r.method == "POST") {
      sawPost = true;
      EXPECT_EQ(r.body, "k=v");
    } else {
      EXPECT_EQ(r.query, "x=1");
    }
  }
  EXPECT_TRUE(sawPost);
}

TEST_F(HttpClientTest, TransportFailuresAreReportedNotThrown) {
  auto& http = HttpClient::getInstance();
  // An empty optional means that the callback never ran, which differs from a failed reply. The
  // ASSERT after polling must hold before these are dereferenced.
  std::optional<HttpReply> timeout, refused, badScheme, dropped;
  server.answer("/slow", {.delayMs = 400});
  server.answer("/drop", {.dropConnection = true});
  // The limit of 100 ms runs out well before the server's delay of 400 ms ends.
  http.send({.url = server.baseUrl() + "/slow", .timeoutMs = 100},
            [&](const HttpReply& r) { timeout = r; });
  http.send({.url = server.baseUrl() + "/drop"}, [&](const HttpReply& r) { dropped = r; });
  http.send({.url = "file:///etc/passwd"}, [&](const HttpReply& r) { badScheme = r; });
  vxtest::LoopbackHttpServer closed;
  // A server that was started and then stopped leaves an address where nothing listens any more.
  closed.stop();
  http.send({.url = closed.baseUrl() + "/none", .connectTimeoutMs = 1000},
            [&](const HttpReply& r) { refused = r; });
  pollUntilIdle();
  ASSERT_TRUE(timeout && refused && badScheme && dropped);
  EXPECT_FALSE(timeout->transportOk);
  EXPECT_TRUE(timeout->timedOut);
  EXPECT_FALSE(refused->transportOk);
  EXPECT_FALSE(refused->error.empty());
  EXPECT_FALSE(badScheme->transportOk);
  EXPECT_FALSE(dropped->transportOk);
}

TEST_F(HttpClientTest, CancelledAndResetRequestsNeverCallBack) {
  server.answer("/game/a", {});
  auto& http = HttpClient::getInstance();
  int calls = 0;
  auto id = http.send({.url = server.baseUrl() + "/game/a"}, [&](const HttpReply&) { ++calls; });
  http.cancel(id);
  http.send({.url = server.baseUrl() + "/game/a"}, [&](const HttpReply&) { ++calls; });
  // The first request was dropped by cancel(), and this drops the second while it is still under
  // way; neither may call back in the polls that follow.
  HttpClient::reset();
  EXPECT_EQ(http.inFlight(), 0u);
  for (int i = 0; i < 20; ++i) http.poll();
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CallbackMaySendAnotherRequest) {
  server.answer("/one", {.body = "1"});
  server.answer("/two", {.body = "2"});
  auto& http = HttpClient::getInstance();
  std::string seen;
  http.send({.url = server.baseUrl() + "/one"}, [&](const HttpReply& r) {
    seen += r.body;
    http.send({.url = server.baseUrl() + "/two"}, [&](const HttpReply& r2) { seen += r2.body; });
  });
  pollUntilIdle();
  // The last poll of the first call may deliver "1" and send the second request after the loop has
  // ended, so a second call waits for that one.
  pollUntilIdle();
  EXPECT_EQ(seen, "12");
}

// A reply body past the cap ends its transfer as a failure, whether its length is declared,
// sent in chunks or never ends; a body of exactly the cap arrives whole.
TEST_F(HttpClientTest, RepliesPastTheSizeCapAreAbortedAsFailures) {
  constexpr std::size_t kCap = 256 * 1024;
  struct Case {
    const char* path;
    vxtest::ScriptedReply reply;
    bool arrives;
  };
  // repeatTo is the size the body is filled up to. With a cap of 262144 bytes, the first case is
  // one byte over, the second four times the cap and the third has no end; the last two match the
  // cap exactly.
  const Case cases[] = {
      {"/declared", {.body = "x", .repeatTo = kCap + 1}, false},
      {"/chunked", {.body = "x", .repeatTo = 4 * kCap, .chunked = true}, false},
      {"/endless", {.body = "{\"result\":0}", .endless = true}, false},
      {"/exact", {.body = "y", .repeatTo = kCap}, true},
      {"/exactChunked", {.body = "y", .repeatTo = kCap, .chunked = true}, true},
  };
  auto& http = HttpClient::getInstance();
  http.setMaxReplyBytes(kCap);
  // Sized before the first send, since each callback writes to its own slot by index. The
  // callbacks capture i by value because the loop has moved on when the replies come.
  std::vector<std::optional<HttpReply>> got(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    server.answer(cases[i].path, cases[i].reply);
    http.send({.url = server.baseUrl() + cases[i].path},
              [&got, i](const HttpReply& r) { got[i] = r; });
  }
  pollUntilIdle();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].path);
    ASSERT_TRUE(got[i]);
    EXPECT_EQ(got[i]->transportOk, cases[i].arrives);
    EXPECT_EQ(got[i]->tooLarge, !cases[i].arrives);
    // Holds for the failures too: whatever was kept of an aborted body must not exceed the cap.
    EXPECT_LE(got[i]->body.size(), kCap);
    if (cases[i].arrives) {
      EXPECT_EQ(got[i]->body, std::string(kCap, 'y'));
    }
  }
  // A request may name its own cap; reset() restores the setting.
  std::optional<HttpReply> own;
  // The 262144 bytes that arrived whole above are one too many for this request's own cap of
  // 262143.
  http.send({.url = server.baseUrl() + "/exact", .maxReplyBytes = kCap - 1},
            [&](const HttpReply& r) { own = r; });
  pollUntilIdle();
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->tooLarge);
  HttpClient::reset();
  EXPECT_EQ(http.maxReplyBytes(), HttpClient::kDefaultMaxReplyBytes);
  // The setting replaces the default; one that is no whole number of bytes leaves it.
  for (auto [text, want] : {std::pair{"1048576", std::size_t{1048576}},
                            std::pair{"12x", HttpClient::kDefaultMaxReplyBytes},
                            std::pair{"0", HttpClient::kDefaultMaxReplyBytes}}) {
    ::setenv(HttpClient::kMaxReplySetting, text, 1);
    // The environment is read at the reset, so each value needs one to take effect. "12x" is not
    // cut down to 12, and "0" does not count as a cap: both leave the default.
    HttpClient::reset();
    EXPECT_EQ(http.maxReplyBytes(), want) << text;
  }
  ::unsetenv(HttpClient::kMaxReplySetting);
  // The variable belongs to the whole process, so it is removed and the client reset once more;
  // otherwise later tests would start with its last value.
  HttpClient::reset();
}

// A header name or value with a control character would let it write headers of its own: the
// request is refused before anything is sent.
TEST_F(HttpClientTest, HeadersWithControlCharactersAreRefusedUnsent) {
  server.answer("/game/a", {});
  // The value with a NUL needs its length of 3 spelled out, because a string built from the
  // literal alone would end after "a". A tab, the 0x7F byte and an empty name are refused as well.
  const std::pair<std::string, std::string> headers[] = {
      {"uuid", "abc\r\nX-Evil: 1"}, {"uuid", "abc\n"}, {"uuid", std::string("a\0b", 3)},
      {"uuid", "tab\there"},       {"uu\nid", "v"},      {"uuid", "del\x7f"},
      {"", "v"}};
  auto& http = HttpClient::getInstance();
  int refused = 0;
  for (const auto& h : headers) {
    auto id = http.send({.url = server.baseUrl() + "/game/a", .headers = {h}},
                        [&](const HttpReply& r) { refused += !r.transportOk; });
    // An id of 0 means that nothing was sent. The callback still runs, with transportOk false,
    // which is how refused reaches the number of headers.
    EXPECT_EQ(id, 0u) << h.first << ": " << h.second;
  }
  pollUntilIdle();
  EXPECT_EQ(refused, static_cast<int>(std::size(headers)));
  EXPECT_EQ(server.requestCount("/game/a"), 0u);
  // Bytes from 0x80 up are not control characters, so UTF-8 text passes.
  EXPECT_TRUE(HttpClient::isHeaderSafe("ab-12_\xE4\xB8\xAD"));
}

TEST(HttpUrlEncode, ReservedAndMultibyteCharactersAreEscaped) {
  // A space becomes %20 and not a plus sign.
  EXPECT_EQ(HttpClient::urlEncode("a b&c=d"), "a%20b%26c%3Dd");
  EXPECT_EQ(HttpClient::urlEncode("Az09-_.~"), "Az09-_.~");
  // Encoding works byte by byte, so one character of three UTF-8 bytes becomes three escapes.
  EXPECT_EQ(HttpClient::urlEncode("\xE4\xB8\xAD"), "%E4%B8%AD");
  EXPECT_EQ(HttpClient::urlEncode("[1,2]"), "%5B1%2C2%5D");
}

}  // namespace
