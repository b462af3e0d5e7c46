// Object keys chosen to collide in a hash table indexed by the unseeded std::hash of a text:
// each key's hash has bits 10 to 19 all zero, so at every table size up to 2^20 slots all of
// them land in the first 1,024, and a table probing linearly walks the whole cluster for each
// new key. Found by brute force over "c0", "c1" ...: about 1,024 hashes a key.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vxtest {

inline std::vector<std::string> collidingKeys(std::size_t count) {
  constexpr std::size_t kAimedBits = ((std::size_t{1} << 20) - 1) & ~((std::size_t{1} << 10) - 1);
  std::vector<std::string> keys;
  keys.reserve(count);
  const std::hash<std::string> unseeded;
  for (std::size_t i = 0; keys.size() < count; ++i) {
    std::string key = "c" + std::to_string(i);
    if ((unseeded(key) & kAimedBits) == 0) keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace vxtest
