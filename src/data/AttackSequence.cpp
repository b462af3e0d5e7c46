/*
 * Stores one digit per attack step on construction and reads them cyclically, so "#012" gives 0,
 * 1, 2, 0 for attacks 0 to 3.
 */
#include "src/data/AttackSequence.h"

#include "engine/platform/Json.h"

AttackSequence::AttackSequence(const engine::json::Value& cell, bool dropUnlearned,
                               const std::array<int, 3>& activeLevels) {
  for (char c : engine::json::toText(cell)) {
    if (c == '#') continue;
    int slot = (c >= '1' && c <= '3') ? c - '0' : 0;
    // Slot 1 sits at index 0: with levels {1, 0, 5}, "#0123" is kept as "013".
    if (dropUnlearned && slot > 0 && activeLevels[slot - 1] == 0) continue;
    steps_.push_back(static_cast<char>('0' + slot));
  }
}

int AttackSequence::stepAt(std::size_t n) const {
  if (steps_.empty()) return 0;
  return steps_[n % steps_.size()] - '0';
}
