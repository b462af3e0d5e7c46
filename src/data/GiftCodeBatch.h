// GiftCodeBatch: the validity dates of a gift-code batch (`GiftInfoList` `start`/`end`,
// "Y-M-D" without leading zeros). A day past the end of its month reads as the month's last
// day, so "2019-4-31" is 30 April 2019.
#pragma once

#include <optional>
#include <string_view>

#include "engine/platform/JsonFwd.h"
#include "src/data/RewardEntry.h"

namespace GiftCodeBatch {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  auto operator<=>(const Date&) const = default;
};

std::optional<Date> parseDateText(std::string_view text);
std::optional<Date> parseDate(const engine::json::Value& cell);
// Whether a day lies within the batch's first and last day, both included.
bool validOn(const engine::json::Value& row, const Date& day);
RewardList rewards(const engine::json::Value& row);

}  // namespace GiftCodeBatch
