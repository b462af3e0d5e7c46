// cellText: reading the parts of the packed text cells of the static tables ("61#62",
// "3#0#500,4#2251#5"), split with framework::split; numbers are read from whole parts only.
#pragma once

#include <optional>
#include <string_view>

namespace cellText {

// The number a part stands for, surrounding blanks allowed; nothing for any other text.
std::optional<double> number(std::string_view part);

// The whole number a part stands for (a real is cut toward zero); nothing for other text.
std::optional<long long> wholeNumber(std::string_view part);

}  // namespace cellText
