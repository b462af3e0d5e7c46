// RankRange: a range of ranking places in a table cell ("4-10", "5#10", a bare number that
// opens the last range of its list, or the two columns mix/max), and the lookup of the row
// whose range holds a place.
#pragma once

#include <optional>
#include <string_view>

#include "engine/platform/JsonFwd.h"

struct RankRange {
  int first = 0;
  int last = 0;
  bool openEnded = false;  // `first` and every later place

  bool contains(int place) const { return place >= first && (openEnded || place <= last); }
  bool operator==(const RankRange&) const = default;

  // A cell of the "-" or "#" form, or a bare number (a number cell or a text without
  // separator). A bare number is one place, or, as the last range of its list, that place
  // and every later one. Malformed cells give nothing.
  static std::optional<RankRange> parse(const engine::json::Value& cell, bool lastOfList = false);
  static std::optional<RankRange> parseText(std::string_view text, bool lastOfList = false);
  // The two-column form: places `mix` to `max`.
  static std::optional<RankRange> fromColumns(const engine::json::Value& mix,
                                              const engine::json::Value& max);

  // The position (from 0) of the first row of `rows` (one ranking's list, in file order) whose
  // range in `column` holds `place`; nothing when none does.
  static std::optional<std::size_t> findRow(const engine::json::Value& rows,
                                            std::string_view column, int place);
};
