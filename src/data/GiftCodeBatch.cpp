/*
 * Reads gift code rows: the start and end cells become dates that bound a row's valid days, and
 * the gift cell is decoded into rewards.
 */
#include "src/data/GiftCodeBatch.h"

#include <algorithm>

#include "engine/platform/Json.h"
#include "src/data/CellText.h"
#include "src/data/RewardString.h"
#include "src/framework/Functions.h"

namespace json = engine::json;

namespace GiftCodeBatch {
namespace {

// The month must be 1 to 12, as it indexes the table unchecked.
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<Date> parseDateText(std::string_view text) {
  auto parts = framework::split(text, "-");
  if (parts.size() != 3) return std::nullopt;
  auto y = cellText::wholeNumber<int>(parts[0]);
  auto m = cellText::wholeNumber<int>(parts[1]);
  auto d = cellText::wholeNumber<int>(parts[2]);
  if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
  // Days up to 31 pass the check above in every month and are cut to the month's length here:
  // 2023-2-31 gives 28 February.
  return Date{*y, *m, std::min(*d, daysInMonth(*y, *m))};
}

std::optional<Date> parseDate(const json::Value& cell) {
  if (!cell.is_string()) return std::nullopt;
  return parseDateText(cell.get_ref<const std::string&>());
}

// Both end days count; a row with either date unreadable is valid on no day.
bool validOn(const json::Value& row, const Date& day) {
  auto first = parseDate(json::member(row, "start"));
  auto last = parseDate(json::member(row, "end"));
  return first && last && *first <= day && day <= *last;
}

RewardList rewards(const json::Value& row) {
  return RewardString::decodeF1(json::member(row, "gift"));
}

}  // namespace GiftCodeBatch
