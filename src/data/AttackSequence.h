// AttackSequence: a unit's attack cycle from its `attackprocess` cell ("#01201222"): each digit
// one step, 0 the normal attack and 1 to 3 the active skills of slots skillid1 to skillid3; any
// other character is a normal attack.
#pragma once

#include <array>
#include <string>

#include "engine/platform/JsonFwd.h"

class AttackSequence {
 public:
  // `dropUnlearned`: an owned hero or an opponent's hero record, whose active skills at level 0
  // leave the cycle; monsters and assist units keep every step. `activeLevels` are the levels
  // of skillid1, skillid2 and skillid3.
  AttackSequence(const engine::json::Value& cell, bool dropUnlearned,
                 const std::array<int, 3>& activeLevels);

  // The step (0 to 3) of attack number n (0-based); the cycle repeats after its last step. A
  // cycle left empty makes every attack a normal attack.
  int stepAt(std::size_t n) const;
  const std::string& steps() const { return steps_; }

 private:
  std::string steps_;
};
