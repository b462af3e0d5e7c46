#include "src/manager/UserDataMgr.h"

#include "engine/platform/Singleton.h"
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
  _buildData[json::getInt(record, "buildId")] = record;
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
  builds_ = builds.is_array() ? builds : Value::array();
}

Value UserDataMgr::getMainCityData() const {
  return Value{{"builds", builds_}};
}
