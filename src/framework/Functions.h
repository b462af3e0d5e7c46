// The framework's small services used all over the client: text splitting, entry counting,
// deep copies, a developer dump, and the process's general random generator with its reseed.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JsonFwd.h"

namespace framework {

// The pieces between the separators, in order, empty pieces included; an empty text gives
// an empty list. An empty separator gives the whole text as one piece.
std::vector<std::string> split(std::string_view text, std::string_view separator);

// The number of entries a record or list holds (nulls in a list are gaps, not entries);
// anything else holds none.
std::size_t nums(const engine::json::Value& value);

// A deep copy: changing the copy never changes the source.
template <typename T>
T clone(const T& value) {
  return value;
}

// Prints the value with its nested fields to the developer console.
void dump(const engine::json::Value& value, std::string_view label = "");

// The process's general random generator (not the battle's recorded draws).
std::mt19937_64& randomEngine();
// Reseeds it from the random device and the high-resolution clock.
void newrandomseed();
// A uniformly drawn whole number from lo to hi, both included (lo when hi < lo).
std::int64_t randomInt(std::int64_t lo, std::int64_t hi);

}  // namespace framework
