// UserDataMgr: the main city's data store. Keeps the newest pushed state of each building
// (BuildingRecord) until the main city has applied it, and tells a running main city at once.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/platform/JsonValue.h"

class UserDataMgr {
 public:
  using Value = engine::json::Value;

  static UserDataMgr& getInstance();
  static void resetInstance();

  // Keeps the record under its buildId (a newer one replaces an older one) and raises
  // REFRESH_CITY_BUILDINGS with it; a building the tables do not know is dropped with a
  // developer line, so pushes can never grow the store past the table's buildings.
  void updateCityBuild(const Value& record);
  // The pending record of a building, or nothing.
  std::optional<Value> getBuildData(std::int64_t buildId) const;
  // The main city applied it.
  void popBuildingData(std::int64_t buildId);

  // The main-city data of the login: {builds}.
  void setMainCityData(const Value& builds);
  Value getMainCityData() const;

  // Makes the static building data ready: the BuildingList rows of each building, in level
  // order (read once; later calls keep what was read).
  void getBuildingsStaticData();
  // The level rows of one building; an empty list before the data is ready or for an unknown id.
  Value getBuildingStaticRows(std::int64_t buildingId) const;

  std::map<std::int64_t, Value> _buildData;

 private:
  UserDataMgr() = default;
  Value builds_ = Value::array();
  bool staticReady_ = false;
  std::map<std::int64_t, Value> staticBuildings_;
  std::uint64_t droppedPushes_ = 0;
  std::uint64_t nextDropLine_ = 1;
};
