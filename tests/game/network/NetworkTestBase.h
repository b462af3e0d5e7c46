// The fixture of the tests that talk to the loopback game server: an engine test with the server
// as GAME_API, and frame stepping that waits for the network between frames.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/ui/Label.h"
#include "src/macro/Toast.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/HttpSession.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NodeQuery.h"

namespace vxtest {

class NetworkTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GAME_API = server.baseUrl() + "/game/";
  }

  // Steps frames, waiting for network activity between them, until `done` holds or a generous
  // number of rounds has passed. Returns whether it holds.
  bool stepUntil(const std::function<bool()>& done, int rounds = 3000) {
    for (int i = 0; i < rounds && !done(); ++i) {
      engine::HttpClient::getInstance().waitForActivity(10);
      stepFrames(1);
    }
    return done();
  }

  // The same for what arrives on a loopback socket: its frames come in real time, not in frames,
  // so each round also lets a millisecond pass.
  bool stepUntilArrived(const std::function<bool()>& done, int rounds = 3000) {
    for (int i = 0; i < rounds && !done(); ++i) {
      engine::HttpClient::getInstance().waitForActivity(2);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      stepFrames(1);
    }
    return done();
  }

  // Until nothing is in flight, then a few frames more (a second callback would show there).
  void settle() {
    stepUntil([] { return HttpSession::getInstance().inFlight() == 0; });
    stepFrames(3);
  }

  // The text of the newest toast on the screen, "" when none shows.
  std::string toastText() {
    auto toasts = findAllByName(&scene(), vx::kToastName);
    if (toasts.empty()) return "";
    for (const auto& child : toasts.back()->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(child.get())) return label->getString();
    }
    return "";
  }

  LoopbackHttpServer server;
};

}  // namespace vxtest
