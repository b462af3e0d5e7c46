// Registers the resets of the game-server clients and of the screen stack with the test harness,
// so every engine test starts with nothing in flight, no game server chosen and an empty stack.
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/HttpSession.h"
#include "tests/support/ResetHooks.h"

namespace {

const bool registered = [] {
  vxtest::addResetHook([] {
    LayerManager::reset();
    HttpSession::reset();
    GAME_API.clear();
  });
  return true;
}();

}  // namespace
