// The developer game server's rules (ServerRules.h): which rule answers a request.
#include "devserver/ServerRules.h"

#include <optional>

namespace devserver::returning {

using Value = engine::json::Value;

std::optional<Value> PlayerState::answerByRule(const RecordedRequest& request) {
  for (const auto& entry : Rules::kRules) {
    if (request.path == entry.path) return entry.rule(*this, request);
  }
  return std::nullopt;
}

}  // namespace devserver::returning
