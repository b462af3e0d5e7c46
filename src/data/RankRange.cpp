/*
 * Reads ranking ranges from several cell forms into one structure and finds the row that holds a
 * place. Text and number cells go through parse(), and findRow() calls it row by row, telling it
 * which row is last. A range is accepted only if it starts at 1 or later and does not run
 * backwards.
 */
#include "src/data/RankRange.h"

#include "engine/platform/Json.h"
#include "src/data/CellText.h"

namespace json = engine::json;

std::optional<RankRange> RankRange::parseText(std::string_view text, bool lastOfList) {
  for (char sep : {'-', '#'}) {
    auto at = text.find(sep);
    // A separator at the very start is not taken as a range, so "-5" falls through to the bare
    // number and is refused there.
    if (at == std::string_view::npos || at == 0) continue;
    auto first = cellText::wholeNumber<int>(text.substr(0, at));
    auto last = cellText::wholeNumber<int>(text.substr(at + 1));
    // A broken range such as "10-4" ends the parse here and is not retried with the other
    // separator.
    if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
    return RankRange{*first, *last, false};
  }
  auto place = cellText::wholeNumber<int>(text);
  if (!place || *place < 1) return std::nullopt;
  return RankRange{*place, *place, lastOfList};
}

std::optional<RankRange> RankRange::parse(const json::Value& cell, bool lastOfList) {
  if (cell.is_string()) return parseText(cell.get_ref<const std::string&>(), lastOfList);
  auto place = cellText::wholeNumber<int>(json::toText(cell));
  if (!place || *place < 1) return std::nullopt;
  return RankRange{*place, *place, lastOfList};
}

std::optional<RankRange> RankRange::fromColumns(const json::Value& mix, const json::Value& max) {
  auto first = cellText::wholeNumber<int>(json::toText(mix));
  auto last = cellText::wholeNumber<int>(json::toText(max));
  if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
  return RankRange{*first, *last, false};
}

std::optional<std::size_t> RankRange::findRow(const json::Value& rows, std::string_view column,
                                              int place) {
  if (!rows.is_array()) return std::nullopt;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // With cells "1", "2-3" and "4", place 50 finds index 2, because only the last row may be
    // open-ended.
    auto range = parse(json::member(rows[i], column), i + 1 == rows.size());
    if (range && range->contains(place)) return i;
  }
  return std::nullopt;
}
