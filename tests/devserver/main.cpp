// vxloopback: the loopback game server of the game loop tests as a developer program, so that a
// person can play the same flow in a window: it answers with the tests' fixture replies until it
// is stopped (Ctrl-C), and prints the address to give the client:
//   vxclient --server <address> --token dev
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "tests/devserver/GameLoopReplies.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) { stopRequested = true; }

}  // namespace

int main() {
  using namespace vxtest;
  LoopbackHttpServer server;
  server.answer(gameloop::kLoginPath, {.body = gameloop::kLoginReply});
  server.answer(gameloop::kStarterPickPath, {.body = gameloop::kStarterPickReply});
  server.answer(gameloop::kGuideSavePath, {.body = gameloop::kGuideSaveReply});
  server.answer(gameloop::kStageStartPath, {.body = gameloop::kStageStartReply});
  server.answer(gameloop::kValidationPath, {.body = gameloop::kStageWonReply});
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("loopback game server at %s\n", server.baseUrl().c_str());
  std::printf("play with: vxclient --server %s --token dev\n", server.baseUrl().c_str());
  std::fflush(stdout);
  std::size_t seen = 0;
  auto printNew = [&] {
    auto requests = server.requests();
    for (; seen < requests.size(); ++seen) {
      std::printf("%s %s\n", requests[seen].method.c_str(), requests[seen].path.c_str());
    }
    std::fflush(stdout);
  };
  while (!stopRequested) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    printNew();
  }
  server.stop();
  printNew();
  return 0;
}
