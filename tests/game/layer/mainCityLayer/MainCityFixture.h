// The main city built the way the login builds it: a player record and the login's building
// list, then a fresh stack with the city as its base.
#pragma once

#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/manager/LayerManager.h"
#include "src/manager/UserDataMgr.h"
#include "tests/game/network/NetworkTestBase.h"
#include "tests/support/TableCheck.h"

namespace vxtest {

class MainCityTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    gameData().firstInit(staticDataDir());
  }

  // A level-40 player past stage 30 (every building's function open) holding these buildings.
  void givePlayer(int level = 40, int stage = 30) {
    auto& user = gameUser();
    user.setNickname("测试玩家");
    user.setLevel(level);
    user.setInstancingId(stage);
    user.setGold(12345);
    user.setIngot(678);
    user.setFeicui(90);
    user.setTiliNow(50);
    user.setTiliMax(120);
  }

  // The building list of the login: every building unlocked at level 1 unless listed otherwise.
  static engine::json::Value builds(std::initializer_list<int> ids) {
    auto list = engine::json::Value::array();
    for (int id : ids) {
      list.push_back({{"buildId", id}, {"level", 1}, {"gold", 0}, {"feicui", 0},
                      {"upEndTime", 0}, {"addSpeedEndTime", 0}});
    }
    return list;
  }

  MainCitylayer* openCity(const engine::json::Value& buildList = builds({1, 2, 3, 4, 5, 6, 8, 9,
                                                                         10})) {
    UserDataMgr::getInstance().setMainCityData(buildList);
    LayerManager::pushModule(nullptr, true);
    stepFrames(1);
    return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
  }
};

}  // namespace vxtest
