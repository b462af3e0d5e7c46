// vxclient: the process entry. Reads the command line, sets the resource root, runs the start-up,
// starts the Director with an empty scene and runs frames of 1/60 s, paced to real time, until --frames is reached or a SIGINT/SIGTERM
// asks it to stop.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "src/init/AppInit.h"
#include "src/layer/login_layer/LoginArgs.h"
#include "src/layer/login_layer/LoginLayer.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
  g_stop = 1;
}

constexpr double kFrameSeconds = 1.0 / 60;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::string error;
  // The way in: --server URL and --token TOKEN belong to the login screen.
  auto login = LoginArgs::take(args, error);
  auto options = login ? vxapp::parseOptions(args, error) : std::nullopt;
  if (!options) {
    std::fprintf(stderr,
                 "vxclient: %s\nusage: vxclient [--headless] [--frames N] [--res DIR] "
                 "[--server URL --token TOKEN]\n",
                 error.c_str());
    return 2;
  }

  auto& files = engine::FileUtils::getInstance();
  if (!options->resRoot.empty() && !files.setResourceRoot(options->resRoot)) {
    std::fprintf(stderr, "vxclient: %s is no resource directory\n", options->resRoot.c_str());
    return 2;
  }
  std::printf("vxclient: resources from %s\n", files.getResourceRoot().c_str());
  AppInit::run();

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  engine::Director* director = engine::Director::getInstance();
  // The first screens: the loading tip, then the login screen.
  LoginLayer::startClient(*login);

  using Clock = std::chrono::steady_clock;
  const auto frameLength =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
  auto next = Clock::now();
  for (std::int64_t frame = 0; !g_stop && (!options->frames || frame < *options->frames); ++frame) {
    director->step(kFrameSeconds);
    next += frameLength;
    std::this_thread::sleep_until(next);
  }

  engine::Director::reset();
  return 0;
}
