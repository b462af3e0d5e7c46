// The fixture the battle launch tests share: the shipped tables, the game API on a loopback
// server, a logged-in player with heroes 1 (attack range 100) and 3 (range 300) in the local
// store, the main city's module, and steps that wait for replies on the virtual clock.
#pragma once

#include <functional>

#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "src/battle/BattleLayer.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableHero.h"
#include "src/manager/LayerManager.h"
#include "src/network/http/HttpRequest.h"
#include "src/network/http/HttpSession.h"
#include "tests/game/data/PlayerStateTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TableCheck.h"

namespace vxtest {

class BattleLaunchTestBase : public PlayerStateTest {
 protected:
  void setUpLaunch(int userId, int playerLevel, int heroLevel) {
    PlayerStateTest::SetUp();
    gameData().firstInit(staticDataDir());
    GAME_API = server.baseUrl() + "/game/";
    gameUser().initWithData(engine::json::Value{{"id", userId}, {"level", playerLevel}});
    LayerManager::pushModule(nullptr, true);
    engine::json::Value list = engine::json::Value::array();
    for (auto [id, range] : {std::pair{1, 100}, std::pair{3, 300}}) {
      list.push_back(engine::json::Value{{"id", id},
                                         {"starLevel", 3},
                                         {"power", 100},
                                         {"attackrange", range},
                                         {"level", heroLevel},
                                         {"advance", 1}});
    }
    ASSERT_TRUE(DBTableHero::saveHeroes(userId, list));
  }
  void TearDown() override {
    PlayerStateTest::TearDown();
    GameData::reset();
  }

  bool stepUntil(const std::function<bool()>& done, int rounds = 4000) {
    for (int i = 0; i < rounds && !done(); ++i) {
      engine::HttpClient::getInstance().waitForActivity(2);
      stepFrames(1);
    }
    return done();
  }
  void settle() {
    stepUntil([] { return HttpSession::getInstance().inFlight() == 0; });
    stepFrames(3);
  }
  static BattleLayer* battleIn(engine::Node* root) {
    for (const auto& c : root->getChildren()) {
      if (auto* b = dynamic_cast<BattleLayer*>(c.get())) return b;
    }
    return nullptr;
  }

  LoopbackHttpServer server;
};

}  // namespace vxtest
