// The returning player of the developer loopback server on its city: logged in through the login
// screen against the loopback game and socket servers that answer as `make run`'s stand-in does
// (devserver/StandIn.h), past the limited-hero wheel the city's first entry opens.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/layer/camp/CampDatas.h"
#include "src/layer/chatroom/ChatRoomLayer.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/network/socket/MsgCenter.h"
#include "devserver/ReturningPlayer.h"
#include "devserver/StandIn.h"
#include "tests/game/app/GameLoopFixture.h"
#include "tests/support/LoopbackSocketServer.h"
#include "tests/support/NodeQuery.h"

namespace vxtest {

class ReturningPlayerCity : public GameLoopFixture {
 protected:
  void SetUp() override {
    GameLoopFixture::SetUp();
    // The shared modules as the start-up links them.
    CampDatas::linkPlayerRecord();
    ChatRoomLayer::install();
    GuideMarg::linkPlayerRecord();
    LoginLayer::showOnNewScene({.server = server.baseUrl(), .token = "dev"});
    tap(*findByName("loginButton"));
    // Logged in on the socket, with the claim flags the server sends after the login.
    ASSERT_TRUE(until([] {
      const auto flags = gameUser().getActivibyStatus();
      return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()) &&
             MsgCenter::record().isSocketSafe() && flags.is_array() && !flags.empty();
    }));
    stepSeconds(2);
    settle();
    // The limited-hero activity is open, so the city's first entry shows its wheel: the player
    // closes it with the page's back button and stands on the city.
    auto* wheel = findByName("TimeHeroTurnLayer");
    ASSERT_NE(wheel, nullptr) << "the first entry shows the limited-hero wheel";
    auto* back = vxtest::findByName(wheel, "topBarBackBtn");
    ASSERT_NE(back, nullptr);
    tap(*back);
    stepSeconds(0.2);  // a screen closed by a tap holds the next taps a moment
    settle();
    ASSERT_EQ(findByName("TimeHeroTurnLayer"), nullptr);
  }

  // Every request of the test got its reply: the stand-in answers all that the screens send.
  void TearDown() override {
    for (const auto& request : server.unanswered()) {
      ADD_FAILURE() << request.path << "?" << request.query << " got no reply (404)";
    }
    GameLoopFixture::TearDown();
  }

  // Frames until `done` holds, the stand-in answering and pushing in between.
  bool until(const std::function<bool()>& done) {
    return stepUntilArrived([&] {
      standIn.poll();
      return done();
    });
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

  MainCitylayer* city() { return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()); }
  MainCityMenuLayer* hud() { return city() ? city()->getMenuLayer() : nullptr; }

  // Takes the toasts of earlier taps off the screen.
  void clearToasts() {
    for (auto* toast : findAllByName(&scene(), vx::kToastName)) toast->removeFromParent();
  }

  LoopbackSocketServer socket;
  returning::StandIn standIn{server, socket};
};

}  // namespace vxtest
