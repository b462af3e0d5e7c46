/*
 * Covers the cost of raising a hero's star, the growth values shown for a star, the grouping of
 * hero tables by hero, and the defaults of a hero's base row. Costs are computed from one star-up
 * row plus the hero's id, star and rank, and then compared with what the player owns. Growth takes
 * the rows of one hero, which HeroTableGroups collects from the flat table first.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/HeroBase.h"
#include "src/data/HeroStarUp.h"
#include "src/data/HeroTableGroups.h"
#include "tests/support/TableCheck.h"

namespace {

using engine::json::Value;

// Rows are found by position, so this relies on the file listing heroes from id 1 without gaps.
// The table is static, which keeps the returned reference valid after the call and reads the file
// only once.
const Value& starupRow(int heroId) {
  static const Value rows = vxtest::loadTableFile("HeroStarupList");
  return rows.at(static_cast<std::size_t>(heroId - 1));
}

TEST(HeroStarUp, NextStepByStarAndRank) {
  // `has` false means that no further step exists, and `expect` is then ignored.
  struct Case {
    int star, rank;
    bool has;
    StarUpCost expect;
  } cases[] = {
      {2, 1, true, {3, false, 1001, 60, 200000}},
      {3, 1, true, {4, false, 1001, 100, 500000}},  // "100" written as a text
      {4, 1, true, {5, false, 1001, 200, 1000000}},
      {5, 5, false, {}},  // star 5 without the advance rank to evolve: top star
      {5, 6, true, {6, true, 9000, 0, 0}},
      {6, 9, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("star " + std::to_string(c.star) + " rank " + std::to_string(c.rank));
    // Star 5 needs the advance rank as well: rank 5 gives no step and rank 6 gives the evolution
    // to star 6. Star 6 has no next step at any rank tried, here 9.
    auto cost = HeroStarUp::nextCost(starupRow(1), 1, c.star, c.rank);
    ASSERT_EQ(cost.has_value(), c.has);
    if (!cost) continue;
    EXPECT_EQ(cost->targetStar, c.expect.targetStar);
    EXPECT_EQ(cost->evolution, c.expect.evolution);
    EXPECT_EQ(cost->itemId, c.expect.itemId);
    EXPECT_DOUBLE_EQ(cost->itemCount, c.expect.itemCount);
    EXPECT_DOUBLE_EQ(cost->jade, c.expect.jade);
  }
  // Hero 1 evolves for 0 jade and hero 4 for 80,000,000, so the evolution price comes from the row
  // and is not fixed.
  auto evolve = HeroStarUp::nextCost(starupRow(4), 4, 5, 6);
  ASSERT_TRUE(evolve);
  EXPECT_DOUBLE_EQ(evolve->jade, 80000000);
}

TEST(HeroStarUp, EmptyCellsCostNothingAndAffordabilityNeedsBoth) {
  // With an empty row the item id is still worked out from the hero: 1000 + 7 = 1007. Counts and
  // jade fall back to 0, but a step is returned.
  auto cost = HeroStarUp::nextCost(Value::object(), 7, 1, 0);
  ASSERT_TRUE(cost);
  EXPECT_EQ(cost->itemId, 1007);
  EXPECT_DOUBLE_EQ(cost->itemCount, 0);
  StarUpCost step{3, false, 1001, 60, 200000};
  EXPECT_TRUE(HeroStarUp::affordable(step, 60, 200000));
  // One item short fails however much jade there is, and one jade short fails in the next line
  // with items to spare.
  EXPECT_FALSE(HeroStarUp::affordable(step, 59, 1e9));
  EXPECT_FALSE(HeroStarUp::affordable(step, 100, 199999));
}

TEST(HeroStarUp, GrowthLinesRoundUpToOneDecimal) {
  auto groups = HeroTableGroups::byHero(vxtest::loadTableFile("HeroGrowupList"));
  // This refers into `groups`, which must stay alive and unchanged while it is used.
  const Value& hero1 = groups["1"];
  ASSERT_EQ(hero1.size(), 6u);
  auto star3 = HeroStarUp::growthLines(hero1, 3);
  EXPECT_DOUBLE_EQ(star3[0], 148.5);  // hp
  EXPECT_DOUBLE_EQ(star3[1], 10.7);   // physical attack 10.6624
  auto star1 = HeroStarUp::growthLines(hero1, 1);
  EXPECT_DOUBLE_EQ(star1[0], 66);
  EXPECT_DOUBLE_EQ(star1[1], 5.5);  // 5.44
  // The hero has rows for six stars. One below and one above that range give zeros instead of
  // failing.
  for (int star : {0, 7}) {
    for (double line : HeroStarUp::growthLines(hero1, star)) EXPECT_EQ(line, 0) << star;
  }
  // Rounding always goes up, so 2.01 becomes 2.1 and not 2.0. Values already on a tenth, such as
  // 0.3, must not be pushed to the next one.
  struct Case {
    double in, out;
  } rounding[] = {{10.6624, 10.7}, {148.5, 148.5}, {0.3, 0.3}, {2.01, 2.1}, {0, 0}, {7, 7}};
  for (const auto& r : rounding) EXPECT_DOUBLE_EQ(HeroStarUp::roundUpOneDecimal(r.in), r.out);
}

TEST(HeroTableGroups, GroupsKeepFileOrderPerHero) {
  // The ids 1.0 and "2" become the keys "1" and "2", so mixed number forms meet in one group. The
  // row without a `heroid` is dropped, leaving two groups.
  auto rows = engine::json::parse(R"([
    {"heroid": 2, "advanceid": 1}, {"heroid": 1.0, "advanceid": 1}, {"heroid": "2", "advanceid": 2},
    {"advanceid": 9}])");
  auto groups = HeroTableGroups::byHero(*rows);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups["2"].size(), 2u);
  EXPECT_EQ(groups["2"][1]["advanceid"], 2);
  EXPECT_EQ(groups["1"].size(), 1u);

  // Steps are indexed by hero first and by advance step second, both as text keys.
  auto steps = HeroTableGroups::advanceSteps(vxtest::loadTableFile("HeroAdvancedList"));
  EXPECT_EQ(engine::json::getInt(steps["1"]["2"], "needlevel"), 22);
  EXPECT_EQ(engine::json::getInt(steps["1"]["11"], "itemid1count"), 4400);
  EXPECT_EQ(steps.size(), 57u);
}

TEST(HeroBase, DefaultsForEmptyCells) {
  auto heroes = vxtest::loadTableFile("HeroFoundationList");
  auto monsters = vxtest::loadTableFile("MonsterList");
  EXPECT_DOUBLE_EQ(HeroBase::angerCapacity(heroes[0]), 1500);
  EXPECT_DOUBLE_EQ(HeroBase::angerCapacity(monsters[0]), 1200);
  EXPECT_DOUBLE_EQ(HeroBase::startAnger(monsters[0]), 0);
  EXPECT_FALSE(HeroBase::isStageBoss(monsters[0]));
  EXPECT_FALSE(HeroBase::isControlImmune(monsters[0]));

  // With no cells filled in, the capacity is 1000 and the first star is 1, so the 1500 and 1200
  // above come from the rows themselves.
  Value bare = {{"heroid", 5}};
  EXPECT_DOUBLE_EQ(HeroBase::angerCapacity(bare), 1000);
  EXPECT_DOUBLE_EQ(HeroBase::startAnger(bare), 0);
  EXPECT_EQ(HeroBase::initialStar(bare), 1);
  // A scale that is not a number falls back to 1, which would draw the hero at its plain size.
  EXPECT_DOUBLE_EQ(HeroBase::displayScale(Value{{"scale", "big"}}), 1);
  EXPECT_DOUBLE_EQ(HeroBase::displayScale(heroes[0]), 0.58);
  EXPECT_TRUE(HeroBase::isStageBoss(Value{{"mark", 1.0}}));
  EXPECT_TRUE(HeroBase::isControlImmune(Value{{"res", "1"}}));

  EXPECT_FALSE(HeroBase::drawHighlight(Value{{"star", 2}}));
  EXPECT_TRUE(HeroBase::drawHighlight(Value{{"star", 3}}));
  EXPECT_FALSE(HeroBase::drawHighlight(Value::object()));
}

}  // namespace
