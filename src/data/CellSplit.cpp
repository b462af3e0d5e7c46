/*
 * Splits packed cells into pieces and reads a piece as a whole number, refusing fractions instead
 * of cutting them.
 */
#include "src/data/CellSplit.h"

#include <cmath>

#include "src/framework/Functions.h"

namespace cellSplit {

std::vector<std::string> splitCell(const engine::json::Value& cell, std::string_view separator) {
  return framework::split(engine::json::toText(cell), separator);
}

std::optional<std::int64_t> wholeNumber(std::string_view piece) {
  auto n = engine::json::toNumber(engine::json::Value(std::string(piece)));
  // The bound lies just below 2^53 (about 9.007e15), up to which a double holds whole numbers
  // exactly.
  if (!n || std::floor(*n) != *n || std::fabs(*n) > 9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(*n);
}

}  // namespace cellSplit
