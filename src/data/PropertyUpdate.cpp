/*
 * Cuts a reply entry into code and value text without checking that either is a number.
 */
#include "src/data/PropertyUpdate.h"

#include "engine/platform/Json.h"

std::optional<PropertyUpdate> PropertyUpdate::parse(const engine::json::Value& entry) {
  if (!entry.is_string()) return std::nullopt;
  const auto& text = entry.get_ref<const std::string&>();
  auto comma = text.find(',');
  // "402," still passes, with an empty value.
  if (comma == std::string::npos || comma == 0) return std::nullopt;
  return PropertyUpdate{text.substr(0, comma), text.substr(comma + 1)};
}
