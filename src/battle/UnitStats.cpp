/*
 * Reads a unit's stats from a JSON record and stacks buff extras on top, keeping the built value
 * apart so a reset can restore it.
 */
#include "src/battle/UnitStats.h"

#include "engine/platform/Json.h"

UnitStats UnitStats::fromData(const engine::json::Value& data) {
  UnitStats stats;
  for (std::size_t i = 0; i < kCount; ++i) {
    double v = engine::json::getNumber(data, kColumns[i], 0);
    stats.entries_[i] = {v, v, 0};
  }
  return stats;
}

void UnitStats::mergeFrom(const engine::json::Value& over) {
  if (!over.is_object()) return;
  for (std::size_t i = 0; i < kCount; ++i) {
    auto it = over.find(kColumns[i]);
    if (it == over.end()) continue;
    // A column that is present but unreadable overwrites the old value with 0.
    double v = engine::json::toNumber(*it).value_or(0);
    entries_[i] = {v, v, 0};
  }
}

bool UnitStats::setAttributesByBuff(int buffeffect, double extra) {
  // Code 3 gives index 0 and 21 gives 18; 2 and 22 are refused.
  int index = buffeffect - kFirstBuffCode;
  if (index < 0 || index >= static_cast<int>(kCount)) return false;
  entries_[static_cast<std::size_t>(index)].extra += extra;
  return true;
}

void UnitStats::reset() {
  for (auto& e : entries_) {
    e.base = e.origin;
    e.extra = 0;
  }
}
