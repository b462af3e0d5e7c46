// vxclient_autoplay: the client exactly as vxclient starts it, with a scripted player for the
// unattended tests: after the login it picks the starter hero under the claw, closes the new-hero
// show that presents it, taps the first
// stage the chapter map shows, its fight button, the line-up's first hero and the start button,
// and once the result screen stands it writes that frame to the file of --result-shot and ends
// the run. With --city-shot it plays a returning player instead: once the login has landed on
// the main city and the socket session is logged in, it writes that frame and ends the run. It
// taps only where a player can; it is built beside the tests, never shipped. With
// --follow-tutorial it plays a new player on (RoadPlayer.h) until stage N is cleared and no
// tutorial step is pending, and ends with status 0 there, else non-zero with where it stopped.
//   vxclient_autoplay --result-shot FILE [vxclient options]
//   vxclient_autoplay --city-shot FILE [vxclient options]
//   vxclient_autoplay --follow-tutorial --until-stage N [vxclient options]
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/client/ClientMain.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/exchange_layer/ExGetNewHeroLayer.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/guide_layer/GuideSelectHeroLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpSession.h"
#include "src/network/socket/MsgCenter.h"
#include "tests/autoplay/RoadPlayer.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/TouchDriver.h"

namespace {

// The run gives up after this many frames (ten virtual minutes).
constexpr int kFrameBudget = 60 * 600;
// Frames the result screen and the city settle before their pictures.
constexpr int kResultSettleFrames = 90;
constexpr int kCitySettleFrames = 60;

enum class Step { Pick, NewHero, Stage, Fight, Lineup, Result, City, Done };

const char* stepName(Step s) {
  switch (s) {
    case Step::Pick: return "the starter hero pick";
    case Step::NewHero: return "the new-hero show";
    case Step::Stage: return "the chapter map";
    case Step::Fight: return "the stage pop-up";
    case Step::Lineup: return "the line-up";
    case Step::Result: return "the battle";
    case Step::City: return "the login to the city";
    case Step::Done: return "the result screen";
  }
  return "";
}

template <class T>
T* topLayout() {
  auto layouts = LayerManager::topModuleLayouts();
  return layouts.empty() ? nullptr : dynamic_cast<T*>(layouts.back());
}

template <class T>
T* childOfRunningScene() {
  auto* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return nullptr;
  for (const auto& c : scene->getChildren()) {
    if (auto* found = dynamic_cast<T*>(c.get())) return found;
  }
  return nullptr;
}

struct Player {
  std::string shot;
  Step step = Step::Pick;
  int frames = 0;
  int waited = 0;
  bool reached = false;
  engine::ScheduleHandle handle;

  void advance(Step next) {
    std::printf("autoplay: past %s\n", stepName(step));
    std::fflush(stdout);
    step = next;
    waited = 0;
  }

