// What the benchmarks over the city share: a level-40 player past stage 30 with the store open
// in a directory of its own, the tables loaded, a scene running and the city's buildings at
// level 1.
#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonValue.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/LocalStore.h"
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

}  // namespace bench
