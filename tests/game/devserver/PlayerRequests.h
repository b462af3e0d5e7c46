// Requests to the developer server's player in process (devserver/StandIn.h), as the tests of
// its rules send them: one request and the reply it gets, and whether a reply is a refusal the
// client shows; a battle record as the line-up sends it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "devserver/StandIn.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleConst.h"
#include "src/battle/BattleResult.h"

namespace vxtest {

// Sends one request to the player and reads the reply it gets (the path's fixture reply where
// the rules leave it to one).
inline engine::json::Value ask(returning::PlayerState& player, const std::string& path,
                               std::vector<std::pair<std::string, std::string>> params = {},
                               std::string fixture = R"({"result":0})") {
  RecordedRequest request{.method = "POST", .path = path};
  for (auto& [k, v] : params) request.params.emplace(k, v);
  player.follow(request, fixture);
  return engine::json::parse(fixture).value_or(engine::json::Value());
}

inline bool refused(const engine::json::Value& reply) {
  return engine::json::getInt(reply, "result", 0) != 0 &&
         !engine::json::getString(reply, "msg").empty();
}

// A record as the line-up sends it: the player's units with the hit points they ended with.
inline std::string battleRecord(int result, std::vector<double> hpEnd, std::int64_t stage,
                                BattleType type = BattleType::PVE) {
  BattleResult r{.battleType = type, .result = result, .star = 3, .instancingid = stage};
  r.left.emplace_back();
  int k = 0;
  for (double hp : hpEnd) {
    r.left[0].push_back({.id = 37, .heroid = 37, .hp_begin = 1500, .hp_end = hp, .standId = ++k});
  }
  return r.toJson().dump();
}

}  // namespace vxtest
