// The main city built the way the login builds it: a player record and the login's building
// list, then a fresh stack with the city as its base. Screens the city opens are stood in by
// fakes registered under their module paths, which keep what they were handed.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/framework/ModuleLoader.h"
#include "src/layer/mainCityLayer/MainCitylayer.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "src/manager/UserDataMgr.h"
#include "tests/game/network/NetworkTestBase.h"
#include "tests/support/TableCheck.h"

namespace vxtest {

// A screen that keeps what its opener handed over.
class FakeScreen : public engine::Node {
 public:
  ScreenArgs args;
  std::string path;
};

class MainCityTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    gameData().firstInit(staticDataDir());
  }
  void TearDown() override {
    for (const auto& path : registered_) ModuleLoader::getInstance().unregisterModule(path);
    GameData::reset();  // the static tables do not outlive the test
    NetworkTest::TearDown();
  }

  // A level-40 player past stage 30 (every building's function open) by default.
  void givePlayer(int level = 40, int stage = 30) {
    auto& user = gameUser();
    user.setUserId(4242);
    user.setNickname("测试玩家");
    user.setLevel(level);
    user.setInstancingId(stage);
    user.setGold(12345);
    user.setIngot(678);
    user.setFeicui(90);
    user.setTiliNow(50);
    user.setTiliMax(120);
  }

  // The building list of the login, one level-1 record per id.
  static engine::json::Value builds(std::initializer_list<int> ids) {
    auto list = engine::json::Value::array();
    for (int id : ids) {
      list.push_back({{"buildId", id},
                      {"level", 1},
                      {"gold", 0},
                      {"feicui", 0},
                      {"upEndTime", 0},
                      {"addSpeedEndTime", 0}});
    }
    return list;
  }

  // Every building, the magic tree (3) at level 2 holding 300 gold and 7 jade to collect.
  static engine::json::Value buildsWithRipeTree() {
    auto list = builds({1, 2, 4, 5, 6, 8, 9, 10});
    list.push_back({{"buildId", 3},
                    {"level", 2},
                    {"gold", 300},
                    {"feicui", 7},
                    {"upEndTime", 0},
                    {"addSpeedEndTime", 0}});
    return list;
  }

  MainCitylayer* openCity(const engine::json::Value& buildList = builds({1, 2, 3, 4, 5, 6, 8, 9,
                                                                         10})) {
    UserDataMgr::getInstance().setMainCityData(buildList);
    LayerManager::pushModule(nullptr, true);
    stepFrames(1);
    return dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
  }

  // Registers a fake screen under `path`; every one built lands in `built`.
  void registerFake(const std::string& path) {
    registered_.push_back(path);
    ScreenModule::add(ModuleLoader::getInstance(), path, [this, path](const ScreenArgs& args) {
      auto screen = std::make_shared<FakeScreen>();
      screen->setName(path);
      screen->args = args;
      screen->path = path;
      built.push_back(screen);
      return screen;
    });
  }

  // The FakeScreen on top of the stack, or null.
  FakeScreen* topScreen() {
    auto layouts = LayerManager::topModuleLayouts();
    return layouts.empty() ? nullptr : dynamic_cast<FakeScreen*>(layouts.back());
  }

  std::vector<std::shared_ptr<FakeScreen>> built;

 private:
  std::vector<std::string> registered_;
};

}  // namespace vxtest
