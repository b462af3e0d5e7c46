/*
 * Chooses between array and object form for a list with gaps, then dumps it as compact text. The
 * map's key order gives the lowest and highest positions directly.
 */
#include "src/utils/JsonWriter.h"

#include "engine/platform/Json.h"

namespace json = engine::json;

json::Value JsonWriter::fromSparseList(const SparseList& list) {
  if (list.empty()) return json::Value::array();
  const std::int64_t lowest = list.begin()->first;
  const std::int64_t highest = list.rbegin()->first;
  const auto count = static_cast<std::int64_t>(list.size());
  // Positions 1 and 11 make an object, as 11 exceeds both 10 and 2 * 2; positions 1 and 10 still
  // make an array, with eight nulls between.
  if (lowest < 1 || (highest > 10 && highest > 2 * count)) {
    json::Value out = json::Value::object();
    for (const auto& [position, value] : list) out[std::to_string(position)] = value;
    return out;
  }
  json::Value out = json::Value::array();
  for (std::int64_t position = 1; position <= highest; ++position) {
    auto it = list.find(position);
    out.push_back(it == list.end() ? json::Value() : it->second);
  }
  return out;
}

std::string JsonWriter::encode(const SparseList& list) {
  return encode(fromSparseList(list));
}

std::string JsonWriter::encode(const json::Value& value) {
  return value.dump(-1, ' ', false, json::Value::error_handler_t::replace);
}
