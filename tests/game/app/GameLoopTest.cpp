// The client from its login against the loopback game server through the main city, the
// adventure chapter map and a stage pop-up to the stage's line-up screen.
#include <gtest/gtest.h>

#include "src/data/GameData.h"
#include "src/framework/ModuleLoader.h"
#include "src/init/ModuleList.h"
#include "src/layer/login_layer/LoginLayer.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/layer/selHeroLayer/SelectHeroNewLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/stageChapterLayer/StageLayer.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/LayerManager.h"
#include "tests/devserver/GameLoopReplies.h"
#include "tests/game/network/NetworkTestBase.h"
#include "tests/support/TableCheck.h"

namespace vxtest {
namespace {

template <class T>
T* topLayout() {
  auto layouts = LayerManager::topModuleLayouts();
  return layouts.empty() ? nullptr : dynamic_cast<T*>(layouts.back());
}

class GameLoop : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    GAME_API.clear();
    gameData().firstInit(staticDataDir());
    vx::resetUnlockCache();
    ModuleList::registerAll(ModuleLoader::getInstance());
  }
  void TearDown() override {
    NetworkTest::TearDown();
    GameData::reset();
    vx::resetUnlockCache();
  }
};

TEST_F(GameLoop, FromLoginToTheStageLineup) {
  server.answer(gameloop::kLoginPath, {.body = gameloop::kLoginReply});
  LoginLayer::showOnNewScene({.server = server.baseUrl(), .token = "tok"});
  tap(*findByName("loginButton"));
  ASSERT_TRUE(stepUntil([] { return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer()); }));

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
}

}  // namespace
}  // namespace vxtest
