// Registers the game-server clients' reset with the test harness, so every engine test starts
// with nothing in flight and no game server chosen.
#include "src/network/http/HttpRequest.h"
#include "src/network/http/HttpSession.h"
#include "tests/support/ResetHooks.h"

namespace {

const bool registered = [] {
  vxtest::addResetHook([] {
    HttpSession::reset();
    GAME_API.clear();
  });
  return true;
}();

}  // namespace
