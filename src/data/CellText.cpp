/*
 * Reads numbers from cell parts and collects the filled cells of numbered columns.
 */
#include "src/data/CellText.h"

#include <string>

#include "engine/platform/Json.h"

namespace cellText {

std::optional<double> number(std::string_view part) {
  return engine::json::toNumber(engine::json::Value(std::string(part)));
}

template <typename T>
std::optional<T> wholeNumber(std::string_view part) {
  auto n = number(part);
  return n ? engine::json::toInteger<T>(*n) : std::nullopt;
}
// The template body is visible only in this source file, so a further T needs its own
// instantiation here or its callers will not link.
template std::optional<int> wholeNumber<int>(std::string_view);
template std::optional<long long> wholeNumber<long long>(std::string_view);

std::vector<engine::json::Value> walkFamily(const engine::json::Value& row, std::string_view prefix,
                                            int last) {
  std::vector<engine::json::Value> cells;
  for (int i = 1; i <= last; ++i) {
    const auto& cell = engine::json::member(row, std::string(prefix) + std::to_string(i));
    // The walk ends at the first gap: with columns 1 and 3 filled and 2 empty, only cell 1 is
    // returned.
    if (engine::json::isEmpty(cell) || engine::json::toText(cell).empty()) break;
    cells.push_back(cell);
  }
  return cells;
}

}  // namespace cellText
