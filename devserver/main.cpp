// vxloopback: the developer game server as a program, so that a person can play in a window what
// the screens' tests check: it answers as StandIn.h does until it is stopped (Ctrl-C), keeping
// its players in a file of the user's data folder (PlayerFile.h), and prints the address to give
// the client:
//   vxloopback [--player new|returning] [--fresh] [--stamina-seconds S]
//   vxclient --server <address> --token dev
// `new` (the default) is the game loop's new player on an account of its own: the starter pick,
// the first stage and its result. `returning` is the returning player of ReturningPlayer.h with
// its socket session, as the last run left it; `--fresh` starts it again as at first.
// `--stamina-seconds S`: a stamina point comes back every S seconds (300 unless given).
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "devserver/PlayerFile.h"
#include "devserver/ReturningPlayer.h"
#include "devserver/StandIn.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackSocketServer.h"

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) {
  stopRequested = true;
}

using devserver::returning::Player;

struct Options {
  Player player = Player::New;
  bool fresh = false;
  std::chrono::seconds staminaEvery = devserver::returning::PlayerState::kStaminaEvery;
};

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--fresh") {
      options.fresh = true;
      continue;
    }
    if (arg == "--stamina-seconds" && i + 1 < argc) {
      const int seconds = std::atoi(argv[++i]);
      if (seconds < 1) return std::nullopt;
      options.staminaEvery = std::chrono::seconds(seconds);
      continue;
    }
    if (arg != "--player" || i + 1 >= argc) return std::nullopt;
    std::string_view value = argv[++i];
    if (value == "new") {
      options.player = Player::New;
    } else if (value == "returning") {
      options.player = Player::Returning;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace devserver;
  using vxtest::LoopbackHttpServer;
  using vxtest::LoopbackSocketServer;
  auto options = parseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: vxloopback [--player new|returning] [--fresh] [--stamina-seconds S]\n");
    return 2;
  }
  const auto file = returning::PlayerFile::defaultPath();
  if (file.empty()) {
    std::fprintf(stderr, "vxloopback: no user data folder (neither XDG_DATA_HOME nor HOME)\n");
    return 1;
  }
  LoopbackHttpServer server;
  LoopbackSocketServer socket;
  returning::StandIn standIn(
      server, socket, [](const std::string& line) { std::printf("%s\n", line.c_str()); },
      options->player, returning::KeptPlayers{.file = file, .fresh = options->fresh});
  if (!standIn.keptOnDisk()) {
    std::fprintf(stderr, "vxloopback: the players cannot be kept in %s\n", file.c_str());
    return 1;
  }
  standIn.setStaminaEvery(options->staminaEvery);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("loopback game server at %s\n", server.baseUrl().c_str());
  std::printf("play with: vxclient --server %s --token dev\n", server.baseUrl().c_str());
  const auto player = standIn.player();
  std::printf("the %s player, user id %lld, kept in %s\n",
              player.kind() == Player::New ? "new" : "returning", player.userId(), file.c_str());
  std::fflush(stdout);
  std::size_t seen = 0;
  auto printNew = [&] {
    auto requests = server.requests();
    for (; seen < requests.size(); ++seen) {
      const auto& r = requests[seen];
      std::printf("%s %s%s\n", r.method.c_str(), r.path.c_str(),
                  r.scripted ? "" : " (404: no reply scripted)");
    }
    std::fflush(stdout);
  };
  while (!stopRequested) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    standIn.poll();
    printNew();
  }
  server.stop();
  socket.stop();
  printNew();
  return 0;
}
