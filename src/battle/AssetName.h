// Asset paths built from table cells or server values: ids are written as digits, and a name
// stem must be letters, digits and "_" only, so no value can name a file outside its folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace AssetName {

// True for a non-empty stem of [A-Za-z0-9_].
bool isStem(std::string_view stem);
// prefix + stem + suffix for a valid stem; nothing (and a developer line naming `what`)
// otherwise.
std::optional<std::string> path(std::string_view prefix, std::string_view stem,
                                std::string_view suffix, std::string_view what);

}  // namespace AssetName
