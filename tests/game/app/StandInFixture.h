// The fixture of the runs against the developer server (devserver/StandIn.h) as `make run`
// plays it: the game loop's fixture with the stand-in's player, new or returning, answering the
// loopback game and socket servers, and the waits a tap's requests need.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"
#include "devserver/GameLoopReplies.h"
#include "devserver/StandIn.h"
#include "src/battle/BattleLayer.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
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

  // Stage `id`'s point on the map's page shown; none without a map or on another page.
  static engine::Node* pointOn(StageChapterLayer* map, int id) {
    auto* cell = map ? map->pageStrip()->cellAtIndex(map->currentPage()) : nullptr;
    return cell ? vxtest::findByName(cell, "stage_" + std::to_string(id)) : nullptr;
  }
  // The back button of a screen: its top bar's, or its own.
  static engine::Node* backButtonOf(engine::Node* screen) {
    engine::Node* back = nullptr;
    for (const char* name : {"topBarBackBtn", "back_btn"}) {
      if (!back) back = vxtest::findByName(screen, name);
    }
    return back;
  }

  // The line-up of the stage whose map point is `point`, through its pop-up's fight button;
  // null (with a failure) when one does not open.
  SelectHeroNewLayer* openTheLineup(engine::Node* point, int id) {
    if (!point) {
      ADD_FAILURE() << "stage " << id << " is not on the page shown";
      return nullptr;
    }
    press(point);
    auto* pop = topLayout<StageLayer>();
    if (!pop) {
      ADD_FAILURE() << "stage " << id << " opened no pop-up";
      return nullptr;
    }
    press(vxtest::findByName(pop, "stageFight"));
    auto* lineup = topLayout<SelectHeroNewLayer>();
    if (!lineup) ADD_FAILURE() << "stage " << id << " opened no line-up";
    return lineup;
  }
  // From a stage's line-up with its heroes placed: the start (past the question about free
  // places), the battle up to the server's verdict, the result screen and back from it, the
  // stage pop-up closed. The heroes that fought; nothing (with a failure) when one does not come.
  std::optional<std::size_t> fightFromTheLineup(SelectHeroNewLayer& lineup, int id) {
    auto* root = lineup.getParent();
    const auto validations = server.requestCount(gameloop::kValidationPath);
    tap(*lineup.startButton());
    stepFrames(2);
    if (auto* ask = dynamic_cast<VXConfirmDialog*>(vxtest::findByName(&lineup, "start_tip_dialog")))
      tap(*ask->getRightButton());
    if (!until([&] { return childOf<BattleLayer>(root) != nullptr; })) {
      ADD_FAILURE() << "stage " << id << ": no battle; toast " << toastText();
      return std::nullopt;
    }
    const std::size_t fighters = childOf<BattleLayer>(root)->leftAnimals().size();
    if (!until([&] { return server.requestCount(gameloop::kValidationPath) > validations; },
               60 * 400)) {
      ADD_FAILURE() << "stage " << id << ": no validation";
      return std::nullopt;
    }
    letItShow(30, 2.2);
    noteTheTutorial();
    auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
    if (!result) {
      ADD_FAILURE() << "stage " << id << ": no result";
      return std::nullopt;
    }
    press(vxtest::findByName(result, GameResultLayer::kBackName));
    noteTheTutorial();
    if (auto* again = topLayout<StageLayer>()) press(vxtest::findByName(again, "popClose"));
    return fighters;
  }

  // Called where the tutorial may show a step on the way (before each step followed, after a
  // battle's verdict and after its result); a story test notes the road there.
  virtual void noteTheTutorial() {}

  LoopbackSocketServer socket;
  returning::StandIn standIn{server, socket, {}, kPlayer};
};

}  // namespace vxtest
