// cellText: reading the parts of the packed text cells of the static tables ("61#62",
// "3#0#500,4#2251#5"), split with framework::split; numbers are read from whole parts only.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/JsonFwd.h"

namespace cellText {

// The number a part stands for, surrounding blanks allowed; nothing for any other text.
std::optional<double> number(std::string_view part);

// The whole number a part stands for as a T (a real is cut toward zero); nothing for other text
// or a number outside T's range. Defined for int and long long.
template <typename T = long long>
std::optional<T> wholeNumber(std::string_view part);

// The cells of a numbered column family (prefix + 1, prefix + 2, ... up to prefix + last) of a
// row, walked from 1 to the first empty cell.
std::vector<engine::json::Value> walkFamily(const engine::json::Value& row, std::string_view prefix,
                                            int last);

}  // namespace cellText
