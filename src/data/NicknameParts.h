// Player nicknames put together from the GameNickname word parts: a first word, a linking word
// (filled in a few rows only) and a closing noun.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/platform/JsonFwd.h"

namespace nicknameParts {

// The parts joined in order; an empty linking word leaves the first word and the noun side by
// side.
std::string join(std::string_view first, std::string_view link, std::string_view noun);

// The first word of row `firstRow`, the linking word of row `linkRow` and the noun of row
// `nounRow` (positions from 0) joined; a missing row or cell gives an empty part.
std::string fromRows(const engine::json::Value& rows, std::size_t firstRow, std::size_t linkRow,
                     std::size_t nounRow);

}  // namespace nicknameParts
