// The client from its login against the loopback game server through the main city, the
// adventure chapter map, a stage pop-up and the stage's line-up to a battle the client plays to
// its end, the validation of its record and the result screen.
#include <gtest/gtest.h>

#include <functional>

#include "engine/event/EventListenerKeyboard.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "src/gui/VXConfirmDialog.h"
#include "src/battle/BattleLayer.h"
#include "src/data/GameData.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableHero.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "src/layer/topBarLayer/TopBarLayer.h"
#include "src/manager/LayerManager.h"
#include "src/init/GlobalValues.h"
#include "tests/support/GalleryPng.h"
#include "tests/support/TouchDriver.h"
#include "devserver/GameLoopReplies.h"
#include "tests/game/app/GameLoopFixture.h"

namespace vxtest {
namespace {

BattleLayer* battleIn(engine::Node* under) {
  return GameLoopFixture::childOf<BattleLayer>(under);
}

class GameLoop : public GameLoopFixture {
 protected:
  // From the login of a player with three heroes through the city, the chapter map, the first
  // stage's pop-up and its line-up to the start of the battle.
  void playFirstStage(const char* validationReply = gameloop::kStageWonReply) {
    // A returning player: the login record carries the heroes the player owns.
    engine::json::Value heroes = engine::json::Value::array();
    for (auto [id, range] : {std::pair{1, 100}, std::pair{3, 300}, std::pair{4, 200}}) {
      heroes.push_back({{"id", id}, {"starLevel", 3}, {"power", 100}, {"attackrange", range},
                        {"level", 30}, {"advance", 1}});
    }
    auto login = engine::json::parse(gameloop::kLoginReply);
    ASSERT_TRUE(login);
    (*login)["level"] = 12;
    (*login)["pets"] = heroes;
    server.answer(gameloop::kLoginPath, {.body = login->dump()});
    LoginLayer::showOnNewScene({.server = server.baseUrl(), .token = "tok"});
    tap(*findByName("loginButton"));
    ASSERT_TRUE(stepUntil([] { return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()); }));
    EXPECT_EQ(DBTableHero::getData(1001).size(), 3u);

    // The city's adventure button.
    stepSeconds(1);
    auto* adventure = findByName("menu_experice");
    ASSERT_NE(adventure, nullptr);
    tap(*adventure);
    stepSeconds(2);
    map = nullptr;
    for (auto* layout : LayerManager::topModuleLayouts()) {
      if (auto* m = dynamic_cast<StageChapterLayer*>(layout)) map = m;
    }
    ASSERT_NE(map, nullptr);
    cell = map->pageStrip()->cellAtIndex(map->currentPage());
    ASSERT_NE(cell, nullptr);
    auto* first = vxtest::findByName(cell, "stage_1");
    ASSERT_NE(first, nullptr);
    tap(*first);
    stepFrames(2);
    pop = topLayout<StageLayer>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->params().data["instancingid"], 1);

    fightSpot = vxtest::worldCentre(*vxtest::findByName(pop, "stageFight"));
    tap(*vxtest::findByName(pop, "stageFight"));
    stepSeconds(1);
    auto* lineup = topLayout<SelectHeroNewLayer>();
    ASSERT_NE(lineup, nullptr);
    EXPECT_EQ(lineup->_battle_type, BattleType::PVE);
    EXPECT_EQ(lineup->_instancingid, 1);
    ASSERT_TRUE(lineup->_reward_item["monsters"].is_array());

