// The privilege packs' states ("powerGiftList?") decoded once, sorted by pack id, and the
// replies of a purchase or a claim, which patch the state of the pack they name. A state is
// paired with its `TeGift` row by id, never by its place in the list.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/data/PrivilegeGift.h"

namespace privilegeAward {

using Value = engine::json::Value;

inline constexpr int kBought = 0;  // buyState: 0 bought, 1 not bought
inline constexpr int kClaimOpen = 1;

struct PackState {
  std::int64_t configId = 0;
  PrivilegeGift::PackState state;

  bool bought() const { return state.buyState == kBought; }
  bool claimOpen() const { return state.rewardState == kClaimOpen; }
};

// The list's entries in ascending id; an entry without a numeric id is printed and left out.
std::vector<PackState> parseStates(const Value& list);

// Which fields a reply carries: a purchase also the purchase state.
enum class Patch { Purchase, Claim };
// The state of the pack the reply names takes the reply's fields; the id of the patched pack,
// nothing when the reply names no listed pack (then nothing changes).
std::optional<std::int64_t> patchState(std::vector<PackState>& states, const Value& reply,
                                       Patch kind);

const PackState* stateOf(const std::vector<PackState>& states, std::int64_t configId);

}  // namespace privilegeAward
