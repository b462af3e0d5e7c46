// The client from its login against the loopback game server through the main city, the
// adventure chapter map, a stage pop-up and the stage's line-up to a battle the client plays to
// its end, the validation of its record and the result screen.
#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleLayer.h"
#include "src/data/GameData.h"
#include "src/db/CopiesData.h"
#include "src/db/DBTableHero.h"
#include "src/layer/gameresult_layer/GameResultLayer.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "src/layer/topBarLayer/TopBarLayer.h"
#include "src/manager/LayerManager.h"
#include "src/init/GlobalValues.h"
#include "tests/support/GalleryPng.h"
#include "tests/devserver/GameLoopReplies.h"
#include "tests/game/app/GameLoopFixture.h"

namespace vxtest {
namespace {

class GameLoop : public GameLoopFixture {};

BattleLayer* battleIn(engine::Node* root) { return GameLoopFixture::childOf<BattleLayer>(root); }

TEST_F(GameLoop, FromLoginToStageResult) {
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
  StageChapterLayer* map = nullptr;
  for (auto* layout : LayerManager::topModuleLayouts()) {
    if (auto* m = dynamic_cast<StageChapterLayer*>(layout)) map = m;
  }
  ASSERT_NE(map, nullptr);
  auto* cell = map->pageStrip()->cellAtIndex(map->currentPage());
  ASSERT_NE(cell, nullptr);
  auto* first = vxtest::findByName(cell, "stage_1");
  ASSERT_NE(first, nullptr);
  tap(*first);
  stepFrames(2);
  auto* pop = topLayout<StageLayer>();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->params().data["instancingid"], 1);

  tap(*vxtest::findByName(pop, "stageFight"));
  stepSeconds(1);
  auto* lineup = topLayout<SelectHeroNewLayer>();
  ASSERT_NE(lineup, nullptr);
  EXPECT_EQ(lineup->_battle_type, BattleType::PVE);
  EXPECT_EQ(lineup->_instancingid, 1);
  ASSERT_TRUE(lineup->_reward_item["monsters"].is_array());

  // The player picks the heroes of the list and starts.
  for (int i = 0; i < 3; ++i) {
    auto* heroCell = lineup->tableView()->cellAtIndex(i);
    ASSERT_NE(heroCell, nullptr);
    tap(*vxtest::findByName(heroCell, "portrait"));
    stepSeconds(0.5);
  }
  ASSERT_EQ(lineup->_Spine_List.size(), 3u);
  auto* root = lineup->getParent();
  ASSERT_NE(root, nullptr);
  server.answer(gameloop::kStageStartPath, {.body = gameloop::kStageStartReply});
  server.answer(gameloop::kValidationPath, {.body = gameloop::kStageWonReply});
  tap(*lineup->startButton());
  ASSERT_TRUE(stepUntil([&] { return battleIn(root) != nullptr; }));
  EXPECT_EQ(battleIn(root)->leftAnimals().size(), 3u);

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
  stepSeconds(2.1);
  auto* result = dynamic_cast<GameResultLayer*>(vxtest::findByName(root, GameResultLayer::kName));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->stars(), 2);

  // Back from the result the map shows the progress: stage 1 lit with the server's two stars,
  // stage 2 open, stage 3 previewed, and the stamina the stage cost.
  tap(*vxtest::findByName(result, GameResultLayer::kBackName));
  stepSeconds(1);
  if (auto* stagePop = topLayout<StageLayer>()) {
    tap(*vxtest::findByName(stagePop, "popClose"));
    stepSeconds(0.5);
  }
  ASSERT_EQ(topLayout<StageChapterLayer>(), map);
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

}  // namespace
}  // namespace vxtest
