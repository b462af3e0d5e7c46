// vxbattle: the developer battle program. Without a battle on the command line it opens the
// battle harness dialog (a window, or headless with --screenshot). With --heroes and --monsters
// (one wave) or --stage it runs one battle headless on the virtual clock and prints its result
// record as one JSON object; --replay plays a printed result again and prints the record the
// replay ends with. Exit status: 0 with a result; 1 when the set-up of a battle from the options
// refused or a battle did not end; 2 for bad options and for a replay file that cannot be played
// as recorded (no record, a super list or starts it cannot meet, a team past a line-up's bound,
// a set-up that refuses it), each with the reason on standard error.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/battle_dev/BattleDevPanel.h"
#include "app/battle_dev/BattleOptions.h"
#include "app/battle_dev/HarnessParams.h"
#include "app/battle_dev/HeadlessBattle.h"
#include "app/battle_dev/MonsterTableOverride.h"
#include "app/battle_dev/TestBattleLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "engine/render/RenderLoop.h"
#include "src/init/AppInit.h"
#include "src/init/GlobalValues.h"

namespace {

constexpr const char* kUsage =
    "usage: vxbattle [--heroes IDS (--monsters IDS | --stage ID)] [--seed N] [--replay FILE]\n"
    "                [--monsters-table FILE] [--res DIR] [--headless] [--screenshot FILE]\n";

// Standard output carries the one result record only: the developer lines of the run go to
// standard error meanwhile.
class StdoutToStderr {
 public:
  StdoutToStderr() : _saved(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
  }
  ~StdoutToStderr() { restore(); }
  void restore() {
    if (_saved < 0) return;
    std::fflush(stdout);
    dup2(_saved, STDOUT_FILENO);
    close(_saved);
    _saved = -1;
  }

 private:
  int _saved;
};

int runBattle(const vxbattle::BattleOptions& o, StdoutToStderr& quiet) {
  std::uint32_t seed = 0;
  if (o.seed) {
    seed = *o.seed;
  } else {
    seed = static_cast<std::uint32_t>(
        std::chrono::system_clock::now().time_since_epoch().count() & 0xffffffffu);
    std::fprintf(stderr, "vxbattle: seed %u\n", seed);
  }
  BattleParams params;
  const bool replaying = !o.replayFile.empty();
  auto refuseReplay = [&](const std::string& why) {
    std::fprintf(stderr, "vxbattle: %s refused: %s\n", o.replayFile.c_str(), why.c_str());
    return 2;
  };
  if (replaying) {
    std::ifstream in(o.replayFile);
    std::stringstream buf;
    buf << in.rdbuf();
    if (!in) return refuseReplay("it cannot be read");
    auto replay = harness::readReplay(buf.str());
    if (!replay.params) return refuseReplay(replay.refused);
    params = std::move(*replay.params);
  } else if (o.stage) {
    params = harness::stageParams(o.heroes, *o.stage);
    params.instancingid = std::stoll(*o.stage);
  } else {
    params = harness::manualParams(o.heroes, o.monsters);
  }
  if (harness::nothingToFight(params)) {
    std::fprintf(stderr, "vxbattle: set-up refused: %s\n", std::string(harness::kAddHeroToast).c_str());
    return 1;
  }
  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  auto run = harness::runHeadless(std::move(params), seed);
  if (replaying && !run.setup) return refuseReplay(run.setup.reason);
  if (replaying && !run.refused.empty()) return refuseReplay(run.refused);
  if (!run.setup) {
    std::fprintf(stderr, "vxbattle: set-up refused: %s\n", run.setup.reason.c_str());
    return 1;
  }
  if (!run.result) {
    std::fprintf(stderr, "vxbattle: the battle did not end\n");
    return 1;
  }
  quiet.restore();
  std::printf("%s\n", run.result->toJsonWithSuperStarts().dump().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string error;
  auto options = vxbattle::parseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "vxbattle: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  std::optional<StdoutToStderr> quiet;
  if (options->runsBattle()) quiet.emplace();
  auto& files = engine::FileUtils::getInstance();
  if (!options->resRoot.empty() && !files.setResourceRoot(options->resRoot)) {
    std::fprintf(stderr, "vxbattle: %s is no resource directory\n", options->resRoot.c_str());
    return 2;
  }
  AppInit::run();
  if (!options->monstersTable.empty()) {
    const std::string refused = harness::overrideMonsterTable(options->monstersTable);
    if (!refused.empty()) {
      std::fprintf(stderr, "vxbattle: monster table refused: %s\n", refused.c_str());
      return 2;
    }
  }
  harness::installBattleDevPanel();
  int rc = 0;
  if (options->runsBattle()) {
    rc = runBattle(*options, *quiet);
  } else {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    battle_test();
    const bool shotOnly = options->headless && !options->screenshot.empty();
    rc = engine::RenderLoop::run({.headless = options->headless,
                                  .frames = shotOnly ? engine::RenderLoop::kDefaultHeadlessFrames : 0,
                                  .screenshot = options->screenshot,
                                  .windowSize = kDesignSize,
                                  .title = "vxbattle",
                                  .paceToDisplay = !options->headless});
  }
  engine::Director::reset();
  return rc;
}
