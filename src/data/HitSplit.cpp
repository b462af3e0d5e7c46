/*
 * Parses a skill's damage split once, then answers for each hit from either the full flag or the
 * factor list.
 */
#include "src/data/HitSplit.h"

#include "engine/platform/Json.h"
#include "src/data/CellText.h"
#include "src/framework/Functions.h"

namespace json = engine::json;

HitSplit HitSplit::parse(const json::Value& cell) {
  HitSplit split;
  auto whole = json::toNumber(cell);
  if (whole && *whole == 1) {
    split.full_ = true;
    return split;
  }
  for (const auto& part : framework::split(json::toText(cell), "#")) {
    // An unreadable part keeps its place, so later factors stay with their hits: "0.3#x#0.5" gives
    // 0.3, 0 and 0.5.
    split.factors_.push_back(cellText::number(part).value_or(0));
  }
  // Keeps entryCount at 1 or more, since callers divide by it.
  if (split.factors_.empty()) split.factors_.push_back(0);
  return split;
}

double HitSplit::share(int hitIndex) const {
  if (full_) return 1;
  if (hitIndex < 1 || hitIndex > static_cast<int>(factors_.size())) return 0;
  return factors_[hitIndex - 1];
}

int HitSplit::entryCount() const {
  return full_ ? 1 : static_cast<int>(factors_.size());
}
