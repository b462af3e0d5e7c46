// Registers the resets of the game-server clients, of the screen stack and of the registries of
// screens (modules by path, jump targets) with the test harness, so every engine test starts
// with nothing in flight, no game server chosen, an empty stack and no screen registered: a test
// registers what it opens, as it would have to in a process of its own.
#include "src/framework/ModuleLoader.h"
#include "src/macro/ReplaceLayer.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/HttpSession.h"
#include "tests/support/ResetHooks.h"

namespace {

const bool registered = [] {
  vxtest::addResetHook([] {
    LayerManager::reset();
    ModuleLoader::clear();
    JumpTargets::clear();
    HttpSession::reset();
    GAME_API.clear();
  });
  return true;
}();

}  // namespace
