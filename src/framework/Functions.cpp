/*
 * Stateless text and value helpers, plus one generator shared by the process: newrandomseed
 * reseeds the same engine that randomInt draws from.
 */
#include "src/framework/Functions.h"

#include <chrono>
#include <cstdio>

#include "engine/platform/Json.h"

namespace framework {

// Each round cuts up to the next separator and the rest becomes the last piece, so "a,,b" gives
// "a", "", "b" and "a," gives "a", "".
std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  if (separator.empty()) return {std::string(text)};
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

std::size_t nums(const engine::json::Value& value) {
  if (value.is_object()) return value.size();
  if (!value.is_array()) return 0;
  std::size_t count = 0;
  for (const auto& entry : value) count += entry.is_null() ? 0 : 1;
  return count;
}

void dump(const engine::json::Value& value, std::string_view label) {
  // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
  // throw.
  std::string text = value.dump(2, ' ', false, engine::json::Value::error_handler_t::replace);
  std::printf("- %.*s: %s\n", static_cast<int>(label.size()), label.data(), text.c_str());
}

std::mt19937_64& randomEngine() {
  // Default-seeded, so until newrandomseed runs every process draws the same sequence.
  static std::mt19937_64 engine;
  return engine;
}

void newrandomseed() {
  std::random_device device;
  auto clock = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  // seed_seq keeps only the low 32 bits of each value, so the clock's upper half is passed
  // separately.
  std::seed_seq seed{static_cast<std::uint64_t>(device()), static_cast<std::uint64_t>(device()),
                     clock, clock >> 32};
  randomEngine().seed(seed);
}

std::int64_t randomInt(std::int64_t lo, std::int64_t hi) {
  // Also guards the distribution, whose behaviour is undefined when lo exceeds hi.
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<std::int64_t>(lo, hi)(randomEngine());
}

}  // namespace framework
