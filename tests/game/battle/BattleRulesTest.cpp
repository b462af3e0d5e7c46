/*
 * Pins the battle's placement, reach, clock, screen-edge, targeting and draw-order rules by
 * calling them with bare numbers, without building a scene. Positions are spelled out as formulas
 * on a 1136 by 640 field, so a changed constant fails here. Target picks come back as indices into
 * the list passed in, not as slot numbers, and chance enters only through the draw callback the
 * caller supplies.
 */
#include "src/battle/BattleRules.h"

#include <gtest/gtest.h>

namespace br = battleRules;

namespace {

constexpr float kW = 1136, kH = 640;

TEST(BattleRulesTest, PlayerAndEnemyTeamsOfFiveStandOnRowsSevenAndThree) {
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    const bool even = k % 2 == 0;
    const auto p = br::playerStart(kW, k);
    // Higher slots wait further left of the screen: slot 1 at -56.8 - 79.52 - 50 = -186.32, slot 5
    // at -504.4.
    EXPECT_FLOAT_EQ(p.pos.x, -0.05f * kW - 0.07f * kW * k - 50);
    EXPECT_FLOAT_EQ(p.pos.y, even ? 225 : 285);
    EXPECT_EQ(p.z, even ? 10 : 0);
    const auto e = br::enemyStart(kW, k, 5);
    EXPECT_FLOAT_EQ(e.pos.x, 1.05f * kW + 0.07f * kW * k + 80);
    EXPECT_FLOAT_EQ(e.pos.y, even ? 225 : 285);
    EXPECT_EQ(e.z, even ? 10 : 0);
  }
}

TEST(BattleRulesTest, AWaveOfSevenSpreadsFurtherAndPutsTheLastTwoOnRowFive) {
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    const auto e = br::enemyStart(kW, k, 7);
    // Each slot adds 80 more than in a team of five, so slot 7 waits at 1192.8 + 556.64 + 80 + 560
    // = 2389.44.
    EXPECT_FLOAT_EQ(e.pos.x, 1.05f * kW + 0.07f * kW * k + 80 + 80.0f * k);
    if (k > 5) {
      EXPECT_FLOAT_EQ(e.pos.y, 255);
      EXPECT_EQ(e.z, 5);
    } else {
      EXPECT_FLOAT_EQ(e.pos.y, k % 2 == 0 ? 225 : 285);
    }
  }
}

TEST(BattleRulesTest, OnlyStandRangesAboveTwoHundredFiftyWidenTheReach) {
  EXPECT_DOUBLE_EQ(br::widenedReach(400, 300, 3), 520);
  EXPECT_DOUBLE_EQ(br::widenedReach(400, 300, 1), 400);
  // A stand range of exactly 250 doesn't count as long.
  EXPECT_DOUBLE_EQ(br::widenedReach(400, 250, 3), 400);
}

TEST(BattleRulesTest, CountdownText) {
  const std::pair<int, const char*> cases[] = {{90, "1:30"}, {89, "1:29"}, {605, "10:05"},
                                               {5, "0:05"},  {0, "0:00"},  {60, "1:00"}};
  for (const auto& [t, text] : cases) EXPECT_EQ(br::countdownText(t), text) << t;
}

TEST(BattleRulesTest, ActionBandAndScreenMargins) {
  EXPECT_FALSE(br::inActionBand(69, kW));
  // Both band edges count as inside: 70 and 1066 pass, 69 and 1067 don't.
  EXPECT_TRUE(br::inActionBand(70, kW));
  EXPECT_TRUE(br::inActionBand(kW - 70, kW));
  EXPECT_FALSE(br::inActionBand(kW - 69, kW));
  EXPECT_FALSE(br::onScreen(19, kW));
  EXPECT_TRUE(br::onScreen(20, kW));
  EXPECT_FALSE(br::onScreen(kW - 19, kW));
}

TEST(BattleRulesTest, RegroupAndReentryPoints) {
  EXPECT_FLOAT_EQ(br::regroupStand(kW, 1).pos.x, 0.45f * kW - 0.07f * kW);
  EXPECT_FLOAT_EQ(br::regroupStand(kW, 1).pos.y, 285);
  EXPECT_EQ(br::regroupStand(kW, 2).z, 10);
  EXPECT_FLOAT_EQ(br::reentry(kW, 2).pos.y, 225);
  EXPECT_FLOAT_EQ(br::reentry(kW, 3).pos.x, -0.05f * kW - 0.07f * kW * 3 - 50);
  EXPECT_FLOAT_EQ(br::worldBossStand(kW, kH).pos.x, kW - 160);
}

