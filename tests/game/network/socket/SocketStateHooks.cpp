// Registers the resets of the socket session and of the logged-in player's stores with the test
// harness, so every engine test starts without a session, a writer or stored pushes. The stores
// reset through their one owner, as the return to the login screen does.
#include "src/manager/PlayerStores.h"
#include "src/network/socket/MsgCenter.h"
#include "tests/support/ResetHooks.h"

namespace {

const bool registered = [] {
  vxtest::addResetHook([] {
    MsgCenter::resetInstance();
    PlayerStores::resetAll();
  });
  return true;
}();

}  // namespace
