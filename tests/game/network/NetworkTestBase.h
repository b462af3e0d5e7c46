// The fixture of the tests that talk to the loopback game server: an engine test with the server
// as GAME_API, and frame stepping that waits for the network between frames.
#pragma once

#include <functional>

#include "engine/net/HttpClient.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/HttpSession.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttpServer.h"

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

  // Until nothing is in flight, then a few frames more (a second callback would show there).
  void settle() {
    stepUntil([] { return HttpSession::getInstance().inFlight() == 0; });
    stepFrames(3);
  }

  LoopbackHttpServer server;
};

}  // namespace vxtest
