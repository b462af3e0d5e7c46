// The JSON writer for what the client hands to the game server and the native side. A list
// with gaps is an array with null in each gap, unless excessively sparse (highest position
// above 10 and above twice its entries): then an object keyed by the positions.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/platform/JsonFwd.h"

// A list that may have gaps: position (counting from 1) -> value.
using SparseList = std::map<std::int64_t, engine::json::Value>;

class JsonWriter {
 public:
  // The value the list is written as: an array (null in the gaps) or an object by position.
  // A position below 1 makes the whole list an object keyed by position.
  static engine::json::Value fromSparseList(const SparseList& list);

  static std::string encode(const SparseList& list);
  // Compact JSON text; a text that is no valid UTF-8 has its bad bytes replaced, never throws.
  static std::string encode(const engine::json::Value& value);
};
