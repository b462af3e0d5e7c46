/*
 * Splits joined cell text into pieces and reads them as numbers. The cell readers all go through
 * entries, which splits the text anew on each call.
 */
#include "src/data/IdList.h"

#include <cmath>

#include "engine/platform/Json.h"

namespace json = engine::json;

namespace IdList {

std::vector<std::string> splitText(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(separator, start);
    // When no separator is left, the oversized count makes substr take the rest of the text.
    // "a##b" gives "a", an empty piece and "b".
    out.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

std::vector<std::string> entries(const json::Value& cell) {
  std::string text = json::toText(cell);
  // splitText would turn an empty text into one empty piece, not an empty list.
  if (text.empty()) return {};
  return splitText(text, '#');
}

std::optional<double> numberAt(const json::Value& cell, std::size_t index) {
  auto all = entries(cell);
  if (index >= all.size()) return std::nullopt;
  return json::toNumber(json::Value(all[index]));
}

std::vector<std::int64_t> ids(const json::Value& cell) {
  std::vector<std::int64_t> out;
  // Text that is no number is dropped, so positions can differ from those in entries: "5#x#7"
  // gives 5 and 7.
  for (const auto& e : entries(cell)) {
    // A number outside the id range keeps its place as 0, the id of nothing.
    if (auto n = json::toNumber(json::Value(e)))
      out.push_back(json::toInteger<std::int64_t>(std::round(*n)).value_or(0));
  }
  return out;
}

// Compares without rounding: an entry of 61.4 does not match 61, though ids returns it as 61.
bool contains(const json::Value& cell, double value) {
  for (const auto& e : entries(cell)) {
    auto n = json::toNumber(json::Value(e));
    if (n && *n == value) return true;
  }
  return false;
}

}  // namespace IdList
