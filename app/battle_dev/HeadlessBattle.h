// Runs one battle on the Director's virtual clock, frame after frame of 1/60 s, as fast as the
// processor allows, until it hands over its result (or, for a replay, ends), and gives the
// record. The caller's running scene holds the battle while it runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/battle/BattleLayer.h"

namespace harness {

struct HeadlessRun {
  BattleSetup setup;
  std::optional<BattleResult> result;  // none when the set-up refused or the battle never ended
  std::string refused;  // a replay stopped short: why (BattleLayer::replayRefusal)
  long long frames = 0;
};

// The parameters of a battle that a printed result records: its heroes and monster waves, the
// stage (instancingid) for its stories and backgrounds, and its draws and supers to replay.
std::optional<BattleParams> replayParams(const BattleResult& result);

// A replay file's text read whole: the parameters to replay it with, or why it cannot be replayed
// as recorded: it holds no record (no JSON object), a part of its super list or starts is
// unreadable, it has no player team, or its player team (or the one wave of a record without a
// stage) holds more units than kTeamBound.
struct ReplayFile {
  std::optional<BattleParams> params;
  std::string refused;
};
ReplayFile readReplay(std::string_view text);

HeadlessRun runHeadless(BattleParams params, std::uint32_t seed,
                        long long maxFrames = 60LL * 60 * 30);

}  // namespace harness
