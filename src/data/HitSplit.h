// HitSplit: a skill's damage share per hit event of one cast, read from its `attacktimes` cell.
// The number 1 gives full damage at every hit event; otherwise "#"-joined factors apply one per
// hit event in order, and events beyond the list do no damage.
#pragma once

#include <vector>

#include "engine/platform/JsonFwd.h"

class HitSplit {
 public:
  // An empty or unreadable cell is a list of one factor 0; a part that is no number counts 0.
  static HitSplit parse(const engine::json::Value& cell);

  // The damage factor of hit event `hitIndex` (1 for the first event of a cast).
  double share(int hitIndex) const;
  // The number of entries, which divides the MP a hit event gives its caster; 1 for full damage.
  int entryCount() const;
  bool isFullAtEveryHit() const { return full_; }

 private:
  bool full_ = false;
  std::vector<double> factors_;
};
