/*
 * Turns game calls into HTTP requests and hands them to HttpSession. Almost every public method
 * only names its endpoint and passes its arguments to typed, which builds the request and sorts
 * the outcome into success, refusal by the server or failed transfer. Replies arrive later through
 * the stored callbacks, so nothing here returns a result. The battle replay is the exception in
 * its handling: its reply goes to one player function shared by the whole program.
 */
#include "src/network/http/ClientHttp.h"

#include <cstdio>
#include <utility>

#include "engine/platform/Json.h"
#include "src/language/LanguageZh.h"
#include "src/macro/Toast.h"
#include "src/network/http/HttpSession.h"

namespace {

// Returns a reference to one function-local static, so the setter and the reply handler share the
// same object. It is empty until setBattleReplayPlayer fills it.
std::function<void(const HttpResponse&)>& replayPlayer() {
  static std::function<void(const HttpResponse&)> player;
  return player;
}

}  // namespace

void ClientHttp::requestAsyncInGameWithParams(HttpRequest request) {
  HttpSession::getInstance().sendInGame(std::move(request));
}

// An empty success or failure is allowed and is skipped. With passRefusalOne, a reply whose result
// is 1 counts as a success too, although isResultOk may reject it.
void ClientHttp::typed(std::string_view endpoint, Target target, Value params, Success success,
                       Failure failure, bool passRefusalOne) {
  HttpRequest request;
  request.modules = std::string(endpoint);
  request.params = std::move(params);
  request.loadingType = HTTP_LOADING_TYPE::CIRCLE;
  request.loadingParent = target;
  request.targetNeedsToRetain = target;
  // The handlers are captured by copy because this method returns before the reply arrives, and
  // failure is needed by both callbacks, so it cannot be moved into the first.
  request.successCallback = [success, failure, passRefusalOne](const HttpResponse& reply) {
    // A missing or non-numeric result gives an empty optional, which never equals 1.0.
    bool one = engine::json::toNumber(engine::json::member(reply, "result")) == 1.0;
    if (isResultOk(reply) || (passRefusalOne && one)) {
      if (success) success(reply);
      return;
    }
    VXTOAST(refusalText(reply));
    // The toast is already shown when failure runs. The pointer refers to the reply of this call,
    // so a handler should copy what it wants to keep.
    if (failure) failure(&reply);
  };
  request.failedCallback = [failure] {
    VXTOAST(LANGUAGE_TIPS_WEBERROR);
    // A null pointer tells the handler that there is no reply to read, so each failure handler has
    // to test it before use.
    if (failure) failure(nullptr);
  };
  requestAsyncInGameWithParams(std::move(request));
}

void ClientHttp::httpActivity(std::string_view endpoint, Target target, Success success,
                              Value params, Failure failure) {
  // The comparison is exact and includes the question mark: only "allRank?" gets its result 1
  // replies delivered to success.
  typed(endpoint, std::move(target), std::move(params), std::move(success), std::move(failure),
        endpoint == "allRank?");
}

void ClientHttp::httpCommon(std::string_view endpoint, Target target, Value params,
                            Success success) {
  // Without a failure handler a refusal or web error still shows its toast, but the caller is not
  // told.
  typed(endpoint, std::move(target), std::move(params), std::move(success), {});
}

void ClientHttp::http_StartChallenge(Target target, BattleType type, Value params, Success success,
                                     Failure failure) {
  // A named key can only be set on an object, so params of any other kind are discarded and
  // replaced by an empty one.
  if (!params.is_object()) params = Value::object();
  // Overwrites a battleType already in params; the type argument decides.
  params["battleType"] = static_cast<int>(type);
  typed("startChallenge?", std::move(target), std::move(params), std::move(success),
        std::move(failure));
}

void ClientHttp::http_EctypeBattleBegin(Target target, Success success, Failure failure,
                                        Value params) {
  typed("ectypeBattleBegin?", std::move(target), std::move(params), std::move(success),
        std::move(failure));
}

void ClientHttp::http_SendFightValidation(Target target, Success success, Failure failure,
                                          const Value& battleResult) {
  // The battle result travels as one JSON text inside the parameters, not as a nested object.
  typed("fightValidation?", std::move(target), {{"battleResult", battleResult.dump()}},
        std::move(success), std::move(failure));
}

void ClientHttp::http_AsuraBattleResult(Target target, Success success, Failure failure) {
  typed("asuraBattleResult?", std::move(target), {}, std::move(success), std::move(failure));
}

void ClientHttp::httpGuildSetDefenceGroup(Target target, Success success, Value params) {
  typed("setGuildDefenceGroup?", std::move(target), std::move(params), std::move(success), {});
}

void ClientHttp::http_OpenServerActivityList(Target target, Success success, Failure failure) {
  typed("openServerActivityList?", std::move(target), {}, std::move(success), std::move(failure));
}

void ClientHttp::http_OpenServerActivityReward(Target target, Success success, Value params) {
  typed("openServerActivityReward?", std::move(target), std::move(params), std::move(success), {});
}

void ClientHttp::httpLoginTaskReward(Target target, Success success, Value params) {
  typed("loginTaskReward?", std::move(target), std::move(params), std::move(success), {});
}

void ClientHttp::httpReplayBatlle(Target target, const Value& reportId) {
  typed("replayBattle?", std::move(target), {{"reportId", reportId}},
        [](const HttpResponse& reply) {
          // The player is looked up when the reply arrives, not when the request is sent, so one
          // set in the meantime is used.
          if (auto& player = replayPlayer()) {
            player(reply);
          } else {
            std::printf("http: no battle replay player; the report is not shown\n");
          }
        },
        {});
}

void ClientHttp::setBattleReplayPlayer(std::function<void(const HttpResponse&)> player) {
  // Replaces the previous player; passing an empty function removes it, and later replays are then
  // only logged.
  replayPlayer() = std::move(player);
}

void ClientHttp::httpHeroResetBackInfo(Target target, Success success, Value params,
                                       Failure failure) {
  typed("heroResetBackInfo?", std::move(target), std::move(params), std::move(success),
        std::move(failure));
}

// Only the result code is examined on the way to success. Whether the reply answers for the hero
// asked, with values a hero can have, is for the success handler to check before it applies
// anything, for example with heroReplyFits.
void ClientHttp::httpHeroOneKeyEquip(Target target, Success success, Value params,
                                     Failure failure) {
  typed("heroOneKeyEquip?", std::move(target), std::move(params), std::move(success),
        std::move(failure));
}

void ClientHttp::httpHeroOneKeyStrength(Target target, Success success, Value params,
                                        Failure failure) {
  typed("heroOneKeyStrength?", std::move(target), std::move(params), std::move(success),
        std::move(failure));
}

void ClientHttp::httpHeroStarUp(Target target, Success success, Value params, Failure failure) {
  typed("heroStarUp?", std::move(target), std::move(params), std::move(success),
        std::move(failure));
}

void ClientHttp::httpReHandling(Target target, Success success, Value params, Failure failure) {
  typed("reHandling?", std::move(target), std::move(params), std::move(success),
        std::move(failure));
}
