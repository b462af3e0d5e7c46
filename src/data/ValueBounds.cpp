/*
 * Checks values against a range with both ends included; member fetches the field and leaves the
 * check to read.
 */
#include "src/data/ValueBounds.h"

#include "engine/platform/Json.h"

std::optional<std::int64_t> ValueRange::read(const engine::json::Value& v) const {
  return engine::json::toInteger<std::int64_t>(v, low, high);
}

std::optional<std::int64_t> ValueRange::member(const engine::json::Value& obj,
                                               std::string_view key) const {
  return read(engine::json::member(obj, key));
}
