// Splitting of packed table cells: a text of pieces joined by one separator character
// ("18#24", "190#420", "4#2301#100,4#2251#500"), as the table readers take them apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Json.h"

namespace cellSplit {

// The pieces of `text` between the separators, empty pieces kept; an empty text gives no piece.
std::vector<std::string> split(std::string_view text, char separator);

// The pieces of a cell read as text (a number cell is one piece: its decimal text).
std::vector<std::string> splitCell(const engine::json::Value& cell, char separator);

// A piece read as a whole number; nothing for a piece that is no number.
std::optional<std::int64_t> wholeNumber(std::string_view piece);

}  // namespace cellSplit
