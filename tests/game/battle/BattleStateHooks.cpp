// Registers the reset of the battles' walking-speed factor with the test harness: a test that
// toggles the speed leaves the next battle at the speed a process starts with.
#include "src/battle/BattleControls.h"
#include "tests/support/ResetHooks.h"

namespace {

const bool registered = [] {
  vxtest::addResetHook([] { BATTLE_TIME_SCALE = BATTLE_SPEED::X2; });
  return true;
}();

}  // namespace
