// The unlock check every screen uses: whether a game function (a FunctionInfoList row, function
// N in row N) is open for the player by level or by stage progress, with its tip toasted on
// request. The rows are read once, on the first check, into FUNCTION_INFO_DATA.
#pragma once

#include <optional>

#include "engine/platform/JsonValue.h"
#include "src/data/FunctionUnlock.h"

namespace vx {

// Whether function `id` is open for the player. Closed for an id without a row (0, negative,
// beyond the table); with `isToast` a closed function's tip is toasted (nothing without a tip).
bool getUnlockStatus(int id, bool isToast = false);

// The cached FunctionInfoList rows: filled on first use and kept until resetUnlockCache (the
// return to the login screen).
const engine::json::Value& functionInfoData();
void resetUnlockCache();

// The player's level and highest cleared normal stage, as the unlock rules compare them.
PlayerProgress playerProgress();

}  // namespace vx

struct FunctionAvailability {
  bool isOpen = false;
  std::optional<engine::json::Value> row;  // the function's row; absent when it has none
};

// The same rule as vx::getUnlockStatus, with the row for the caller's own tip; never toasts.
FunctionAvailability isTheFunctionAvailable(int functionId);
