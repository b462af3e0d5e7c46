/*
 * Checks the ClientHttp wrappers, which turn a game operation into a request for one endpoint and
 * sort the outcome three ways: result 0 runs the success function, another result runs the failure
 * function with the reply, and a lost connection runs it with null. A table brings wrappers of
 * differing signatures to one call form, so a single loop can take each through all three. Answers
 * are scripted before the call, and counters and toasts are read after settle(), because delivery
 * comes later.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/language/LanguageZh.h"
#include "src/network/http/ClientHttp.h"
#include "tests/game/network/NetworkTestBase.h"

using engine::json::Value;

namespace {

// The functions handed out capture this, so a Calls object must stay where it is until settle()
// has delivered the requests that use it.
struct Calls {
  int successes = 0;
  int refusals = 0;
  int failures = 0;
  ClientHttp::Success success() {
    return [this](const HttpResponse&) { ++successes; };
  }
  ClientHttp::Failure failure() {
    // A null reply means that no answer came, and a non-null one is the server's refusal. Counting
    // them apart lets a test tell which of the two the wrapper reported.
    return [this](const HttpResponse* reply) { ++(reply ? refusals : failures); };
  }
};

// One wrapper called with its arguments, and the path it reaches.
struct Wrapper {
  const char* name;
  const char* path;
  std::function<void(ClientHttp::Target, Calls&)> call;
};

// The wrappers disagree on the order of parameters, success and failure, so each lambda puts them
// in the order its wrapper wants. A wrapper added here is covered by the loop below without
// further code.
std::vector<Wrapper> wrappersWithFailure() {
  return {
      {"http_StartChallenge", "/game/startChallenge",
       [](auto t, Calls& c) {
         ClientHttp::http_StartChallenge(t, BattleType::ELITE_PVE, {{"ectypeId", 7}}, c.success(),
                                         c.failure());
       }},
      {"http_EctypeBattleBegin", "/game/ectypeBattleBegin",
       [](auto t, Calls& c) {
         ClientHttp::http_EctypeBattleBegin(t, c.success(), c.failure(), {{"myTeam", "[1,2]"}});
       }},
      {"http_SendFightValidation", "/game/fightValidation",
       [](auto t, Calls& c) {
         ClientHttp::http_SendFightValidation(t, c.success(), c.failure(), {{"star", 3}});
       }},
      {"http_AsuraBattleResult", "/game/asuraBattleResult",
       [](auto t, Calls& c) { ClientHttp::http_AsuraBattleResult(t, c.success(), c.failure()); }},
      {"httpHeroResetBackInfo", "/game/heroResetBackInfo",
       [](auto t, Calls& c) {
         ClientHttp::httpHeroResetBackInfo(t, c.success(), {{"petId", 3}}, c.failure());
       }},
      {"httpHeroOneKeyEquip", "/game/heroOneKeyEquip",
       [](auto t, Calls& c) {
         ClientHttp::httpHeroOneKeyEquip(t, c.success(), {{"petId", 3}}, c.failure());
       }},
      {"httpHeroOneKeyStrength", "/game/heroOneKeyStrength",
       [](auto t, Calls& c) {
         ClientHttp::httpHeroOneKeyStrength(t, c.success(), {{"petId", 3}}, c.failure());
       }},
      {"httpHeroStarUp", "/game/heroStarUp",
       [](auto t, Calls& c) {
         ClientHttp::httpHeroStarUp(t, c.success(), {{"petId", 3}}, c.failure());
       }},
      {"httpReHandling", "/game/reHandling",
       [](auto t, Calls& c) {
         ClientHttp::httpReHandling(t, c.success(), {{"petId", 3}}, c.failure());
       }},
  };
}

class ClientHttpWrappersTest : public vxtest::NetworkTest {
 protected:
  std::shared_ptr<engine::Node> target() { return addNode("page"); }
};

TEST_F(ClientHttpWrappersTest, SuccessOnlyOnResultZeroAndTheWrapperReportsTheRest) {
  for (const auto& w : wrappersWithFailure()) {
    // Success.
    server.answer(w.path, {.body = R"({"result":"0"})"});
    Calls ok;
    auto page = target();
    w.call(page, ok);
    // The ring has to be up as soon as the call returns, before settle() lets the reply in, and
    // gone again once the reply is delivered.
    EXPECT_NE(page->getChildByName(HttpSession::kRingName), nullptr) << w.name;
    settle();
    EXPECT_EQ(ok.successes, 1) << w.name;
    EXPECT_EQ(ok.refusals + ok.failures, 0) << w.name;
    EXPECT_EQ(page->getChildByName(HttpSession::kRingName), nullptr) << w.name;

    // Refusal: the reply goes to the failure function and its msg to a toast.
    server.answer(w.path, {.body = R"({"result":1,"msg":"不足"})"});
    Calls refused;
    w.call(page, refused);
    settle();
    EXPECT_EQ(refused.successes, 0) << w.name;
    EXPECT_EQ(refused.refusals, 1) << w.name;
    EXPECT_EQ(toastText(), "不足") << w.name;

    // No reply: the failure function without one, and the network-error text.
    server.answer(w.path, {.dropConnection = true});
    Calls lost;
    w.call(page, lost);
    settle();
    EXPECT_EQ(lost.failures, 1) << w.name;
    EXPECT_EQ(lost.successes + lost.refusals, 0) << w.name;
    EXPECT_EQ(toastText(), LANGUAGE_TIPS_WEBERROR) << w.name;
  }
}

TEST_F(ClientHttpWrappersTest, WrappersSendTheirOperationsParameters) {
  for (const auto& w : wrappersWithFailure()) server.answer(w.path, {});
  Calls c;
  auto page = target();
  // The failure function is left out here, which the wrapper allows.
  ClientHttp::http_StartChallenge(page, BattleType::ELITE_PVE, {{"ectypeId", 7}}, c.success());
  ClientHttp::http_SendFightValidation(page, c.success(), c.failure(),
                                       {{"star", 3}, {"left", Value::array()}});
  settle();
  ASSERT_EQ(c.successes, 2);
  for (const auto& r : server.requests()) {
    if (r.path == "/game/startChallenge") {
      EXPECT_EQ(r.params.find("ectypeId")->second, "7");
      // The battle type travels as its number in text form, so ELITE_PVE is expected as "2" beside
      // the caller's own ectypeId.
      EXPECT_EQ(r.params.find("battleType")->second, "2");
    } else {
      // The whole record goes out as JSON text in the one parameter battleResult, keys in the
      // order given and the empty list kept as [].
      EXPECT_EQ(r.params.find("battleResult")->second, R"({"star":3,"left":[]})");
    }
  }
}

TEST_F(ClientHttpWrappersTest, RefusalWithoutAFailureFunctionIsOnlyToasted) {
  server.answer("/game/loginTaskReward", {.body = R"({"result":5})"});
  Calls c;
  ClientHttp::httpLoginTaskReward(target(), c.success(), {{"day", 2}});
  settle();
  EXPECT_EQ(c.successes, 0);
  EXPECT_EQ(toastText(), LANGUAGE_TIPS_WEBERROR) << "no msg: the network-error text";
}

TEST_F(ClientHttpWrappersTest, OnlyTheRankRaceGetsItsResultOneReply) {
  server.answer("/game/allRank", {.body = R"({"result":1,"msg":"未开启"})"});
  server.answer("/game/totalLoginReward", {.body = R"({"result":1,"msg":"未开启"})"});
  Calls rank, other;
  // Both endpoints answer with the same refusal, so the differing success counts can come only
  // from the endpoint name. A caller of allRank must therefore read the result itself.
  ClientHttp::httpActivity("allRank?", target(), rank.success());
  ClientHttp::httpActivity("totalLoginReward?", target(), other.success());
  settle();
  EXPECT_EQ(rank.successes, 1);
  EXPECT_EQ(other.successes, 0);
}

TEST_F(ClientHttpWrappersTest, EndpointFromAHubRowMustBeKnown) {
  // Neither name is accepted: one holds a path and the other has text after its question mark. No
  // request reaches the server, and the player sees the network-error toast.
  Calls c;
  ClientHttp::httpActivity("../../admin?", target(), c.success());
  ClientHttp::httpCommon("drop?table=x", target(), {}, c.success());
  settle();
  EXPECT_EQ(c.successes, 0);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(toastText(), LANGUAGE_TIPS_WEBERROR);
}

TEST_F(ClientHttpWrappersTest, ReplayedReportGoesToTheReplayPlayer) {
  server.answer("/game/replayBattle", {.body = R"({"result":0,"report":{"id":9}})"});
  Value played;
  // The player is set for ClientHttp as a whole and writes to the local played, so it is taken out
  // again after settle(), before played goes out of scope.
  ClientHttp::setBattleReplayPlayer([&](const HttpResponse& reply) { played = reply["report"]; });
  ClientHttp::httpReplayBatlle(nullptr, 9);
  settle();
  ClientHttp::setBattleReplayPlayer(nullptr);
  EXPECT_EQ(played, Value::parse(R"({"id":9})"));
  EXPECT_EQ(server.requests().at(0).params.find("reportId")->second, "9");
}

}  // namespace
