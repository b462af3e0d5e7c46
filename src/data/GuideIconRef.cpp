#include "src/data/GuideIconRef.h"

#include <cmath>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/IdList.h"

namespace json = engine::json;

namespace GuideIconRef {

std::optional<Icon> resolve(const json::Value& iconCell) {
  return resolve(iconCell, gameData().getDataFromCSV("StageInfoList"));
}

std::optional<Icon> resolve(const json::Value& iconCell, const json::Value& stageRows) {
  std::string text = json::toText(iconCell);
  if (text.empty() || text == "0") return std::nullopt;
  auto parts = IdList::splitText(text, ',');
  if (parts.size() < 2) return std::nullopt;
  auto m = json::toNumber(json::Value(parts[0]));
  auto n = json::toNumber(json::Value(parts[1]));
  if (!m || !n || *m < 1 || *n < 1 || !stageRows.is_array()) return std::nullopt;
  auto row = static_cast<std::size_t>(std::llround(*m));
  if (row > stageRows.size()) return std::nullopt;
  std::string awards = json::getString(stageRows[row - 1], "firstiawardid");
  if (awards.empty()) return std::nullopt;
  auto entries = IdList::splitText(awards, ',');
  auto entry = static_cast<std::size_t>(std::llround(*n));
  if (entry > entries.size()) return std::nullopt;
  auto triple = IdList::splitText(entries[entry - 1], '#');
  if (triple.size() < 3) return std::nullopt;
  auto type = json::toNumber(json::Value(triple[0]));
  auto id = json::toNumber(json::Value(triple[1]));
  auto count = json::toNumber(json::Value(triple[2]));
  if (!type || !id || !count) return std::nullopt;
  return Icon{static_cast<int>(*type), static_cast<std::int64_t>(*id),
              static_cast<std::int64_t>(*count)};
}

}  // namespace GuideIconRef
