/*
 * Turns the numbered dropprops cells of a drop row into entries. chooseOneEntries is the same walk
 * as entriesOf with a fixed limit of 12 columns. An empty cell ends the walk, while a filled cell
 * that parse refuses is logged and passed over, so later entries still count.
 */
#include "src/data/DropEntry.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/CellText.h"
#include "src/framework/Functions.h"

namespace json = engine::json;

std::optional<DropEntry> DropEntry::parse(const json::Value& cell) {
  auto parts = framework::split(json::toText(cell), "#");
  if (parts.size() < 2) return std::nullopt;
  auto item = cellText::wholeNumber(parts[0]);
  auto count = cellText::wholeNumber(parts[1]);
  if (!item || !count || *item <= 0) return std::nullopt;
  DropEntry entry{*item, *count, 0};
  // The third part is optional: "1001#5" and "1001#5#x" both give extra 0.
  if (parts.size() > 2) entry.extra = cellText::wholeNumber(parts[2]).value_or(0);
  return entry;
}

std::vector<DropEntry> DropEntry::entriesOf(const json::Value& dropRow, int limit) {
  std::vector<DropEntry> entries;
  // A limit above 16 is cut to 16 columns.
  for (const auto& cell : cellText::walkFamily(dropRow, "dropprops", std::min(limit, 16))) {
    if (auto entry = parse(cell)) {
      entries.push_back(*entry);
    } else {
      std::printf("[StageDropList] drop %s: entry \"%s\" is no item#count#n\n",
                  json::toText(json::member(dropRow, "dropid")).c_str(),
                  json::toText(cell).c_str());
    }
  }
  return entries;
}

std::vector<DropEntry> DropEntry::chooseOneEntries(const json::Value& dropRow) {
  return entriesOf(dropRow, 12);
}
