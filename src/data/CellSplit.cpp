#include "src/data/CellSplit.h"

#include <cmath>

namespace cellSplit {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  std::size_t start = 0;
  while (true) {
    auto at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::vector<std::string> splitCell(const engine::json::Value& cell, char separator) {
  return split(engine::json::toText(cell), separator);
}

std::optional<std::int64_t> wholeNumber(std::string_view piece) {
  auto n = engine::json::toNumber(engine::json::Value(std::string(piece)));
  if (!n || std::floor(*n) != *n || std::fabs(*n) > 9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(*n);
}

}  // namespace cellSplit
