// Packed table cells taken apart: the pieces of a cell joined by a separator ("18#24",
// "190#420", "4#2301#100,4#2251#500") and the whole numbers they stand for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Json.h"

namespace cellSplit {

// The pieces of a cell read as text, empty pieces kept (a number cell is one piece: its decimal
// text; an empty cell none).
std::vector<std::string> splitCell(const engine::json::Value& cell, std::string_view separator);

// A piece read as a whole number; nothing for a piece that is no number.
std::optional<std::int64_t> wholeNumber(std::string_view piece);

}  // namespace cellSplit