    // In the first chapter a pointer leads the player: the second hero, then the start button;
    // other taps meanwhile reach nothing.
    for (int i : {1, 0, 2}) {
      auto* heroCell = lineup->tableView()->cellAtIndex(i);
      ASSERT_NE(heroCell, nullptr);
      tap(*vxtest::findByName(heroCell, "portrait"));
      stepSeconds(0.5);
    }
    ASSERT_EQ(lineup->_Spine_List.size(), 1u);
    root = lineup->getParent();
    ASSERT_NE(root, nullptr);
    server.answer(gameloop::kStageStartPath, {.body = gameloop::kStageStartReply});
    server.answer(gameloop::kValidationPath, {.body = validationReply});
    tap(*lineup->startButton());
    stepFrames(2);
    // Two heroes could still join: the player goes on all the same.
    auto* ask = dynamic_cast<VXConfirmDialog*>(vxtest::findByName(lineup, "start_tip_dialog"));
    ASSERT_NE(ask, nullptr);
    tap(*ask->getRightButton());
    ASSERT_TRUE(stepUntil([&] { return battleIn(root) != nullptr; }));
    EXPECT_EQ(battleIn(root)->leftAnimals().size(), 1u);
  }

  // The result screen 2 s after the validation (`look` sees it); its back button, and the stage
  // pop-up closed: the map shows again.
  void backFromTheResult(const std::function<void(GameResultLayer&)>& look = {}) {
    stepSeconds(2.1);
    auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
    ASSERT_NE(result, nullptr);
    if (look) look(*result);
    tap(*vxtest::findByName(result, GameResultLayer::kBackName));
    stepSeconds(1);
    if (auto* stagePop = topLayout<StageLayer>()) {
      tap(*vxtest::findByName(stagePop, "popClose"));
      stepSeconds(0.5);
    }
    ASSERT_EQ(topLayout<StageChapterLayer>(), map);
  }

  StageChapterLayer* map = nullptr;
  engine::Node* cell = nullptr;
  StageLayer* pop = nullptr;
  engine::Node* root = nullptr;
  engine::Vec2 fightSpot;  // where the stage pop-up's fight button stood
};

TEST_F(GameLoop, FromLoginToStageResult) {
  playFirstStage();
  ASSERT_FALSE(HasFatalFailure());

  // The client plays the battle to its end and sends its record for validation.
  ASSERT_TRUE(stepUntil([&] { return server.requestCount(gameloop::kValidationPath) > 0; },
                        60 * 400));
  std::string sent;
  for (const auto& r : server.requests()) {
    if (r.path != gameloop::kValidationPath) continue;
    auto it = r.params.find("battleResult");
    if (it != r.params.end()) sent = it->second;
  }
  auto record = engine::json::parse(sent);
  ASSERT_TRUE(record) << sent;
  EXPECT_EQ(engine::json::getInt(*record, "instancingid"), 1);
  EXPECT_EQ(engine::json::getInt(*record, "result"), 1);  // won: every monster of the wave fell
  ASSERT_EQ((*record)["right"][0].size(), 4u);
  for (const auto& monster : (*record)["right"][0]) EXPECT_EQ(monster["hp_end"], 0);
  EXPECT_FALSE((*record)["randomList"]["left"].empty());

  // The server's stars are stored, and the result screen stands over the battle after 2 s.
  stepUntil([] { return HttpSession::getInstance().inFlight() == 0; });
  EXPECT_EQ(CopiesData::GetNormalStar(1), 2);
  // Back from the result the map shows the progress: stage 1 lit with the server's two stars,
  // stage 2 open, stage 3 previewed, and the stamina the stage cost.
  backFromTheResult([](GameResultLayer& result) { EXPECT_EQ(result.stars(), 2); });
  ASSERT_FALSE(HasFatalFailure());
  saveOffscreenPng(scene(), kDesignSize, "map_after_win.png");
  cell = map->pageStrip()->cellAtIndex(map->currentPage());
  ASSERT_NE(cell, nullptr);
  auto* plate = vxtest::findByName(vxtest::findByName(cell, "stage_1"), "sword");
  ASSERT_NE(plate, nullptr);
  EXPECT_NE(plate->getChildByName("star_2"), nullptr);
  EXPECT_EQ(plate->getChildByName("star_3"), nullptr);
  EXPECT_NE(vxtest::findByName(cell, "stage_3"), nullptr) << "the stage after the next previewed";
  auto* bar = dynamic_cast<TopBarLayer*>(vxtest::findByName(map, "TopBarLayer"));
  ASSERT_NE(bar, nullptr);
  const auto figures = bar->getFigureTexts();
  ASSERT_FALSE(figures.empty());
  EXPECT_LT(gameUser().getTiliNow(), 60) << "the stage cost stamina";
  EXPECT_EQ(figures.front(), std::to_string(static_cast<int>(gameUser().getTiliNow())))
      << "the stamina after the stage";
}

