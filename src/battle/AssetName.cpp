/*
 * Builds asset paths from a checked name stem; path calls isStem first and joins the three parts
 * only if it passes.
 */
#include "src/battle/AssetName.h"

#include <cstdio>
#include <string>

namespace AssetName {

bool isStem(std::string_view stem) {
  if (stem.empty()) return false;
  for (char c : stem) {
    // The ranges are spelled out so that the result does not depend on the locale, as isalnum
    // would.
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> path(std::string_view prefix, std::string_view stem,
                                std::string_view suffix, std::string_view what) {
  if (!isStem(stem)) {
    // A string_view need not end in a null character, so each length is passed explicitly.
    std::printf("battle: %.*s \"%.*s\" is no plain name; nothing played\n",
                static_cast<int>(what.size()), what.data(), static_cast<int>(stem.size()),
                stem.data());
    return std::nullopt;
  }
  std::string joined;
  joined.reserve(prefix.size() + stem.size() + suffix.size());
  joined.append(prefix).append(stem).append(suffix);
  return joined;
}

}  // namespace AssetName
