/*
 * Turns batch dates from text into an optional Date and then checks a day against a row's start
 * and end. A day past the end of its month is pulled back to the last real day, while a month
 * outside 1 to 12 or a day above 31 gives no date.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/GiftCodeBatch.h"

namespace {

namespace json = engine::json;
using GiftCodeBatch::Date;

TEST(GiftCodeBatchTest, DatesReadLenientlyAndNeverFail) {
  struct Case {
    const char* text;
    std::optional<Date> expected;
  };
  const std::vector<Case> cases = {
      {"2019-1-1", Date{2019, 1, 1}},   {"2019-12-31", Date{2019, 12, 31}},
      {"2019-4-31", Date{2019, 4, 30}}, {"2019-2-30", Date{2019, 2, 28}},
      {"2020-2-30", Date{2020, 2, 29}}, {"2019-13-1", std::nullopt},
      {"2019-0-1", std::nullopt},       {"2019-4-32", std::nullopt},
      {"2019/4/1", std::nullopt},       {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(GiftCodeBatch::parseDateText(c.text), c.expected) << c.text;
  // A number gives no date even when its digits spell one.
  EXPECT_FALSE(GiftCodeBatch::parseDate(json::Value(20190101)));
}

TEST(GiftCodeBatchTest, ValidityIncludesBothEnds) {
  // The end 2019-4-31 becomes April 30, so that day still counts and May 1 does not. The comma
  // that closes the gift text adds no fourth reward.
  json::Value row =
      *json::parse(R"({"gift":"3#0#520,4#2014#5,4#2018#5,","start":"2019-1-1","end":"2019-4-31"})");
  EXPECT_TRUE(GiftCodeBatch::validOn(row, {2019, 1, 1}));
  EXPECT_TRUE(GiftCodeBatch::validOn(row, {2019, 4, 30}));
  EXPECT_FALSE(GiftCodeBatch::validOn(row, {2019, 5, 1}));
  EXPECT_FALSE(GiftCodeBatch::validOn(json::Value::object(), {2019, 2, 1}));
  EXPECT_EQ(GiftCodeBatch::rewards(row).size(), 3u);
}

}  // namespace
