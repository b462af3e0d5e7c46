/*
 * Sends game requests through ClientHttp and VXHttp to a scripted server and checks what comes
 * back: one callback in a later frame, or none once the page or session is gone. A test scripts
 * the answer, builds a request whose callbacks count into an Outcome, sends it and calls settle()
 * before reading the counts. A usable record goes to successCallback even when it is a refusal;
 * failedCallback covers requests that were not sent, not answered or answered with something
 * unusable. Later tests cover the loading ring and how long nodes are held.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/platform/Json.h"
#include "src/language/LanguageZh.h"
#include "src/network/http/ClientHttp.h"
#include "src/network/http/HttpEndpoints.h"
#include "src/network/http/VXHttp.h"
#include "tests/game/network/NetworkTestBase.h"

using engine::json::Value;

namespace {

// Counts what a request's callbacks received.
struct Outcome {
  int successes = 0;
  int failures = 0;
  HttpResponse reply;

  // Both callbacks capture this, so the Outcome must not move or go out of scope while its request
  // can still be delivered.
  HttpRequest request(std::string modules) {
    HttpRequest r;
    r.modules = std::move(modules);
    r.successCallback = [this](const HttpResponse& reply) {
      ++successes;
      // The lambda's parameter hides the member of the same name, hence this->. The copy lets a
      // test read the reply after the callback has returned.
      this->reply = reply;
    };
    r.failedCallback = [this] { ++failures; };
    return r;
  }
  // Zero means that neither callback has run, which is how tests recognise a reply that is still
  // pending or was dropped.
  int calls() const { return successes + failures; }
};

// Endpoints the tests call answer {"result":0} unless a test scripts them otherwise.
class GameHttpTest : public vxtest::NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    for (const char* path : {"/game/taskList", "/game/levelReward", "/game/useItem"}) {
      server.answer(path, {});
    }
  }
};

// Text is read as a number, with blanks around it allowed, so " 0 " passes. Text that is no
// number, a null and a missing field must not fall back to 0, or a broken reply would count as
// success.
TEST(HttpResultTest, ResultZeroAsNumberOrTextIsSuccess) {
  struct Case {
    const char* body;
    bool ok;
  } cases[] = {
      {R"({"result":0})", true},  {R"({"result":"0"})", true},     {R"({"result":" 0 "})", true},
      {R"({"result":1})", false}, {R"({"result":"1009"})", false}, {R"({"result":"abc"})", false},
      {R"({"msg":"x"})", false},  {R"({"result":null})", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isResultOk(*engine::json::parse(c.body)), c.ok) << c.body;
  }
}

// A known name ends in its question mark with nothing after it: "taskList" and "taskList?x=1" both
// fail although "taskList?" is listed. Parameters belong in the request's params.
TEST(HttpEndpointsTest, OnlyListedWellFormedNamesAreKnown) {
  for (const char* name : {"taskList?", "useItem?", "allRank?", "pingServer?", "heroStarUp?"}) {
    EXPECT_TRUE(HttpEndpoints::isKnown(name)) << name;
  }
  for (const char* name : {"taskList", "noSuchThing?", "../taskList?", "taskList?x=1",
                           "http://evil/?", "", "?", "task List?"}) {
    EXPECT_FALSE(HttpEndpoints::isKnown(name)) << name;
  }
}

TEST_F(GameHttpTest, ReplyAndFailureAreEachDeliveredOnce) {
  server.answer("/game/taskList", {.body = R"({"result":0,"tasks":[1,2]})"});
  server.answer("/game/levelReward", {.dropConnection = true});
  Outcome good, bad;
  // One request goes through ClientHttp and the other through VXHttp, and the same delivery rule
  // is expected of both.
  ClientHttp::requestAsyncInGameWithParams(good.request("taskList?"));
  VXHttp::requestAsyncInGameWithParams(bad.request("levelReward?"));
  EXPECT_EQ(good.calls() + bad.calls(), 0) << "nothing is delivered inside the call";
  settle();

  EXPECT_EQ(good.successes, 1);
  EXPECT_EQ(good.failures, 0);
  EXPECT_EQ(good.reply["tasks"], Value::parse("[1,2]"));
  EXPECT_EQ(bad.successes, 0);
  EXPECT_EQ(bad.failures, 1);
}

// A refusal arrives through successCallback with its msg intact, so code that sends requests
// directly has to test isResultOk() before using the reply.
TEST_F(GameHttpTest, RefusalReplyGoesToTheSuccessCallback) {
  server.answer("/game/taskList", {.body = R"({"result":"0"})"});
  server.answer("/game/useItem", {.body = R"({"result":1009,"msg":"m"})"});
  Outcome text, refused;
  ClientHttp::requestAsyncInGameWithParams(text.request("taskList?"));
  ClientHttp::requestAsyncInGameWithParams(refused.request("useItem?"));
  settle();
  ASSERT_EQ(text.successes, 1);
  EXPECT_TRUE(isResultOk(text.reply));
  ASSERT_EQ(refused.successes, 1);
  EXPECT_FALSE(isResultOk(refused.reply));
  EXPECT_EQ(refused.reply["msg"], "m");
}

// A request that bounds its reply's lists gets a longer one as a refusal with the too-long text,
// nothing of it decoded; a list at the bound, or a request without one, is delivered as it came.
TEST_F(GameHttpTest, AReplyWithAListPastTheRequestsBoundIsARefusal) {
  // With a bound of 3, three entries pass and four do not. The bound holds for nested lists too:
  // in the third row the outer list has two entries, but the inner one has four. A bound of 0
  // means no limit, and brackets or commas inside a text are not counted.
  const struct {
    const char* body;
    std::size_t bound;
    bool refused;
  } cases[] = {
      {R"({"result":0,"bagItems":[{"dbId":1},{"dbId":2},{"dbId":3}]})", 3, false},
      {R"({"result":0,"bagItems":[{"dbId":1},{"dbId":2},{"dbId":3},{"dbId":4}]})", 3, true},
      {R"({"result":0,"a":{"b":[[1,2,3,4],[]]}})", 3, true},
      {R"({"result":0,"bagItems":[{"dbId":1},{"dbId":2},{"dbId":3},{"dbId":4}]})", 0, false},
      {R"({"result":0,"msg":"[1,2,3,4,5]"})", 3, false},
  };
  for (const auto& c : cases) {
    server.answer("/game/useItem", {.body = c.body});
    Outcome o;
    auto request = o.request("useItem?");
    request.maxListEntries = c.bound;
    ClientHttp::requestAsyncInGameWithParams(request);
    settle();
    ASSERT_EQ(o.successes, 1) << c.body;
    EXPECT_EQ(o.failures, 0) << c.body;
    EXPECT_EQ(isResultOk(o.reply), !c.refused) << c.body;
    if (c.refused) {
      // The refusal is a record made on the client, with result -1 and a msg, so a page can handle
      // it like a refusal from the server.
      EXPECT_EQ(o.reply, (Value{{"result", -1}, {"msg", std::string(LANGUAGE_TIPS_REPLY_TOO_LONG)}}));
    } else {
      EXPECT_EQ(o.reply, *engine::json::parse(c.body));
    }
  }
}

TEST_F(GameHttpTest, FailedAttemptsAreRetriedUpToTheReconnectCount) {
  vxtest::ScriptedReply drop{.dropConnection = true};
  // Two dropped connections use up both retries allowed below, so the third attempt gets the
  // answer: 1 + 2 = 3 requests, and still one callback.
  server.answerInTurn("/game/payFinish", {drop, drop, {.body = R"({"result":0})"}});
  Outcome recovered;
  auto request = recovered.request("payFinish?");
  request.reconnectTimes = 2;
  ClientHttp::requestAsyncInGameWithParams(request);
  settle();
  EXPECT_EQ(recovered.successes, 1);
  EXPECT_EQ(recovered.failures, 0);
  EXPECT_EQ(server.requestCount("/game/payFinish"), 3u);

  // The three requests counted so far are cleared, so that the count below covers the second
  // request alone.
  server.clearRequests();
  server.answer("/game/payFinish", drop);
  Outcome lost;
  request = lost.request("payFinish?");
  request.reconnectTimes = 1;
  ClientHttp::requestAsyncInGameWithParams(request);
  settle();
  EXPECT_EQ(lost.successes, 0);
  EXPECT_EQ(lost.failures, 1);
  EXPECT_EQ(server.requestCount("/game/payFinish"), 2u) << "one attempt and one retry";
}

TEST_F(GameHttpTest, ReadTimeOutIsAFailure) {
  server.answer("/game/taskList", {.delayMs = 600});
  Outcome slow;
  auto request = slow.request("taskList?");
  // Connect and read limits add up to 0.3 s, half of the 600 ms the server waits, so the request
  // has to give up before the answer comes.
  request.timeoutForConnect = 0.2;
  request.timeoutForRead = 0.1;
  ClientHttp::requestAsyncInGameWithParams(request);
  settle();
  EXPECT_EQ(slow.successes, 0);
  EXPECT_EQ(slow.failures, 1);
}

TEST_F(GameHttpTest, BodyThatIsNoJsonRecordIsAFailure) {
  // "[1,2]" and "0" are valid JSON but not records, so parsing alone is not enough: a reply must
  // be an object before a callback may look up fields in it.
  const char* bodies[] = {"<html>busy</html>", "[1,2]", "0", ""};
  for (const char* body : bodies) {
    server.answer("/game/taskList", {.status = 200, .body = body, .contentType = "text/html"});
    Outcome o;
    ClientHttp::requestAsyncInGameWithParams(o.request("taskList?"));
    settle();
    EXPECT_EQ(o.successes, 0) << body;
    EXPECT_EQ(o.failures, 1) << body;
  }
}

// A status outside 2xx fails the request whatever record it carries; a reply past the size cap
// fails without a retry (asking again would bring the same).
TEST_F(GameHttpTest, FailingStatusesAndOversizedRepliesAreFailures) {
  struct Case {
    const char* what;
    vxtest::ScriptedReply reply;
    std::size_t requests;
  } cases[] = {
      {"500 with a success record", {.status = 500, .body = R"({"result":0,"tasks":[1]})"}, 1},
      {"404 with a success record", {.status = 404, .body = R"({"result":0})"}, 1},
      {"302 with a success record", {.status = 302, .body = R"({"result":0})"}, 1},
      {"past the cap", {.body = R"({"result":0})", .repeatTo = 64 * 1024 + 1}, 1},
      {"endless", {.body = R"({"result":0})", .endless = true}, 1},
  };
  // The cap is 65,536 bytes and the fourth row asks for 65,537, one more than allowed. The endless
  // reply has no end to wait for, so it must be stopped while it is still being received.
  engine::HttpClient::getInstance().setMaxReplyBytes(64 * 1024);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.clearRequests();
    server.answer("/game/taskList", c.reply);
    Outcome o;
    auto request = o.request("taskList?");
    // Two retries are allowed, which could make three requests. The expected count of 1 shows that
    // an answer of these kinds ends the request at once.
    request.reconnectTimes = 2;
    ClientHttp::requestAsyncInGameWithParams(request);
    settle();
    EXPECT_EQ(o.successes, 0);
    EXPECT_EQ(o.failures, 1);
    EXPECT_EQ(server.requestCount("/game/taskList"), c.requests);
  }
}

// A failure's text: the time-out text only when no answer came; an answer that is no usable
// reply shows the one network-failure text instead. A page's other failure text stands as it is.
TEST_F(GameHttpTest, AFailuresTextTellsNoAnswerFromAnUnusableOne) {
  const std::string web(LANGUAGE_TIPS_WEBERROR), timeOut(LANGUAGE_KEY_ERROR_NETWORK);
  struct Case {
    const char* what;
    vxtest::ScriptedReply reply;
    bool reachable;
    std::string text;
  } cases[] = {
      {"status 500", {.status = 500, .body = R"({"result":0})"}, true, web},
      {"no JSON record", {.body = "<html>", .contentType = "text/html"}, true, web},
      {"cut off", {.dropConnection = true}, true, web},
      {"past the cap", {.body = R"({"result":0})", .endless = true}, true, web},
      {"timed out", {.delayMs = 600}, true, timeOut},
      {"unreachable", {}, false, timeOut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.answer("/game/taskList", c.reply);
    std::vector<std::string> texts;
    HttpRequest request;
    // failureText() is given only the page's text, so its result depends on the failure being
    // delivered, and it is called inside the callback for that reason. The first call may have its
    // time-out text exchanged for the network-error text; the second passes a text of the page's
    // own, which must come back unchanged.
    request.failedCallback = [&texts] {
      texts.push_back(failureText(LANGUAGE_KEY_ERROR_NETWORK));
      texts.push_back(failureText("网络请求失败"));
    };
    request.timeoutForConnect = 0.2;
    request.timeoutForRead = 0.2;
    if (c.reachable) {
      request.modules = "taskList?";
      ClientHttp::requestAsyncInGameWithParams(request);
    } else {
      // Nothing is expected to listen on port 1 of the local machine, so no answer can come. The
      // address is given whole and goes through VXHttp, because the game-server path would lead to
      // the scripted server.
      request.url = "http://127.0.0.1:1/game/taskList?";
      VXHttp::requestAsyncWithParams(request);
    }
    settle();
    EXPECT_EQ(texts, (std::vector<std::string>{c.text, "网络请求失败"}));
  }
}

// A request refused from a node's per-frame update (the battle's end sends its validation from
// one) fails in a later frame, never inside the frame that asked.
TEST_F(GameHttpTest, ARequestRefusedFromAnUpdateFailsInALaterFrame) {
  struct Asker : engine::Node {
    std::function<void()> ask;
    void update(float) override {
      // The function is taken out of ask before it runs, so later frames find it empty and the
      // request is made once.
      if (auto f = std::exchange(ask, nullptr)) f();
    }
  };
  auto asker = std::make_shared<Asker>();
  scene().addChild(asker);
  asker->scheduleUpdate();
  Outcome o;
  bool asked = false;
  asker->ask = [&] {
    asked = true;
    // An unknown endpoint is refused without any network traffic, so nothing but the client's own
    // rule puts the failure off to a later frame.
    ClientHttp::requestAsyncInGameWithParams(o.request("noSuchThing?"));
  };
  // The first frame runs the update that asks, and the second delivers the failure. Stepping
  // frames singly, instead of calling settle(), is what makes the gap visible.
  stepFrames(1);
  ASSERT_TRUE(asked);
  EXPECT_EQ(o.failures, 0) << "failed inside the frame that asked";
  stepFrames(1);
  EXPECT_EQ(o.failures, 1);
}

TEST_F(GameHttpTest, ParametersTravelPercentEncodedInTheQuery) {
  Outcome o;
  auto request = o.request("useItem?");
  request.params = {{"name", "a b&c=d"}, {"baseId", 12}, {"dbIds", "[1,2]"}, {"rate", 0.5}};
  ClientHttp::requestAsyncInGameWithParams(request);
  settle();
  ASSERT_EQ(o.successes, 1);
  auto sent = server.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].path, "/game/useItem");
  // Parameters keep the order they were given in. A blank becomes %20, & becomes %26 and = becomes
  // %3D, so a value cannot be taken for a further parameter; brackets and commas are encoded as
  // well, while numbers are written plainly.
  EXPECT_EQ(sent[0].query, "name=a%20b%26c%3Dd&baseId=12&dbIds=%5B1%2C2%5D&rate=0.5");
  EXPECT_EQ(sent[0].params.find("name")->second, "a b&c=d");
  EXPECT_EQ(sent[0].params.find("dbIds")->second, "[1,2]");
}

TEST_F(GameHttpTest, AbsentAndEmptyParametersBothSendNone) {
  Outcome absent, empty;
  ClientHttp::requestAsyncInGameWithParams(absent.request("taskList?"));
  // This request has an empty record as its params, while the one above leaves the field unset.
  // Neither may add anything to the query.
  auto request = empty.request("taskList?");
  request.params = Value::object();
  ClientHttp::requestAsyncInGameWithParams(request);
  settle();
  auto sent = server.requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].query, "");
  EXPECT_EQ(sent[1].query, "");
}

TEST_F(GameHttpTest, WholeAddressGetsItsParametersAfterItsOwnQuery) {
  server.answer("/login/versionNotice", {.body = R"({"result":0,"state":1})"});
  Outcome o;
  HttpRequest request = o.request("");
  // The caller encodes what it writes into the address itself: a bare & in "a&b" would end the
  // channel value early. The entries of params are encoded and joined on with & because a query is
  // already there.
  request.url =
      server.baseUrl() + "/login/versionNotice?channel=" + engine::HttpClient::urlEncode("a&b");
  request.params = {{"v", 2}};
  VXHttp::requestAsyncWithParams(request);
  settle();
  ASSERT_EQ(o.successes, 1);
  auto sent = server.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].query, "channel=a%26b&v=2");
}

// Requests the client refuses to send fail in a later frame, as a network failure would.
TEST_F(GameHttpTest, MalformedRequestsAreRefusedWithoutSending) {
  struct Case {
    const char* what;
    std::string modules;
    Value params;
    bool noServer = false;
  } cases[] = {
      {"endpoint from data not on the list", "evil?x=1&", nullptr},
      {"path in the endpoint", "../admin?", nullptr},
      {"list parameter not encoded", "setTeam?", {{"myTeam", Value::parse("[1,2]")}}},
      {"record parameter", "setTeam?", {{"t", {{"a", 1}}}}},
      {"game server not chosen", "taskList?", nullptr, true},
  };
  for (auto& c : cases) {
    // GAME_API is shared by all game requests, so it is set anew for each row; otherwise the row
    // that empties it would also decide the outcome of rows added after it.
    GAME_API = c.noServer ? "" : server.baseUrl() + "/game/";
    Outcome o;
    auto request = o.request(c.modules);
    request.params = c.params;
    ClientHttp::requestAsyncInGameWithParams(request);
    // The refusal is already certain here, but the callback must wait for a later frame, so that
    // callers meet one order of events whether or not a request was sent.
    EXPECT_EQ(o.calls(), 0) << c.what;
    settle();
    EXPECT_EQ(o.failures, 1) << c.what;
    EXPECT_EQ(o.successes, 0) << c.what;
  }
  EXPECT_TRUE(server.requests().empty());

  Outcome file;
  // The endpoint list does not apply to a whole address, yet a file address must still end in
  // failedCallback and not as a reply.
  auto request = file.request("");
  request.url = "file:///etc/passwd";
  VXHttp::requestAsyncWithParams(request);
  settle();
  EXPECT_EQ(file.failures, 1);
}

TEST_F(GameHttpTest, RingIsShownOverItsParentUntilTheReplyIsDelivered) {
  server.answer("/game/taskList", {.delayMs = 50});
  auto page = addNode("page");
  page->setContentSize({200, 100});
  Outcome o;
  bool ringDuringCallback = true;
  auto request = o.request("taskList?");
  request.loadingType = HTTP_LOADING_TYPE::CIRCLE;
  request.loadingParent = page;
  // This replaces the callback set by Outcome, so it has to count the success itself.
  // ringDuringCallback starts as true, and only a callback that finds the ring gone can turn it
  // false.
  request.successCallback = [&](const HttpResponse&) {
    ++o.successes;
    ringDuringCallback = page->getChildByName(HttpSession::kRingName) != nullptr;
  };
  ClientHttp::requestAsyncInGameWithParams(request);
  auto* ring = page->getChildByName(HttpSession::kRingName);
  ASSERT_NE(ring, nullptr);
  // The page is 200 by 100, so its centre, where the ring belongs, is at (100, 50).
  EXPECT_EQ(ring->getPosition(), (engine::Vec2{100, 50}));
  settle();
  EXPECT_EQ(o.successes, 1);
  EXPECT_FALSE(ringDuringCallback);
  EXPECT_EQ(page->getChildByName(HttpSession::kRingName), nullptr);

  // Without a parent the ring lies on the running scene; NONE shows nothing.
  Outcome bare, quiet;
  // Assigning a fresh request also drops the loadingParent set above, which this case needs to be
  // absent.
  request = bare.request("taskList?");
  request.loadingType = HTTP_LOADING_TYPE::CIRCLE;
  ClientHttp::requestAsyncInGameWithParams(request);
  EXPECT_NE(scene().getChildByName(HttpSession::kRingName), nullptr);
  settle();
  EXPECT_EQ(scene().getChildByName(HttpSession::kRingName), nullptr);
  ClientHttp::requestAsyncInGameWithParams(quiet.request("taskList?"));
  EXPECT_EQ(scene().getChildByName(HttpSession::kRingName), nullptr);
  settle();
}

TEST_F(GameHttpTest, RetainedTargetLivesUntilItsCallbackHasRun) {
  std::weak_ptr<engine::Node> watch;
  bool aliveInCallback = false;
  {
    auto target = engine::Node::create();
    watch = target;
    HttpRequest request;
    request.modules = "taskList?";
    request.targetNeedsToRetain = target;
    request.successCallback = [&](const HttpResponse&) { aliveInCallback = !watch.expired(); };
    // The request is moved in and target ends with the block, so the test keeps no owner of its
    // own. If the node is still alive after this, the pending request is holding it.
    ClientHttp::requestAsyncInGameWithParams(std::move(request));
  }
  EXPECT_FALSE(watch.expired());
  settle();
  EXPECT_TRUE(aliveInCallback);
  EXPECT_TRUE(watch.expired()) << "released once the callback has run";
}

TEST_F(GameHttpTest, ReplyAfterItsPageClosedIsDropped) {
  server.answer("/game/taskList", {.delayMs = 50});
  auto page = addNode("page");
  auto other = addNode("other");
  Outcome closed, open;
  auto request = closed.request("taskList?");
  request.loadingType = HTTP_LOADING_TYPE::CIRCLE;
  request.loadingParent = page;
  ClientHttp::requestAsyncInGameWithParams(request);
  request = open.request("taskList?");
  // This request shows no ring and is tied to its page through targetNeedsToRetain alone. It runs
  // beside the other to show that closing one page leaves requests of another untouched.
  request.targetNeedsToRetain = other;
  ClientHttp::requestAsyncInGameWithParams(request);

  std::weak_ptr<engine::Node> watch = page;
  page->removeFromParent();
  // The page has left the scene and the test gives up its own reference, so watch can expire after
  // settle() only if the dropped request has let go of the page too.
  page.reset();
  settle();
  EXPECT_EQ(closed.calls(), 0);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(open.successes, 1) << "a page still shown gets its reply";
}

TEST_F(GameHttpTest, EndedSessionDropsEveryReplyInFlight) {
  server.answer("/game/taskList", {.delayMs = 50});
  Outcome o;
  auto request = o.request("taskList?");
  request.loadingType = HTTP_LOADING_TYPE::CIRCLE;
  ClientHttp::requestAsyncInGameWithParams(request);
  // This one is refused for its unknown name and has its failure still waiting for a later frame.
  // Ending the session must discard that as well as the reply on its way.
  ClientHttp::requestAsyncInGameWithParams(o.request("nosuch?"));
  HttpSession::getInstance().endSession();
  EXPECT_EQ(HttpSession::getInstance().inFlight(), 0u);
  EXPECT_EQ(scene().getChildByName(HttpSession::kRingName), nullptr);
  // Nothing is in flight any more, so the test waits and steps frames by itself to give the
  // delayed reply time to arrive. Only then does a count of zero show that it was dropped.
  for (int i = 0; i < 20; ++i) {
    engine::HttpClient::getInstance().waitForActivity(10);
    stepFrames(1);
  }
  EXPECT_EQ(o.calls(), 0);
}

TEST_F(GameHttpTest, CallbackMaySendTheNextRequest) {
  // Declared outside the callback because the second request reports into it after the first
  // callback has returned.
  Outcome second;
  HttpRequest first;
  first.modules = "taskList?";
  first.successCallback = [&](const HttpResponse&) {
    ClientHttp::requestAsyncInGameWithParams(second.request("levelReward?"));
  };
  ClientHttp::requestAsyncInGameWithParams(first);
  // The second request does not exist until the first reply is delivered, so a further settle()
  // follows to see it through.
  settle();
  settle();
  EXPECT_EQ(second.successes, 1);
}

}  // namespace
