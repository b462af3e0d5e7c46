// The returning player of the developer loopback server on its city: logged in through the login
// screen against the loopback game and socket servers that answer as `make run`'s stand-in does
// (devserver/StandIn.h), past the limited-hero wheel the city's first entry opens.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "src/data/GameUser.h"
#include "src/layer/camp/CampDatas.h"
#include "src/layer/chatroom/ChatRoomLayer.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/macro/Toast.h"
#include "src/manager/LayerManager.h"
#include "src/network/socket/MsgCenter.h"
#include "devserver/ReturningPlayer.h"
#include "devserver/StandIn.h"
#include "tests/game/app/StandInFixture.h"
#include "tests/support/LoopbackSocketServer.h"
#include "tests/support/NodeQuery.h"

namespace vxtest {

class ReturningPlayerCity : public StandInFixture<returning::Player::Returning> {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    // The shared modules as the start-up links them.
    CampDatas::linkPlayerRecord();
    ChatRoomLayer::install();
    GuideMarg::linkPlayerRecord();
    MainCitylayer::linkTutorialHome();
    logIn();
  }

  // Logs in through the login screen and stands on the city.
  void logIn() {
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

  void TearDown() override {
    GuideMarg::getInstance().links().gotoMaincity = nullptr;
    StandInFixture::TearDown();
  }

  MainCitylayer* city() { return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()); }
  MainCityMenuLayer* hud() { return city() ? city()->getMenuLayer() : nullptr; }

  // Taps the node `name` under `root` and waits for what the tap asked.
  void pressIn(engine::Node* root, std::string_view name) {
    auto* node = vxtest::findByName(root, name);
    ASSERT_NE(node, nullptr) << name;
    press(node);
  }
  // The tutorial steps a newly cleared stage starts, followed as the player does: the target of
  // each step shown is tapped until none shows.
  void followTheTutorial() {
    for (int i = 0; i < 8; ++i) {
      noteTheTutorial();
      auto [step, story] = GuideMarg::getInstance().getCurrentGuideLayer();
      if (story) {
        press(story);
        continue;
      }
      if (!step || !step->getCurrentElement()) return;
      press(step->getCurrentElement());
    }
    ADD_FAILURE() << "the tutorial does not end";
  }

  // Takes the toasts of earlier taps off the screen.
  void clearToasts() {
    for (auto* toast : findAllByName(&scene(), vx::kToastName)) toast->removeFromParent();
  }

};

}  // namespace vxtest