// A stage the server judges lost costs its stamina all the same: the map's bar shows what is
// left once the player is back from the result, and so does the city's.
TEST_F(GameLoop, ALostStageShowsTheStaminaItCostOnTheMapAndTheCity) {
  playFirstStage(gameloop::kStageLostReply);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(stepUntil([&] { return server.requestCount(gameloop::kValidationPath) > 0; },
                        60 * 400));
  stepUntil([] { return HttpSession::getInstance().inFlight() == 0; });
  EXPECT_EQ(gameUser().getTiliNow(), 55) << "the first stage costs 5 of the 60";
  EXPECT_EQ(gameUser().getInstancingId(), 0) << "nothing cleared";
  backFromTheResult();
  ASSERT_FALSE(HasFatalFailure());
  auto* bar = dynamic_cast<TopBarLayer*>(vxtest::findByName(map, "TopBarLayer"));
  ASSERT_NE(bar, nullptr);
  ASSERT_FALSE(bar->getFigureTexts().empty());
  EXPECT_EQ(bar->getFigureTexts().front(), "55") << "the map's stamina after the lost stage";
  tap(*vxtest::findByName(map, "topBarBackBtn"));
  stepSeconds(0.5);
  auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
  ASSERT_NE(city, nullptr);
  ASSERT_NE(city->getMenuLayer(), nullptr);
  EXPECT_EQ(city->getMenuLayer()->getCurrencyLabel(1)->getString(), "55/60");
}

// A validation the server refuses (a stage not reached) says so: its text on the notice that
// leaves the battle, and no progress is stored.
TEST_F(GameLoop, ARefusedValidationShowsTheServersText) {
  playFirstStage(R"({"result":1,"msg":"尚未通关前面的关卡"})");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(stepUntil([&] { return server.requestCount(gameloop::kValidationPath) > 0; },
                        60 * 400));
  stepUntil([] { return HttpSession::getInstance().inFlight() == 0; });
  stepFrames(2);
  auto* notice = findByName("battleFailTip");
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(vxtest::findByText(notice, "尚未通关前面的关卡"), nullptr);
  EXPECT_EQ(gameUser().getInstancingId(), 0);
  EXPECT_FALSE(CopiesData::GetNormalStar(1).has_value());
}

// The back key (Escape) goes back the way the screens' own buttons do: in the battle it pauses
// and a second press goes on; on the result it leaves; then it closes the stage pop-up, takes
// the line-up back to the map and the map back to the city.
TEST_F(GameLoop, TheBackKeyGoesBackAScreenAtATime) {
  auto back = [&] {
    events().keyReleased(engine::KeyCode::Back);
    stepSeconds(0.5);
  };
  playFirstStage();
  ASSERT_FALSE(HasFatalFailure());
  stepSeconds(1);
  back();
  EXPECT_NE(vxtest::findByName(root, "battlePauseLayer"), nullptr) << "the battle pauses";
  back();
  EXPECT_EQ(vxtest::findByName(root, "battlePauseLayer"), nullptr) << "and goes on";
  ASSERT_TRUE(stepUntil([&] { return server.requestCount(gameloop::kValidationPath) > 0; },
                        60 * 400));
  ASSERT_TRUE(stepUntil(
      [&] { return vxtest::findByName(root, GameResultLayer::kName) != nullptr; }, 60 * 5));
  stepSeconds(0.5);
  back();
  ASSERT_NE(topLayout<StageLayer>(), nullptr) << "the result left for the map and its pop-up";
  back();
  EXPECT_EQ(topLayout<StageLayer>(), nullptr);
  ASSERT_EQ(topLayout<StageChapterLayer>(), map);

  // The line-up of the next stage (where the map now points) goes back to the map.
  cell = map->pageStrip()->cellAtIndex(map->currentPage());
  ASSERT_NE(cell, nullptr);
  tap(*vxtest::findByName(cell, "stage_2"));
  stepSeconds(0.5);
  ASSERT_NE(topLayout<StageLayer>(), nullptr);
  tap(*vxtest::findByName(topLayout<StageLayer>(), "stageFight"));
  stepSeconds(1);
  ASSERT_NE(topLayout<SelectHeroNewLayer>(), nullptr);
  back();
  EXPECT_EQ(topLayout<SelectHeroNewLayer>(), nullptr);
  ASSERT_NE(topLayout<StageLayer>(), nullptr);
  back();
  ASSERT_EQ(topLayout<StageChapterLayer>(), map);
  back();
  EXPECT_NE(dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()), nullptr);
  EXPECT_EQ(LayerManager::topModuleLayouts().size(), 1u) << "back on the city";
}

