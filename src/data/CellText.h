// cell_text: the strict readers of the numbers inside table cells that the reward, range and
// date decoders share: whole decimal numbers only, so that a malformed field gives nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/Json.h"

namespace cell_text {

std::string_view trim(std::string_view s);
// The pieces of a text between separators, empty pieces kept.
std::vector<std::string_view> split(std::string_view s, char sep);
// A whole decimal number ("12", "-3"); anything else gives nothing.
std::optional<std::int64_t> toInt(std::string_view s);
// A whole number in a number cell (500000.0) or a text cell ("2301"); else nothing.
std::optional<std::int64_t> cellInt(const engine::json::Value& cell);

}  // namespace cell_text
