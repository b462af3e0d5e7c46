/*
 * Checks how a rank cell is parsed into a range and how a rank is matched to a table row. A cell
 * may be text or a number, and a bare number can mean one rank or that rank and everything below
 * it, depending on whether it is marked as last; findRow is expected to set that mark by row
 * position.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/RankRange.h"

namespace {

namespace json = engine::json;

TEST(RankRangeTest, FormsAndWhatTheyHold) {
  struct Case {
    json::Value cell;
    bool last;
    std::optional<RankRange> expected;
  };
  // Both '-' and '#' separate the ends. Reversed ends, non-numeric or empty text, zero and null
  // give no range rather than a corrected one.
  const std::vector<Case> cases = {
      {"4-10", false, RankRange{4, 10, false}},
      {"1-1", false, RankRange{1, 1, false}},
      {"5#10", false, RankRange{5, 10, false}},
      {"1#1", false, RankRange{1, 1, false}},
      {"11", true, RankRange{11, 11, true}},
      {"11", false, RankRange{11, 11, false}},
      {5, false, RankRange{5, 5, false}},
      {5.0, true, RankRange{5, 5, true}},
      {"10-4", false, std::nullopt},
      {"a-b", false, std::nullopt},
      {"", false, std::nullopt},
      {0, false, std::nullopt},
      {nullptr, false, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RankRange::parse(c.cell, c.last), c.expected) << c.cell.dump();

  auto r = *RankRange::parse("4-10");
  EXPECT_TRUE(r.contains(4));
  EXPECT_TRUE(r.contains(10));
  EXPECT_FALSE(r.contains(11));
  // Marked as last, 11 has no upper end and holds 5000; unmarked, 5 holds only itself.
  EXPECT_TRUE(RankRange::parse("11", true)->contains(5000));
  EXPECT_FALSE(RankRange::parse(5)->contains(6));
  EXPECT_EQ(RankRange::fromColumns(3, 8), (RankRange{3, 8, false}));
  EXPECT_FALSE(RankRange::fromColumns(8, nullptr));
}

TEST(RankRangeTest, FindRowTreatsOnlyTheLastBareNumberAsOpenEnded) {
  json::Value rows =
      *json::parse(R"([{"Lv":"1-1"},{"Lv":"2-2"},{"Lv":"3-3"},{"Lv":"4-10"},{"Lv":"11"}])");
  // The result is an optional index, so a match in row 0 stays distinct from no match.
  EXPECT_EQ(RankRange::findRow(rows, "Lv", 1), 0u);
  EXPECT_EQ(RankRange::findRow(rows, "Lv", 7), 3u);
  EXPECT_EQ(RankRange::findRow(rows, "Lv", 11), 4u);
  EXPECT_EQ(RankRange::findRow(rows, "Lv", 99999), 4u);
  EXPECT_FALSE(RankRange::findRow(rows, "Lv", 0));
  json::Value single = *json::parse(R"([{"rank":1},{"rank":2},{"rank":"3#10"}])");
  EXPECT_EQ(RankRange::findRow(single, "rank", 2), 1u);
  // The last row here is a closed range, so being last does not extend it: rank 11 finds nothing.
  EXPECT_FALSE(RankRange::findRow(single, "rank", 11));
}

}  // namespace
