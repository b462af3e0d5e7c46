// KeyIndex: finds the keys of a growing list of object members in constant expected time, also
// when the keys were chosen from outside to collide. Keys are hashed with SipHash-1-3 under a
// 128-bit key drawn once per process from the system's random source, so no text sent to the
// client can aim at the slots its keys land in; the slots are probed linearly in a table kept at
// most half full.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::json {

class KeyIndex {
 public:
  using HashKey = std::array<std::uint64_t, 2>;

  // The key this process hashes with: drawn at its first use, the same ever after.
  static const HashKey& processKey();
  // SipHash-1-3 of `text` under `key`.
  static std::uint64_t hash(std::string_view text, const HashKey& key);

  explicit KeyIndex(const HashKey& key = processKey()) : key_(key) {}

  // The position of `key` among the keys indexed so far, `keyOf(i)` giving the i-th of them as
  // a std::string_view. When it is none of them it is indexed as the next one (position
  // size()) and the result is nothing.
  template <class KeyOf>
  std::optional<std::size_t> findOrAdd(std::string_view key, KeyOf&& keyOf) {
    if (slots_.size() < 2 * (hashes_.size() + 1)) grow(std::bit_ceil(4 * (hashes_.size() + 1)));
    const std::uint64_t h = hash(key, key_);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = h & mask;; at = (at + 1) & mask) {
      ++probes_;
      const std::uint32_t slot = slots_[at];
      if (slot == 0) {
        hashes_.push_back(h);
        slots_[at] = static_cast<std::uint32_t>(hashes_.size());
        return std::nullopt;
      }
      const std::size_t member = slot - 1;
      if (hashes_[member] == h && std::string_view(keyOf(member)) == key) return member;
    }
  }

  std::size_t size() const { return hashes_.size(); }
  // The slots visited by every look-up so far (growing the table not counted).
  std::uint64_t probes() const { return probes_; }

 private:
  void grow(std::size_t slots);

  HashKey key_;
  std::vector<std::uint64_t> hashes_;  // each indexed key's hash, by position
  std::vector<std::uint32_t> slots_;   // a position plus one; 0 is a free slot
  std::uint64_t probes_ = 0;
};

}  // namespace engine::json
