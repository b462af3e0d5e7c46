// ClientHttp: the game-server client object most screens use. Sends in-game requests, and offers
// typed wrappers that build the request of one operation, show its ring over the target, report
// a refusal or a network failure to the player themselves and call the success function only on
// result 0.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "src/init/GameConstants.h"
#include "src/network/http/HttpRequest.h"

class ClientHttp {
 public:
  using Value = engine::json::Value;
  using Target = std::shared_ptr<engine::Node>;
  using Success = std::function<void(const HttpResponse&)>;
  // The refusal's reply, or null when no reply came.
  using Failure = std::function<void(const HttpResponse*)>;

  // To GAME_API followed by `modules`, with `params`.
  static void requestAsyncInGameWithParams(HttpRequest request);

  // An activity hub's tab request; the endpoint is the hub row's. The rank race's "allRank?"
  // also hands over a reply with result 1, which its pages answer themselves. `failure` runs
  // after the refusal's or the network notice's toast.
  static void httpActivity(std::string_view endpoint, Target target, Success success,
                           Value params = {}, Failure failure = {});
  static void httpCommon(std::string_view endpoint, Target target, Value params, Success success);

  // Battles: the start of a battle of the kind, the start of a stage, the result's validation
  // (the result record travels as one JSON text) and the hero draft's end.
  static void http_StartChallenge(Target target, BattleType type, Value params, Success success,
                                  Failure failure = {});
  static void http_EctypeBattleBegin(Target target, Success success, Failure failure, Value params);
  static void http_SendFightValidation(Target target, Success success, Failure failure,
                                       const Value& battleResult);
  static void http_AsuraBattleResult(Target target, Success success, Failure failure);
  static void httpGuildSetDefenceGroup(Target target, Success success, Value params);

  // The seven-day carnival and the login tasks.
  // The list's `failure` runs after the refusal's or the network notice's toast.
  static void http_OpenServerActivityList(Target target, Success success, Failure failure = {});
  static void http_OpenServerActivityReward(Target target, Success success, Value params);
  static void httpLoginTaskReward(Target target, Success success, Value params);

  // Fetches a stored fight report and hands it to the battle replay player.
  static void httpReplayBatlle(Target target, const Value& reportId);
  static void setBattleReplayPlayer(std::function<void(const HttpResponse&)> player);

  // The hero screen's operations.
  static void httpHeroResetBackInfo(Target target, Success success, Value params,
                                    Failure failure = {});
  static void httpHeroOneKeyEquip(Target target, Success success, Value params,
                                  Failure failure = {});
  static void httpHeroOneKeyStrength(Target target, Success success, Value params,
                                     Failure failure = {});
  static void httpHeroStarUp(Target target, Success success, Value params, Failure failure = {});
  static void httpReHandling(Target target, Success success, Value params, Failure failure = {});

 private:
  static void typed(std::string_view endpoint, Target target, Value params, Success success,
                    Failure failure, bool passRefusalOne = false);
};
