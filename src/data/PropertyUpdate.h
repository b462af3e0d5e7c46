// PropertyUpdate: one entry of a reply's property list, "code,value" (402,1500): a value code and
// the new absolute value, both handed on as text for the receiving setter to convert.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/JsonFwd.h"

struct PropertyUpdate {
  std::string code;
  std::string value;

  // Splits an entry at its first comma; nothing for an entry that is no text, has no comma or
  // whose code is empty.
  static std::optional<PropertyUpdate> parse(const engine::json::Value& entry);
};
