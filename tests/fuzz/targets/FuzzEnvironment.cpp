/*
 * Holds the table of fuzz targets and the surroundings each run needs. runOne loads the static
 * tables on its first call, resets the game and engine state, then calls the target, so an input's
 * outcome does not hang on the inputs before it. The libFuzzer entry and the replay test both go
 * through it.
 */
#include <string>
#include <system_error>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "src/data/GameData.h"
#include "src/db/LocalStore.h"
#include "src/manager/LayerManager.h"
#include "src/manager/PlayerStores.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/HttpSession.h"
#include "src/network/socket/MsgCenter.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/support/ResetHooks.h"
#include "tests/support/TableCheck.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace vxfuzz {

const fs::path& scratchDir() {
  static vxtest::TempDir scratch;
  return scratch.path();
}

void prepareProcess() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  gameData().firstInit(vxtest::staticDataDir());
}

void resetBetweenInputs() {
  // The player's stores and the session (the engine's own state follows in resetProcessState).
  MsgCenter::resetInstance();
  PlayerStores::resetAll();
  LayerManager::reset();
  HttpSession::reset();
  GAME_API.clear();
  LocalStore::reset();
  std::error_code ec;
  // The store is reset before its folder is deleted, and the error code keeps a failed delete from
  // throwing.
  fs::remove_all(scratchDir() / "db", ec);
  LocalStore::getInstance().setDirectory(scratchDir() / "db");
  vxtest::resetProcessState();
  // Targets add nodes to getRunningScene() without a null check, so a scene must be running before
  // they start.
  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  // Nothing a target runs may reach the network: the session's probe fails at once and its
  // toasts are dropped.
  auto& hooks = MsgCenter::record().hooks();
  hooks.pingServer = [](auto, std::function<void()> onFailure) {
    if (onFailure) onFailure();
  };
  hooks.toast = [](const std::string&) {};
}

void runOne(const FuzzTarget& target, std::string_view input) {
  prepareProcess();
  resetBetweenInputs();
  target.run(input);
}

// Empty input gives 0 and consumes nothing. With httpReply's five handlers a leading '1' (byte 49)
// gives 49 % 5 = 4, propertySync, and the JSON starts at the next byte.
std::size_t choose(std::string_view& input, std::size_t count) {
  if (input.empty() || count == 0) return 0;
  auto pick = static_cast<unsigned char>(input.front()) % count;
  input.remove_prefix(1);
  return pick;
}

namespace {
// Static storage keeps the span and pointers handed out below valid for the whole process.
constexpr FuzzTarget kTargets[] = {
    {"socket_stream", socketStream},  {"socket_message", socketMessage}, {"http_reply", httpReply},
    {"table_file", tableFile},        {"table_cells", tableCells},       {"rich_text", richText},
    {"skeleton", skeletonDescriptor}, {"bitmap_font", bitmapFont},       {"particle", particleFile},
    {"screen_reply", screenReply},
};
}  // namespace

std::span<const FuzzTarget> targets() {
  return kTargets;
}

const FuzzTarget* findTarget(std::string_view name) {
  for (const auto& t : kTargets) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

}  // namespace vxfuzz
