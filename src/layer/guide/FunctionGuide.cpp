/*
 * Sorts the function rows into one table by level and one by stage, and tracks the highest step of
 * each. The tables are filled in a local and stored only when at least one goal was found, so
 * readers see either a usable set or nothing.
 */
#include "src/layer/guide/FunctionGuide.h"

#include <algorithm>
#include <memory>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"

namespace json = engine::json;

namespace {

// Unlock types of a function row: by player level, by the highest cleared normal stage.
constexpr std::int64_t kByLevel = 1;
constexpr std::int64_t kByStage = 2;

// The instance is made on first use and again after a reset; references taken before a reset are
// no longer valid.
std::unique_ptr<FunctionGuide>& slot() {
  static std::unique_ptr<FunctionGuide> instance;
  return instance;
}

}  // namespace

FunctionGuide& FunctionGuide::getInstance() {
  if (!slot()) slot() = std::make_unique<FunctionGuide>();
  return *slot();
}

void FunctionGuide::resetInstance() {
  slot().reset();
}

void FunctionGuide::formatDatas() {
  formatDatas(gameData().getDataFromCSV("FunctionInfoList"));
}

void FunctionGuide::formatDatas(const json::Value& rows) {
  // Old goals go first, so input that is not a list leaves none behind.
  _funcDatas.reset();
  if (!rows.is_array()) return;
  FunctionGoals goals;
  for (const auto& row : rows) {
    auto type = json::getInt(row, "unlocktype");
    auto param = json::getInteger<int>(row, "unlockparam");
    std::string tip = json::getString(row, "tip");
    bool blank = tip.find_first_not_of(' ') == std::string::npos;
    if ((type != kByLevel && type != kByStage) || param <= 0 || blank) continue;
    FunctionGoal goal{.id = json::getInteger<int>(row, "id"),
                      .info1 = tip,
                      .info2 = json::getString(row, "functinname")};
    auto& table = type == kByLevel ? goals.levelData : goals.blockData;
    auto [it, added] = table.emplace(param, goal);
    // When two rows share a step the lower id wins whatever their order: ids 7 and then 3 for
    // level 10 leave 3.
    if (!added && goal.id < it->second.id) it->second = goal;  // one goal per step: the first
    int& bound = type == kByLevel ? goals.maxLevel : goals.maxBlock;
    bound = std::max(bound, param);
  }
  if (goals.levelData.empty() && goals.blockData.empty()) return;
  _funcDatas = std::move(goals);
}