// Slots 1, 3 and 5 in reach with distinct keys: the position each code picks.
TEST(BattleRulesTest, TargetCodesPickFromTheUnitsInReach) {
  const std::vector<br::InReach> inReach = {
      {.standId = 1, .distance = 50, .hpFraction = 0.9, .hp = 900, .magicAttack = 10, .physicalAttack = 90},
      {.standId = 3, .distance = 10, .hpFraction = 0.2, .hp = 1000, .magicAttack = 70, .physicalAttack = 20},
      {.standId = 5, .distance = 90, .hpFraction = 0.5, .hp = 100, .magicAttack = 30, .physicalAttack = 40},
  };
  int draws = 0;
  auto draw = [&](int max) {
    ++draws;
    // The bound is the highest index, so three candidates ask for 0 to 2.
    EXPECT_EQ(max, 2);
    return 2;
  };
  struct Case {
    int code;
    std::vector<std::size_t> picked;
  };
  // Codes 6 to 10 ask for slots 1 to 5. Code 7 wants slot 2, which is absent, and moves up to slot
  // 3 at index 1; code 9 moves from 4 to 5 likewise.
  const Case cases[] = {{1, {1}},  {2, {2}},  {4, {1}},  {5, {0}},  {6, {0}},  {7, {1}},
                        {8, {1}},  {9, {2}},  {10, {2}}, {11, {2}}, {15, {2}}, {16, {1}},
                        {17, {0}}, {0, {}},   {14, {}},  {18, {}},  {19, {}},  {3, {}},
                        {12, {}},  {13, {}}};
  for (const auto& c : cases) EXPECT_EQ(br::pickInReach(c.code, inReach, draw), c.picked) << c.code;
  // A single draw over the whole table: the other codes must leave the random sequence alone.
  EXPECT_EQ(draws, 1);
  EXPECT_TRUE(br::takesOnScreen(3));
  EXPECT_TRUE(br::takesOnScreen(13));
  EXPECT_FALSE(br::takesOnScreen(12));
}

TEST(BattleRulesTest, SlotCodesFallBackUpwardsThenFromSlotOne) {
  const std::vector<br::InReach> oneAndFive = {{.standId = 1}, {.standId = 5}};
  EXPECT_EQ(br::pickInReach(8, oneAndFive, {}), std::vector<std::size_t>{1});
  const std::vector<br::InReach> onlyOne = {{.standId = 1}};
  EXPECT_EQ(br::pickInReach(8, onlyOne, {}), std::vector<std::size_t>{0});
  // The search from slot 1 stops short of slot 6, so a lone unit there is not picked.
  const std::vector<br::InReach> onlySix = {{.standId = 6}};
  EXPECT_TRUE(br::pickInReach(6, onlySix, {}).empty());
}

TEST(BattleRulesTest, RandomCodeTakesASingleUnitWithoutADraw) {
  const std::vector<br::InReach> one = {{.standId = 2}};
  bool drew = false;
  EXPECT_EQ(br::pickInReach(11, one, [&](int) { return drew = true, 0; }),
            std::vector<std::size_t>{0});
  EXPECT_FALSE(drew);
  EXPECT_TRUE(br::pickInReach(1, {}, {}).empty());
}

TEST(BattleRulesTest, DrawOrderKeys) {
  // Its low rootY would put the boss last; the flag outranks it.
  const br::DrawKey boss{.worldBoss = true, .rootY = 100};
  const br::DrawKey high{.rootY = 285, .lineNum = 0, .standId = 1};
  const br::DrawKey low{.rootY = 225, .lineNum = 10, .standId = 2};
  const br::DrawKey sameRowLater{.rootY = 285, .lineNum = 0, .standId = 3};
  // Stand id 0 would win here if it were compared before lineNum.
  const br::DrawKey sameGroundHigherLine{.rootY = 285, .lineNum = 10, .standId = 0};
  EXPECT_TRUE(br::drawsBefore(boss, high));
  EXPECT_TRUE(br::drawsBefore(high, low));
  EXPECT_TRUE(br::drawsBefore(high, sameRowLater));
  EXPECT_TRUE(br::drawsBefore(high, sameGroundHigherLine));
  EXPECT_FALSE(br::drawsBefore(low, high));
}

}  // namespace
