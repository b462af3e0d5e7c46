// vxloopback: the loopback game server of the tests as a developer program, so that a person can
// play in a window what the tests check: it answers with the tests' fixture replies until it is
// stopped (Ctrl-C), and prints the address to give the client:
//   vxloopback [--player new|returning]
//   vxclient --server <address> --token dev
// `new` (the default) is the game loop's new player: the starter pick, the first stage and its
// result. `returning` is the returning player of ReturningPlayer.h with its socket session, as
// StandIn.h plays it: replies that follow the player, and the pushes of a live server.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "tests/devserver/GameLoopReplies.h"
#include "tests/devserver/ReturningPlayer.h"
#include "tests/devserver/StandIn.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackSocketServer.h"

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) {
  stopRequested = true;
}

void answerNewPlayer(vxtest::LoopbackHttpServer& server) {
  using namespace vxtest;
  server.answer(gameloop::kLoginPath, {.body = gameloop::kLoginReply});
  server.answer(gameloop::kStarterPickPath, {.body = gameloop::kStarterPickReply});
  server.answer(gameloop::kGuideSavePath, {.body = gameloop::kGuideSaveReply});
  server.answer(gameloop::kStageStartPath, {.body = gameloop::kStageStartReply});
  server.answer(gameloop::kValidationPath, {.body = gameloop::kStageWonReply});
}

enum class Player { New, Returning };

std::optional<Player> parsePlayer(int argc, char** argv) {
  Player player = Player::New;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg != "--player" || i + 1 >= argc) return std::nullopt;
    std::string_view value = argv[++i];
    if (value == "new") {
      player = Player::New;
    } else if (value == "returning") {
      player = Player::Returning;
    } else {
      return std::nullopt;
    }
  }
  return player;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vxtest;
  auto player = parsePlayer(argc, argv);
  if (!player) {
    std::fprintf(stderr, "usage: vxloopback [--player new|returning]\n");
    return 2;
  }
  LoopbackHttpServer server;
  std::optional<LoopbackSocketServer> socket;
  std::optional<returning::StandIn> standIn;
  if (*player == Player::Returning) {
    socket.emplace();
    standIn.emplace(server, *socket,
                    [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  } else {
    answerNewPlayer(server);
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("loopback game server at %s\n", server.baseUrl().c_str());
  std::printf("play with: vxclient --server %s --token dev\n", server.baseUrl().c_str());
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
    if (standIn) standIn->poll();
    printNew();
  }
  server.stop();
  if (socket) socket->stop();
  printNew();
  return 0;
}
