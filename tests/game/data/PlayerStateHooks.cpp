// Registers the player record's and the local store's resets with the test harness, so every
// engine test starts from default player values, no links of the record and an empty local
// store in its own directory.
#include <atomic>
#include <filesystem>
#include <string>

#include "src/data/GameUser.h"
#include "src/db/LocalStore.h"
#include "tests/support/ResetHooks.h"
#include "tests/support/TempDir.h"

namespace {

const bool registered = [] {
  vxtest::addResetHook([] {
    static vxtest::TempDir root;
    static int run = 0;
    std::error_code ec;
    std::filesystem::remove_all(root.path() / ("run" + std::to_string(run)), ec);
    ++run;
    GameUser::reset();
    // The reset keeps the record's links (the app links them once at start-up); a test links
    // what it needs, as a process of its own would have to.
    gameUser().links() = GameUser::Links{};
    LocalStore::reset();
    LocalStore::getInstance().setDirectory(root.path() / ("run" + std::to_string(run)));
  });
  return true;
}();

}  // namespace
