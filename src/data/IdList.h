// IdList: ids joined by "#" in one table cell ("61#62", "1#3#4#5#6"); a cell holding a single
// number is a one-entry list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"

namespace IdList {

// The raw entries of the cell, in order (an empty cell gives none).
std::vector<std::string> entries(const engine::json::Value& cell);
// Entry k (0-based) as a number; nothing for a missing entry or one that is no number.
std::optional<double> numberAt(const engine::json::Value& cell, std::size_t index);
// The entries that are numbers, as whole ids, in order.
std::vector<std::int64_t> ids(const engine::json::Value& cell);
// True when any entry equals the number.
bool contains(const engine::json::Value& cell, double value);

// Splits a text at a separator, keeping empty pieces.
std::vector<std::string> splitText(const std::string& text, char separator);

}  // namespace IdList
