// The battle launch of the copy line-up screen: the start request of the copy kind, the battle
// built from its reply, the copy's table row and the stage, the battle scene with the copy's HUD
// in the line-up's pushed module, the validation of the result record and the result screen 2 s
// after its reply. A copy without a table row, or a reply that yields no enemy wave, keeps the
// line-up screen as it was. The validation reply is checked whole as a stage's is
// (lineupLaunch::stagePayment, with the heroes that fought): one it refuses pays nothing. A
// reply without `fightResult` is judged by the battle's own outcome and pays its `bagGodStone`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"
#include "src/battle/BattleParams.h"
#include "src/init/GameConstants.h"

class SelectHeroCopyLayer;

namespace copyLaunch {

using Value = engine::json::Value;

// The saved stage line-up {heroid1..heroid5, teamid 1}: the ids in stage order, 0 for an empty
// place.
Value stageTeamRecord(const std::vector<long long>& stageIds);

// The start request's parameters: `ectypeId` or `configId` with the copy id (none when the copy
// has no id), and for the jade copy and the world boss `myTeam`, the JSON list of the stage's
// hero ids in stage order. Nothing for a kind that is no copy.
std::optional<Value> startParams(BattleType type, const Value& copyId,
                                 const std::vector<long long>& stageIds);

// The copy's table row: by `instancingid` (the gold copy by the level the reply names), the
// guild boss by `id`; an empty record when there is none. The world boss has no row.
Value copyRow(BattleType type, const Value& copyId, const Value& reply = Value::object());

// What a start reply becomes.
struct Plan {
  BattleParams params;  // the end callback left empty
  Value boss;           // the boss record of the world and guild boss, else null
  std::optional<std::int64_t> ectypeLevel;  // the gold copy's level
  double goldRate = 0.1;                    // the gold copy's `gold`
  long long killaward = 0;                  // the gold copy's award for the kill
};
// Nothing when the copy's row is missing or no enemy wave comes of the reply.
std::optional<Plan> plan(const SelectHeroCopyLayer& screen, const Value& reply,
                         const Value& copyId);

// The start button's hand-over: the request, then the battle.
void BattleClickCallback(SelectHeroCopyLayer& screen, const Value& copyId);

}  // namespace copyLaunch
