#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/LoopbackHttpServer.h"

using engine::HttpClient;
using engine::HttpReply;
using engine::HttpRequestSpec;

namespace {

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
  for (int i = 0; i < 3; ++i) http.poll();
  EXPECT_EQ(callsA, 1);
  EXPECT_EQ(callsB, 1);
  EXPECT_TRUE(a.transportOk);
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.body, "{\"result\":0,\"v\":1}");
  EXPECT_TRUE(b.transportOk);
  EXPECT_EQ(b.status, 500);
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 2u);
  bool sawPost = false;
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
  std::optional<HttpReply> timeout, refused, badScheme, dropped;
  server.answer("/slow", {.delayMs = 400});
  server.answer("/drop", {.dropConnection = true});
  http.send({.url = server.baseUrl() + "/slow", .timeoutMs = 100},
            [&](const HttpReply& r) { timeout = r; });
  http.send({.url = server.baseUrl() + "/drop"}, [&](const HttpReply& r) { dropped = r; });
  http.send({.url = "file:///etc/passwd"}, [&](const HttpReply& r) { badScheme = r; });
  vxtest::LoopbackHttpServer closed;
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
  pollUntilIdle();
  EXPECT_EQ(seen, "12");
}

TEST(HttpUrlEncode, ReservedAndMultibyteCharactersAreEscaped) {
  EXPECT_EQ(HttpClient::urlEncode("a b&c=d"), "a%20b%26c%3Dd");
  EXPECT_EQ(HttpClient::urlEncode("Az09-_.~"), "Az09-_.~");
  EXPECT_EQ(HttpClient::urlEncode("\xE4\xB8\xAD"), "%E4%B8%AD");
  EXPECT_EQ(HttpClient::urlEncode("[1,2]"), "%5B1%2C2%5D");
}

}  // namespace
