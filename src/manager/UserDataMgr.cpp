/*
 * Holds the pushed building records that wait for the main city, the login's building list and the
 * static level rows. A push is checked against the static rows, stored and then announced; the
 * receiver reads it with getBuildData and removes it with popBuildingData once applied. The static
 * rows are loaded on the first push or by an explicit getBuildingsStaticData call, and lookups
 * before that find nothing.
 */
#include "src/manager/UserDataMgr.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/Json.h"
#include "engine/platform/Singleton.h"
#include "src/data/GameData.h"
#include "src/init/CustomEvent.h"
#include "src/vx/EventBus.h"

namespace json = engine::json;
using Value = engine::json::Value;

UserDataMgr& UserDataMgr::getInstance() {
  return engine::Singleton<UserDataMgr>::get([] { return new UserDataMgr(); });
}

void UserDataMgr::resetInstance() {
  engine::Singleton<UserDataMgr>::reset();
}

void UserDataMgr::updateCityBuild(const Value& record) {
  const std::int64_t id = json::getInt(record, "buildId");
  // Has to run before the lookup: with the tables unread, every building would look unknown and
  // its push would be dropped.
  getBuildingsStaticData();
  if (!staticBuildings_.contains(id)) {
    // One line at the 1st, 10th, 100th ... drop, so a flood of them does not flood the output.
    if (++droppedPushes_ == nextDropLine_) {
      nextDropLine_ *= 10;
      std::printf("city: a push names building %lld, which the tables do not know; dropped "
                  "(%llu such pushes)\n",
                  static_cast<long long>(id), static_cast<unsigned long long>(droppedPushes_));
    }
    return;
  }
  // Stored before the event is raised, so a listener can already read or pop the record while it
  // handles the event.
  _buildData[id] = record;
  vx::dispatchEvent(CUSTOM_EVENT::REFRESH_CITY_BUILDINGS, record);
}

std::optional<Value> UserDataMgr::getBuildData(std::int64_t buildId) const {
  auto it = _buildData.find(buildId);
  if (it == _buildData.end()) return std::nullopt;
  return it->second;
}

void UserDataMgr::popBuildingData(std::int64_t buildId) {
  _buildData.erase(buildId);
}

void UserDataMgr::setMainCityData(const Value& builds) {
  // Anything but a list becomes an empty list, so "builds" always holds a list for its readers.
  builds_ = builds.is_array() ? builds : Value::array();
}

Value UserDataMgr::getMainCityData() const {
  return Value{{"builds", builds_}};
}

void UserDataMgr::getBuildingsStaticData() {
  if (staticReady_) return;
  Value rows = gameData().getDataFromCSV("BuildingList");
  if (rows.is_array()) {
    for (const auto& row : rows) {
      std::int64_t id = json::getInt(row, "buildingid");
      // Rows without a positive id are left out. try_emplace keeps a list that already exists, so
      // a building's first row creates its list and later rows are appended.
      if (id > 0) staticBuildings_.try_emplace(id, Value::array()).first->second.push_back(row);
    }
  }
  for (auto& [id, levels] : staticBuildings_) {
    // The sort is stable: rows of equal level keep their order in the table.
    std::stable_sort(levels.begin(), levels.end(), [](const Value& a, const Value& b) {
      return json::getNumber(a, "level") < json::getNumber(b, "level");
    });
  }
  // Set even when the table gave no list, so the table is read at most once per instance.
  staticReady_ = true;
}

Value UserDataMgr::getBuildingStaticRows(std::int64_t buildingId) const {
  auto it = staticBuildings_.find(buildingId);
  return it == staticBuildings_.end() ? Value::array() : it->second;
}
