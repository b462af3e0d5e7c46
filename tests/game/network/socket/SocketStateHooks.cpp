// Registers the resets of the socket session and the stores it feeds with the test harness, so
// every engine test starts without a session, a writer or stored pushes.
#include "tests/support/ResetHooks.h"
#include "tests/support/SessionResets.h"

namespace {

const bool registered = [] {
  vxtest::addResetHook([] { vxtest::resetSocketSession(); });
  return true;
}();

}  // namespace
