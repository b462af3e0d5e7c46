/*
 * Checks how one skill's damage is spread over its hit events and how a single amount is then
 * limited by a cap. Both rules are parsed from a table cell that may be a number, a text or empty,
 * and the parsed object is then asked for a share or applied to an amount. Cells that cannot be
 * read never fail: they count as a zero factor in a split, and as no cap or factor 1 in a cap.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/DamageCap.h"
#include "src/data/HitSplit.h"

using engine::json::Value;

TEST(HitSplit, OneGivesFullDamageAtEveryHitEvent) {
  for (const Value& cell : {Value(1), Value(1.0), Value("1")}) {
    auto split = HitSplit::parse(cell);
    // A lone 1 is a special case: it is not a list of one hit but full damage for each event,
    // however many come.
    for (int hit = 1; hit <= 12; ++hit) EXPECT_EQ(split.share(hit), 1) << cell.dump() << hit;
    EXPECT_EQ(split.entryCount(), 1);
  }
}

TEST(HitSplit, FactorsApplyInOrderAndEventsPastTheListDoNothing) {
  struct Case {
    Value cell;
    std::vector<double> shares;  // hit events 1, 2, ...
    int entries;
  };
  // The second entry of "0.2#x#0.8" counts 0 but keeps its place, so the third hit still gets 0.8.
  const std::vector<Case> cases = {
      {"0.3#0.3#0.4", {0.3, 0.3, 0.4, 0, 0}, 3},
      {0, {0, 0, 0}, 1},                   // the talent rows
      {"0.5", {0.5, 0}, 1},                // one factor other than 1
      {"1#1", {1, 1, 0}, 2},               // a list of ones is still a list
      {"0.2#x#0.8", {0.2, 0, 0.8, 0}, 3},  // an unreadable factor counts 0
      {Value(), {0, 0}, 1},                // an empty cell
  };
  for (const auto& c : cases) {
    auto split = HitSplit::parse(c.cell);
    EXPECT_EQ(split.entryCount(), c.entries) << c.cell.dump();
    for (std::size_t i = 0; i < c.shares.size(); ++i) {
      // Hit events count from 1 and the expected list from 0, hence the + 1.
      EXPECT_DOUBLE_EQ(split.share(static_cast<int>(i) + 1), c.shares[i])
          << c.cell.dump() << " hit " << i + 1;
    }
    EXPECT_EQ(split.share(0), 0) << "no hit event 0";
  }
}

TEST(DamageCap, CodesOutsideOneToSixMeanNoCap) {
  DamageCap::UnitValues unit{.maxHp = 1000, .hp = 400, .physicalattack = 200};
  for (const Value& cell :
       {Value("0#0"), Value("7#2"), Value(), Value(""), Value("x#1"), Value("-1#1")}) {
    auto cap = DamageCap::parse(cell);
    EXPECT_FALSE(cap.hasCap()) << cell.dump();
    // Without a cap the amount passes through unchanged, even far beyond the unit's maximum HP.
    EXPECT_EQ(cap.apply(-99999, unit), -99999) << cell.dump();
  }
}

TEST(DamageCap, CutsTheSizeToFactorTimesTheNamedValueKeepingTheSign) {
  DamageCap::UnitValues unit{.maxHp = 1000,
                             .hp = 400,
                             .physicalattack = 200,
                             .physicaldefence = 150,
                             .manaattack = 300,
                             .manadefence = 50};
  struct Case {
    const char* cell;
    double amount;
    double expected;
  };
  // The number before '#' names the value and the one after it is the factor. For "4#2" the limit
  // is 2 × physical defence 150 = 300, so -900 becomes -300. For "6#3" it is 3 × 50 = 150.
  const std::vector<Case> cases = {
      {"1#0.5", -900, -500},  // a hit: maximum HP
      {"1#0.5", 700, 500},    // a heal keeps its sign
      {"1#0.5", -300, -300},  // under the cap
      {"2#1", -900, -400},   {"3#2", -900, -400}, {"4#2", -900, -300},
      {"5#1", -900, -300},   {"6#3", -900, -150}, {"3", -900, -200},  // a missing factor counts 1
      {"3#abc", -900, -200},                                          // so does an unreadable one
      {"3#0", -900, 0},  // factor 0 cuts every hit to 0
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(DamageCap::parse(Value(c.cell)).apply(c.amount, unit), c.expected)
        << c.cell << " " << c.amount;
  }
}
