/*
 * Turns a tutorial step's icon cell into a reward in two hops: the cell gives a row position and
 * an entry number, and that row's award cell gives the type, id and count. The one-argument form
 * fetches the stage rows and hands them to the other, which does the work. A check that fails ends
 * in an empty result, so the caller gets a whole reward or none.
 */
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
  // Both positions count from 1, so "3,2" reads stageRows[2] and then the second comma-separated
  // entry of its awards. The test for values below 1 above keeps the later subtractions from
  // wrapping around.
  auto row = json::toInteger<std::size_t>(std::round(*m));
  if (!row || *row > stageRows.size()) return std::nullopt;
  std::string awards = json::getString(stageRows[*row - 1], "firstiawardid");
  if (awards.empty()) return std::nullopt;
  auto entries = IdList::splitText(awards, ',');
  auto entry = json::toInteger<std::size_t>(std::round(*n));
  if (!entry || *entry > entries.size()) return std::nullopt;
  auto triple = IdList::splitText(entries[*entry - 1], '#');
  if (triple.size() < 3) return std::nullopt;
  auto type = json::toInteger<int>(json::Value(triple[0]));
  auto id = json::toInteger<std::int64_t>(json::Value(triple[1]));
  auto count = json::toInteger<std::int64_t>(json::Value(triple[2]));
  if (!type || !id || !count) return std::nullopt;
  return Icon{*type, *id, *count};
}

}  // namespace GuideIconRef
