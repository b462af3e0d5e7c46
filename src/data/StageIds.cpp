#include "src/data/StageIds.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/init/GameConstants.h"

namespace json = engine::json;

namespace stage_ids {

std::string_view tableOf(std::string_view kind) {
  if (kind == ChapterType::Normal) return "StageInfoList";
  if (kind == ChapterType::ELite) return "EliteStageInfoList";
  if (kind == ChapterType::Diffculty) return "EXStageInfoList";
  return {};
}

std::int64_t lastStage(std::string_view kind) {
  const std::string_view table = tableOf(kind);
  if (table.empty()) return 0;
  static DecodedRows<std::string_view, std::int64_t> last;
  return last.get(table, [](std::string_view t) {
    std::int64_t highest = 0;
    for (const auto& row : gameData().getDataFromCSV(t)) {
      highest = std::max(highest, json::toInteger<std::int64_t>(json::member(row, "instancingid"),
                                                                0, kMaxStageId)
                                      .value_or(0));
    }
    return highest;
  });
}

std::optional<std::int64_t> stageOf(std::string_view kind, const json::Value& id) {
  return json::toInteger<std::int64_t>(id, 1, lastStage(kind));
}

std::optional<std::int64_t> clearedOf(std::string_view kind, const json::Value& id) {
  return json::toInteger<std::int64_t>(id, 0, lastStage(kind));
}

int playerCleared(std::string_view kind) {
  const auto& user = gameUser();
  const double stored = kind == ChapterType::ELite       ? user.getEliteInstancingId()
                        : kind == ChapterType::Diffculty ? user.getDiffcultyInstancingId()
                                                         : user.getInstancingId();
  const auto id = json::toInteger<int>(stored);
  return id && *id >= 0 && *id <= kMaxStageId ? *id : 0;
}

}  // namespace stage_ids