// A screen that closes from a tap takes the taps that follow until the screen beneath shows
// again: neither the second tap of a double tap on the result's back button nor taps in a row
// from the end of the battle reach the stage pop-up's fight button below.
class TapsThrough : public GameLoop {
 protected:
  // `inARow`: taps at the fight button's spot every tenth of a second from the end of the battle
  // while the result is awaited and shows, and after the back button's tap; otherwise one second
  // tap there `doubleTapFrames` after the back button's.
  void playAndLeaveTheResult(bool inARow, int doubleTapFrames = 0) {
    playFirstStage();
    ASSERT_FALSE(HasFatalFailure());
    auto* lineup = topLayout<SelectHeroNewLayer>();  // the module the battle runs in
    ASSERT_TRUE(stepUntil([&] { return server.requestCount(gameloop::kValidationPath) > 0; },
                          60 * 400));
    stepUntil([] { return HttpSession::getInstance().inFlight() == 0; });
    int frame = 0;
    auto step = [&] {
      if (inARow && ++frame % 6 == 0) tapAt(fightSpot);
      stepFrames(1);
    };
    GameResultLayer* result = nullptr;
    for (int i = 0; i < 60 * 3 && !result; ++i) {
      step();
      result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
    }
    ASSERT_NE(result, nullptr) << "the result shows";
    for (int i = 0; i < 30; ++i) step();
    tap(*vxtest::findByName(result, GameResultLayer::kBackName));
    if (!inARow) {
      stepFrames(doubleTapFrames);
      tapAt(fightSpot);
    }
    for (int i = 0; i < 20; ++i) step();
    auto* top = topLayout<SelectHeroNewLayer>();
    EXPECT_TRUE(top == nullptr || top == lineup) << "no line-up opened again";
    stepSeconds(1);
    EXPECT_EQ(topLayout<SelectHeroNewLayer>(), nullptr) << "no line-up opened again";
    // Once the map shows, the fight button works again.
    auto* stagePop = topLayout<StageLayer>();
    ASSERT_NE(stagePop, nullptr);
    tap(*vxtest::findByName(stagePop, "stageFight"));
    stepSeconds(1);
    EXPECT_NE(topLayout<SelectHeroNewLayer>(), nullptr);
  }
};

// A window hands over every event that came since the last frame at once: the second tap of a
// quick double tap comes in the same frame as the first, a slower one in the next frame.
TEST_F(TapsThrough, QuickDoubleTapOnTheResultsBackButton) { playAndLeaveTheResult(false, 0); }

TEST_F(TapsThrough, SlowDoubleTapOnTheResultsBackButton) { playAndLeaveTheResult(false, 1); }

TEST_F(TapsThrough, TapsInARowFromTheEndOfTheBattle) { playAndLeaveTheResult(true); }

}  // namespace
}  // namespace vxtest
