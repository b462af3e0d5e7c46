/*
 * Builds a nickname by picking three columns from up to three different rows and joining them
 * without separators.
 */
#include "src/data/NicknameParts.h"

#include "engine/platform/Json.h"

namespace json = engine::json;

namespace nicknameParts {

std::string join(std::string_view first, std::string_view link, std::string_view noun) {
  std::string name(first);
  name.append(link);
  name.append(noun);
  return name;
}

std::string fromRows(const json::Value& rows, std::size_t firstRow, std::size_t linkRow,
                     std::size_t nounRow) {
  auto part = [&](std::size_t index, const char* column) {
    // Each index is checked on its own, so one past the end empties its own part and leaves the
    // other two intact.
    if (!rows.is_array() || index >= rows.size()) return std::string();
    return json::getString(rows[index], column);
  };
  return join(part(firstRow, "qianzhui"), part(linkRow, "lianjie"), part(nounRow, "houzhui"));
}

}  // namespace nicknameParts
