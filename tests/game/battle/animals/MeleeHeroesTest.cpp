// Heroes 1, 9, 48 and 28: Panda's pushes bounded by the window's edges and the shakes its hit
// count picks, SnowLeopard's knock-back of the last super hit and its events without targets,
// Wolf's fresh targets for skill 2; each leaves the node count at its baseline.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/battle/animals/HeroScript.h"
#include "src/battle/animals/Panda.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

using MeleeHeroesTest = HeroScriptTest;

TEST(PandaPush, AStepStopsShortOfTheMarginAheadAndNeverGoesBack) {
  const float w = winWidth;
  struct Case {
    BATTLE_DIRECTION facing;
    float x;
    float margin;
    float change;
  };
  const auto R = BATTLE_DIRECTION::RIGHT, L = BATTLE_DIRECTION::LEFT;
  for (const Case c : {Case{R, w - 203, 200, 3}, Case{R, w - 200, 200, 0}, Case{R, w - 150, 200, 0},
                       Case{R, w - 105, 100, 5}, Case{R, 300, 200, 7}, Case{L, 205, 200, -5},
                       Case{L, 104, 100, -4}, Case{L, 150, 200, 0}, Case{L, 500, 100, -7}}) {
    EXPECT_FLOAT_EQ(animals::Panda::getChangeX(7, c.x, c.margin, c.facing), c.change)
        << c.x << " margin " << c.margin;
  }
}

TEST_F(MeleeHeroesTest, PandasSuperPushesItAndMovableTargetsAndShakesAtHitsOneSixAndSeven) {
  auto panda = hero(1);
  panda->setPositionX(winWidth - 215);  // 15 points from its line: 7, 7, 1, then nothing
  auto target = foe(winWidth - 120);    // 20 points from its line: 7, 7, 6, then nothing
  auto boss = foe(winWidth - 300, 200, BATTLE_SIDE::RIGHT, 801);
  float bossX = boss->getPositionX();
  attack(*panda, "atk0", {target.get(), boss.get()});
  stepSeconds(2);
  // One hurt at "dazhao", then seven at "onAtk0Done": the counter reads 2 .. 8 there, so only
  // the fifth and sixth shake.
  EXPECT_GE(landedOn(target.get()).size(), 2u);
  std::vector<double> strong;
  for (const auto& s : shakes) {
    if (s.delta == 20) strong.push_back(*s.time);
  }
  EXPECT_EQ(strong, (std::vector<double>{0.05, 0.05}));
  EXPECT_FLOAT_EQ(panda->getPositionX(), winWidth - 200);
  EXPECT_FLOAT_EQ(target->getPositionX(), winWidth - 100);
  EXPECT_FLOAT_EQ(boss->getPositionX(), bossX);
}

TEST_F(MeleeHeroesTest, SnowLeopardsLastSuperHitKnocksTargetsBackOntoTheLine) {
  for (long long id : {9, 48}) {
    auto leopard = hero(id);
    auto near = foe(300), edge = foe(winWidth - 150), past = foe(winWidth - 60);
    auto boss = foe(600, 200, BATTLE_SIDE::RIGHT, 801);
    shakes.clear();
    attack(*leopard, "atk0", {near.get(), edge.get(), past.get(), boss.get()});
    stepSeconds(1.5);
    EXPECT_FLOAT_EQ(near->getPositionX(), 400) << id;
    EXPECT_FLOAT_EQ(edge->getPositionX(), winWidth - 100) << id;
    EXPECT_FLOAT_EQ(past->getPositionX(), winWidth - 100) << id;
    EXPECT_FLOAT_EQ(boss->getPositionX(), 600) << id;
    EXPECT_EQ(landedOn(near.get()).size(), 3u) << id;
    EXPECT_TRUE(std::any_of(shakes.begin(), shakes.end(), [](const auto& s) {
      return s.delta == 50 && s.time == 0.3;
    })) << id;
    for (auto* u : {&leopard, &near, &edge, &past, &boss}) drop(*u);
    landed.clear();
  }
}

TEST_F(MeleeHeroesTest, SnowLeopardShowsItsPortraitAndShakesWithoutHurtableTargets) {
  auto leopard = hero(9);
  auto a = foe(400), b = foe(450);
  a->setHurtable(false);
  b->setHurtable(false);
  attack(*leopard, "atk0", {a.get(), b.get()});
  stepSeconds(1.5);
  EXPECT_TRUE(std::any_of(played.begin(), played.end(),
                          [](const Played& p) { return p.zorder == HeroScript::kPortraitZOrder; }));
  ASSERT_EQ(shakes.size(), 1u);  // the hard shake of the last hit alone
  EXPECT_EQ(shakes[0].delta, 50);
  EXPECT_TRUE(landed.empty());
  EXPECT_FLOAT_EQ(a->getPositionX(), 400);
}

TEST_F(MeleeHeroesTest, SnowLeopardsNormalAttackOnADeadFirstTargetDoesNothing) {
  auto leopard = hero(9);
  auto dead = foe(300), splash = foe(320);
  dead->playAnimation("death");
  attack(*leopard, "atk", {dead.get()});
  stepSeconds(1);
  EXPECT_TRUE(landed.empty());
  EXPECT_TRUE(played.empty());
}

TEST_F(MeleeHeroesTest, WolfsSkillTwoHurtsWhatTheBattleChoosesThen) {
  auto wolf = hero(28);
  auto remembered = foe(300), chosen = foe(700);
  hub->attackable = Animal::UnitList{chosen.get()};
  attack(*wolf, "atk2", {remembered.get()});
  stepSeconds(1);
  EXPECT_TRUE(landedOn(remembered.get()).empty());
  EXPECT_EQ(landedOn(chosen.get()).size(), 1u);

  // An empty answer hurts nobody.
  hub->attackable = Animal::UnitList{};
  landed.clear();
  attack(*wolf, "atk2", {remembered.get()});
  stepSeconds(1);
  EXPECT_TRUE(landed.empty());
}

TEST_F(MeleeHeroesTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  for (long long id : {1, 9, 48, 28}) {
    // Hero 1's skills carry buffs that outlast ten seconds.
    NodeCounts counts = everySkillOnThreeFoes(id, 2.5, 40);
    EXPECT_EQ(counts.after, counts.before) << id;
  }
}

}  // namespace
}  // namespace vxtest
