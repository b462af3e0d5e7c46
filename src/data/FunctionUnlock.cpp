/*
 * Decides from table rows and the player's progress whether a function is open, and which tip or
 * refusal goes with it. The table lookup and the inline gate share the test in isRowOpen but treat
 * unknown unlock types in opposite ways: the first keeps them closed, the second lets them pass.
 */
#include "src/data/FunctionUnlock.h"

#include "engine/platform/Json.h"

namespace json = engine::json;

bool FunctionUnlock::isRowOpen(const json::Value& row, const PlayerProgress& player) {
  auto threshold = json::toNumber(json::member(row, "unlockparam"));
  // Without a threshold the row stays closed, whatever its type.
  if (!threshold) return false;
  switch (json::getInt(row, "unlocktype")) {
    case kByLevel:
      return player.level >= *threshold;
    case kByStage:
      return player.instancingId >= *threshold;
    default:
      return false;
  }
}

UnlockStatus FunctionUnlock::status(const json::Value& functionRows, int functionId,
                                    const PlayerProgress& player) {
  UnlockStatus result;
  if (!functionRows.is_array() || functionId < 1 ||
      static_cast<std::size_t>(functionId) > functionRows.size()) {
    return result;
  }
  // Ids count from 1 and rows from 0, so function 5 is row 4; the range check above keeps the
  // index valid.
  const json::Value& row = functionRows[static_cast<std::size_t>(functionId - 1)];
  result.hasRow = row.is_object();
  result.open = isRowOpen(row, player);
  result.tip = json::getString(row, "tip");
  return result;
}

// The unlock type is deliberately not read, so a row of type 1 is measured against the stage id
// here too.
bool FunctionUnlock::isStageReached(const json::Value& row, int instancingId) {
  auto threshold = json::toNumber(json::member(row, "unlockparam"));
  return threshold && instancingId >= *threshold;
}

json::Value FunctionUnlock::buildingRow(const json::Value& functionRows, int buildingId) {
  if (functionRows.is_array()) {
    for (const auto& row : functionRows) {
      if (json::getInt(row, "buildingid") == buildingId) return row;
    }
  }
  return json::Value::object();
}

std::string FunctionUnlock::buildingTip(const json::Value& functionRows, int buildingId) {
  return json::getString(buildingRow(functionRows, buildingId), "tip");
}

FunctionUnlock::Gate FunctionUnlock::inlineGate(const json::Value& row,
                                                const PlayerProgress& player) {
  auto type = json::getInt(row, "unlocktype");
  // This test has to come before isRowOpen, which answers false for other types and would turn
  // them into a refusal.
  if (type != kByLevel && type != kByStage) return Gate::Pass;
  if (isRowOpen(row, player)) return Gate::Pass;
  return type == kByStage ? Gate::StageClosed : Gate::LevelClosed;
}