  void frame() {
    if (++frames > kFrameBudget) {
      std::printf("autoplay: stuck at %s\n", stepName(step));
      handle.stop();
      vxapp::requestStop();
      return;
    }
    ++waited;
    switch (step) {
      case Step::Pick:
        if (auto* pick = childOfRunningScene<GuideSelectHeroLayer>(); pick && pick->isClickable()) {
          vxtest::tap(*pick->getEnsureButton());
          advance(Step::NewHero);
        }
        return;
      case Step::NewHero:
        if (auto* pick = childOfRunningScene<GuideSelectHeroLayer>()) {
          auto* show = pick->getChildByName(ExGetNewHeroLayer::kName);
          auto* ok = show && waited > 30 ? vxtest::findByName(show, "okBtn") : nullptr;
          if (ok) {
            vxtest::tap(*ok);
            advance(Step::Stage);
          }
        }
        return;
      case Step::Stage: {
        StageChapterLayer* map = nullptr;
        for (auto* layout : LayerManager::topModuleLayouts()) {
          if (auto* m = dynamic_cast<StageChapterLayer*>(layout)) map = m;
        }
        if (!map || waited < 60) return;  // the map's opening settles first
        auto* cell = map->pageStrip()->cellAtIndex(map->currentPage());
        auto* point = cell ? vxtest::findByName(cell, "stage_1") : nullptr;
        if (!point) return;
        vxtest::tap(*point);
        advance(Step::Fight);
        return;
      }
      case Step::Fight:
        if (auto* pop = topLayout<StageLayer>(); pop && waited > 30) {
          if (auto* fight = vxtest::findByName(pop, "stageFight")) {
            vxtest::tap(*fight);
            advance(Step::Lineup);
          }
        }
        return;
      case Step::Lineup: {
        auto* lineup = topLayout<SelectHeroNewLayer>();
        if (!lineup || waited < 60) return;
        if (lineup->_Spine_List.empty()) {
          auto* cell = lineup->tableView()->cellAtIndex(0);
          if (auto* portrait = cell ? vxtest::findByName(cell, "portrait") : nullptr) {
            vxtest::tap(*portrait);
          }
          waited = 30;
          return;
        }
        vxtest::tap(*lineup->startButton());
        advance(Step::Result);
        return;
      }
      case Step::Result: {
        auto* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || !vxtest::findByName(scene, GameResultLayer::kName)) {
          waited = 0;
          return;
        }
        if (waited < kResultSettleFrames) return;
        writeShot();
        advance(Step::Done);
        reached = true;
        handle.stop();
        vxapp::requestStop();
        return;
      }
      case Step::City: {
        // The city stands, the socket session is logged in and every request it made (the chat
        // history among them) has been answered.
        if (!dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()) ||
            !MsgCenter::record().isSocketSafe() || HttpSession::getInstance().inFlight() > 0) {
          waited = 0;
          return;
        }
        if (waited < kCitySettleFrames) return;
        writeShot();
        std::printf("autoplay: on the city with the socket session logged in\n");
        advance(Step::Done);
        reached = true;
        handle.stop();
        vxapp::requestStop();
        return;
      }
      case Step::Done:
        return;
    }
  }

  void writeShot() {
    if (shot.empty()) return;
    auto renderer =
        engine::SdlRenderer::createOffscreen(engine::View::getInstance().getDesignSize());
    if (renderer) renderer->renderFrame();
    if (renderer && renderer->savePng(shot)) {
      std::printf("autoplay: the picture written to %s\n", shot.c_str());
    } else {
      std::printf("autoplay: the picture could not be written to %s\n", shot.c_str());
    }
  }
};

// A stage number of the command line; none when the text is not one.
std::optional<int> stageNumber(std::string_view text) {
  int n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < 1) return std::nullopt;
  return n;
}

// The new player along the tutorial's road until the stage is cleared.
int followTutorial(int untilStage, std::vector<char*>& args) {
  autoplay::RoadPlayer road(untilStage);
  engine::ScheduleHandle handle;
  int rc = vxapp::runClient(
      static_cast<int>(args.size()) - 1, args.data(),
      {.afterStart =
           [&] {
             handle = engine::Director::getInstance()->getScheduler().scheduleGlobal(
                 [&road](float) { road.frame(); }, {.interval = 0});
           },
       .beforeExit = [&handle] { handle.stop(); },
       .paceToDisplay = false});
  if (!road.over()) {
    std::printf("autoplay: the client stopped before the road ended\n");
    return rc != 0 ? rc : 3;
  }
  return rc != 0 ? rc : road.status();
}

}  // namespace

int main(int argc, char** argv) {
  Player player;
  std::vector<char*> rest{argv[0]};
  bool follow = false;
  std::optional<int> untilStage;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--follow-tutorial") {
      follow = true;
    } else if (std::string_view(argv[i]) == "--until-stage" && i + 1 < argc) {
      untilStage = stageNumber(argv[++i]);
      if (!untilStage) {
        std::fprintf(stderr, "vxclient_autoplay: --until-stage takes a stage number\n");
        return 2;
      }
    } else if (std::string_view(argv[i]) == "--result-shot" && i + 1 < argc) {
      player.shot = argv[++i];
    } else if (std::string_view(argv[i]) == "--city-shot" && i + 1 < argc) {
      player.shot = argv[++i];
      player.step = Step::City;
    } else {
      rest.push_back(argv[i]);
    }
  }
  rest.push_back(nullptr);
  if (follow != untilStage.has_value()) {
    std::fprintf(stderr, "vxclient_autoplay: --follow-tutorial goes with --until-stage N\n");
    return 2;
  }
  if (follow) return followTutorial(*untilStage, rest);
  int rc = vxapp::runClient(
      static_cast<int>(rest.size()) - 1, rest.data(),
      {.afterStart =
           [&player] {
             // War tips and announcements need the overlay above the scenes.
             if (!engine::Director::getInstance()->getNotificationNode()) {
               std::printf("autoplay: the client set no overlay above its scenes\n");
               vxapp::requestStop();
               return;
             }
             player.handle = engine::Director::getInstance()->getScheduler().scheduleGlobal(
                 [&player](float) { player.frame(); }, {.interval = 0});
           },
       .beforeExit = [&player] { player.handle.stop(); },
       .paceToDisplay = false});
  if (!player.reached) return rc != 0 ? rc : 3;
  return rc;
}
