/*
 * Tells whether a function is open for the player by passing the cached FunctionInfoList rows and
 * the player's progress to FunctionUnlock::status. Both checks share one cache, which is filled on
 * first use and again after resetUnlockCache.
 */
#include "src/macro/UnlockCheck.h"

#include "src/data/FunctionUnlock.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/StageIds.h"
#include "src/data/TableRows.h"
#include "src/init/GameConstants.h"
#include "src/macro/Toast.h"

namespace {

struct UnlockCache {
  engine::json::Value rows;
  bool filled = false;
};

UnlockCache& cache() {
  static UnlockCache c;
  return c;
}

}  // namespace

namespace vx {

PlayerProgress playerProgress() {
  return {.level = static_cast<int>(gameUser().getLevel()),
          .instancingId = stage_ids::playerCleared(ChapterType::Normal)};
}

const engine::json::Value& functionInfoData() {
  auto& c = cache();
  // The flag is separate from the rows, so a table without rows is not read again at each check.
  if (!c.filled) {
    c.rows = table_rows::asList(gameData().getDataFromCSV("FunctionInfoList"));
    c.filled = true;
  }
  return c.rows;
}

void resetUnlockCache() {
  cache() = {};
}

bool getUnlockStatus(int id, bool isToast) {
  UnlockStatus status = FunctionUnlock::status(functionInfoData(), id, playerProgress());
  if (!status.open && isToast && !status.tip.empty()) VXTOAST(status.tip);
  return status.open;
}

}  // namespace vx

FunctionAvailability isTheFunctionAvailable(int functionId) {
  const auto& rows = vx::functionInfoData();
  UnlockStatus status = FunctionUnlock::status(rows, functionId, vx::playerProgress());
  FunctionAvailability result{.isOpen = status.open};
  // Function 3 is at index 2; hasRow keeps an id without a row from indexing the list.
  if (status.hasRow) result.row = rows[static_cast<std::size_t>(functionId - 1)];
  return result;
}
