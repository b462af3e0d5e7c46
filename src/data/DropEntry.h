// DropEntry: one `dropprops1` .. `dropprops16` cell of StageDropList: an item id, a count and a
// third number joined by "#". A group's entries run from `dropprops1` to the first empty cell.
#pragma once

#include <optional>
#include <vector>

#include "engine/platform/JsonFwd.h"

struct DropEntry {
  long long itemId = 0;
  long long count = 0;
  long long extra = 0;

  // Nothing for an empty cell or one without a whole item id and count.
  static std::optional<DropEntry> parse(const engine::json::Value& cell);
  // The entries of a drop group row, `dropprops1` upward, at most `limit` of them; the first
  // empty cell ends the list and a malformed entry is skipped.
  static std::vector<DropEntry> entriesOf(const engine::json::Value& dropRow, int limit = 16);
  // What a choose-one box offers: the first 12 entries.
  static std::vector<DropEntry> chooseOneEntries(const engine::json::Value& dropRow);
};
