// Registers the team-copy room's process state with the test harness: every engine test starts
// with the process's own robot delay and no room marked open.
#include "src/init/GlobalValues.h"
#include "src/layer/multiCopy/MultiCopyPrepareLayer.h"
#include "tests/support/ResetHooks.h"

namespace {

const bool kMultiCopyRoomHooksRegistered = [] {
  vxtest::addResetHook([] {
    MultiCopyPrepareLayer::reset();
    IS_MULTICOPYPREPARELAYER_EXIT = false;
  });
  return true;
}();

}  // namespace
