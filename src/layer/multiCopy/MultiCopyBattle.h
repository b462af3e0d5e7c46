// The team-copy battle the room starts when the server opens it: the battle's parameters from the
// copy row and the start reply (the members' heroes of `myTeam` and the `monsters`, each side
// sorted by attack range, all monsters one wave), and the result record sent for validation.
#pragma once

#include <optional>

#include "engine/platform/JsonFwd.h"
#include "src/battle/BattleParams.h"
#include "src/layer/multiCopy/MultiCopyRecords.h"

namespace multiCopyBattle {

// The battle of the reply; nothing when it brings no monster or no hero. The end callback is
// left empty.
std::optional<BattleParams> params(const MultiCopyRow& row, const engine::json::Value& reply);

}  // namespace multiCopyBattle
