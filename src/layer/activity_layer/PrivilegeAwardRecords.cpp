/*
 * Turns the state list into a vector and keeps it current in place: parseStates builds it,
 * patchState overwrites one entry from a reply, and stateOf finds an entry. The caller owns the
 * vector; stateOf points into it, so the pointer is good only until the vector is resized or
 * reassigned.
 */
#include "src/layer/activity_layer/PrivilegeAwardRecords.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Json.h"

namespace privilegeAward {

namespace json = engine::json;

std::vector<PackState> parseStates(const Value& list) {
  std::vector<PackState> out;
  if (!list.is_array()) return out;
  for (const auto& entry : list) {
    auto id = json::toInteger<std::int64_t>(json::member(entry, "configId"));
    if (!id) {
      std::printf("privilege packs: state %s names no pack; left out\n", entry.dump().c_str());
      continue;
    }
    // A missing buyState falls back to 1, not bought, because 0 would show the pack as bought.
    out.push_back({.configId = *id,
                   .state = {.buyState = json::getInteger<int>(entry, "buyState", 1),
                             .rewardState = json::getInteger<int>(entry, "rewardState"),
                             .surplusCount = json::getInt(entry, "surplusCount")}});
  }
  // Entries with the same id keep their list order, and both lookups take the first of them.
  std::stable_sort(out.begin(), out.end(),
                   [](const PackState& a, const PackState& b) { return a.configId < b.configId; });
  return out;
}

std::optional<std::int64_t> patchState(std::vector<PackState>& states, const Value& reply,
                                       Patch kind) {
  auto id = json::toInteger<std::int64_t>(json::member(reply, "configId"));
  if (!id) return std::nullopt;
  for (auto& s : states) {
    if (s.configId != *id) continue;
    // The current value is the fallback, so a field the reply lacks stays unchanged.
    if (kind == Patch::Purchase) s.state.buyState = json::getInteger<int>(reply, "buyState", s.state.buyState);
    s.state.rewardState = json::getInteger<int>(reply, "rewardState", s.state.rewardState);
    s.state.surplusCount = json::getInt(reply, "surplusCount", s.state.surplusCount);
    return s.configId;
  }
  return std::nullopt;
}

const PackState* stateOf(const std::vector<PackState>& states, std::int64_t configId) {
  for (const auto& s : states) {
    if (s.configId == configId) return &s;
  }
  return nullptr;
}

}  // namespace privilegeAward
