// The fixture of the runs against the developer server (devserver/StandIn.h) as `make run`
// plays it: the game loop's fixture with the stand-in's player, new or returning, answering the
// loopback game and socket servers, and the waits a tap's requests need.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/net/HttpClient.h"
#include "devserver/StandIn.h"
#include "tests/game/app/GameLoopFixture.h"
#include "tests/support/LoopbackSocketServer.h"

namespace vxtest {

template <returning::Player kPlayer>
class StandInFixture : public GameLoopFixture {
 protected:
  // Every request of the test got its reply: the stand-in answers all that the screens send.
  void TearDown() override {
    for (const auto& request : server.unanswered()) {
      ADD_FAILURE() << request.path << "?" << request.query << " got no reply (404)";
    }
    GameLoopFixture::TearDown();
  }

  // Frames until `done` holds, the stand-in answering and pushing in between.
  bool until(const std::function<bool()>& done, int rounds = 3000) {
    return stepUntilArrived(
        [&] {
          standIn.poll();
          return done();
        },
        rounds);
  }

  // Waits `frames` frames for what a tap asked of the servers, then until the touch shield of
  // what it opened has gone, then `after` seconds more.
  void letItShow(int frames = 30, double after = 1.2) {
    for (int i = 0; i < frames; ++i) {
      standIn.poll();
      engine::HttpClient::getInstance().waitForActivity(5);
      stepFrames(1);
    }
    settle();
    if (after > 0) stepSeconds(after);
  }

  // Taps a node and waits for what the tap asked of the servers.
  void press(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    tap(*node);
    letItShow();
  }

  LoopbackSocketServer socket;
  returning::StandIn standIn{server, socket, {}, kPlayer};
};

}  // namespace vxtest
