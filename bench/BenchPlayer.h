// What the benchmarks over the city share: a level-40 player past stage 30 with the store open
// in a directory of its own, the tables loaded, a scene running and the city's buildings at
// level 1.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonValue.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/LocalStore.h"
#include "src/manager/LayerManager.h"
#include "src/manager/UserDataMgr.h"

namespace bench {

// Makes the player `userId` and gives the directory its store lives in.
inline std::filesystem::path startPlayer(int userId, const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::FileUtils::getInstance().setUserDataDir(dir);
  gameData().firstInit();
  auto& user = gameUser();
  user.setUserId(userId);
  user.setLevel(40);
  user.setInstancingId(30);
  LocalStore::getInstance().use(userId);
  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  engine::json::Value buildings = engine::json::Value::array();
  for (int id : {1, 2, 3, 4, 5, 6, 8, 9, 10}) {
    buildings.push_back({{"buildId", id}, {"level", 1}, {"gold", 0}, {"feicui", 0},
                         {"upEndTime", 0}, {"addSpeedEndTime", 0}});
  }
  UserDataMgr::getInstance().setMainCityData(buildings);
  return dir;
}

// The player of startPlayer over the main city after its first frame; all of it undone at the
// end.
struct CityFixture {
  std::filesystem::path dir;
  CityFixture(int userId, const std::string& name) {
    dir = startPlayer(userId, name);
    LayerManager::pushModule(nullptr, true);
    engine::Director::getInstance()->step(1.0 / 60);
  }
  ~CityFixture() {
    LayerManager::reset();
    engine::Director::reset();
    LocalStore::reset();
    GameData::reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

}  // namespace bench
