/*
 * Hashes key texts with SipHash and rebuilds the slot table that finds a member by its hash. The
 * hash key is made once per process, so which texts share a slot differs from run to run. The
 * table holds member numbers only; the hashes kept beside it let it be rebuilt without reading the
 * texts again.
 */
#include "engine/platform/KeyIndex.h"

#include <chrono>
#include <exception>
#include <random>
#include <string>

namespace engine::json {

namespace {

constexpr int kCompressionRounds = 1;
constexpr int kFinalRounds = 3;

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }
  void absorb(std::uint64_t m) {
    v3 ^= m;
    for (int i = 0; i < kCompressionRounds; ++i) round();
    v0 ^= m;
  }
};

// Eight bytes as a little-endian word, whatever the machine's order.
std::uint64_t littleEndianWord(const unsigned char* p, std::size_t n) {
  // At most 8 bytes fit; missing high bytes stay zero, so bytes 01 02 give 0x0201 and none give 0.
  std::uint64_t w = 0;
  for (std::size_t i = 0; i < n; ++i) w |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return w;
}

}  // namespace

const KeyIndex::HashKey& KeyIndex::processKey() {
  static const HashKey key = []() -> HashKey {
    try {
      std::random_device source;
      auto word = [&source] {
        return (static_cast<std::uint64_t>(source()) << 32) ^ static_cast<std::uint64_t>(source());
      };
      return {word(), word()};
    } catch (const std::exception&) {
      // No random source: the clock at start-up and where this process's stack lies are still
      // nothing a server can know in advance.
      const auto now =
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
      int local = 0;
      // The key is passed in because calling processKey here would re-enter its own unfinished
      // initialization.
      return {now, hash(std::to_string(reinterpret_cast<std::uintptr_t>(&local)), {now, ~now})};
    }
  }();
  return key;
}

std::uint64_t KeyIndex::hash(std::string_view text, const HashKey& key) {
  SipState s{key[0] ^ 0x736f6d6570736575ULL, key[1] ^ 0x646f72616e646f6dULL,
             key[0] ^ 0x6c7967656e657261ULL, key[1] ^ 0x7465646279746573ULL};
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t whole = text.size() / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) s.absorb(littleEndianWord(p + i, 8));
  // The 0 to 7 leftover bytes leave the top byte free for the length modulo 256: 11 bytes give one
  // whole word, then 3 bytes with 11 on top.
  s.absorb(littleEndianWord(p + whole, text.size() - whole) |
           (static_cast<std::uint64_t>(text.size()) << 56));
  s.v2 ^= 0xff;
  for (int i = 0; i < kFinalRounds; ++i) s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

void KeyIndex::grow(std::size_t slots) {
  slots_.assign(slots, 0);
  // The mask needs a power of two, and probing ends only if slots outnumber members.
  const std::size_t mask = slots - 1;
  for (std::size_t member = 0; member < hashes_.size(); ++member) {
    std::size_t at = hashes_[member] & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    // Stored one higher, since 0 marks a free slot: member 0 becomes 1.
    slots_[at] = static_cast<std::uint32_t>(member + 1);
  }
}

}  // namespace engine::json
