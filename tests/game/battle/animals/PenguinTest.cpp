// Hero 21: targets chosen afresh at every event, the super's effects, shakes and bounces (never
// the world boss), bounced units back on their ground lines, and a clean scene afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/battle/animals/HeroScript.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

using PenguinTest = HeroScriptTest;

// The attack is given only `remembered`, while the hub offers `a`, `b` and the boss. A hurt on the
// hub's three and none on `remembered` shows that the targets come from the hub, not from the list
// handed over at the start.
TEST_F(PenguinTest, TheSuperHurtsTheTargetsChosenThenAndBouncesEachButTheWorldBoss) {
  auto penguin = hero(21);
  auto remembered = foe(300), a = foe(500), b = foe(600);
  auto boss = foe(700, 200, BATTLE_SIDE::RIGHT, 801);
  hub->attackable = Animal::UnitList{a.get(), b.get(), boss.get()};
  attack(*penguin, "atk0", {remembered.get()});
  std::vector<float> heightA;
  float bossY = boss->getPositionY();
  for (int i = 0; i < 150; ++i) {
    stepFrames(1);
    heightA.push_back(a->getSlotPositionInWorld("root").y - a->getDefualtRootY());
    // Checked exactly and in every frame, because a bounce that had already come down again would
    // pass a check made after the loop.
    EXPECT_EQ(boss->getPositionY(), bossY) << i;
  }
  EXPECT_TRUE(landedOn(remembered.get()).empty());
  EXPECT_EQ(landedOn(a.get()).size(), 1u);
  EXPECT_EQ(landedOn(boss.get()).size(), 1u);
  // The samples are heights above the unit's own ground line, so the peak of 90 and the return to
  // 0 do not depend on where the foe stands.
  EXPECT_NEAR(*std::max_element(heightA.begin(), heightA.end()), 90, 0.5);
  EXPECT_NEAR(heightA.back(), 0, 0.5);
  EXPECT_NEAR(b->getSlotPositionInWorld("root").y, b->getDefualtRootY(), 0.5);

  // After the hurt's own: one per target, then one without values.
  auto first = std::find_if(shakes.begin(), shakes.end(),
                            [](const BattleEvent::ShakeScreen& s) { return s.delta == 15; });
  // Runs from the first shake of 15 to the end, so the expected four are one each for `a`, `b` and
  // the boss, then the one without values. With no shake of 15 the list is empty and the assertion
  // stops the test before any indexing.
  std::vector<BattleEvent::ShakeScreen> own(first, shakes.end());
  ASSERT_EQ(own.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(own[i].time, 0.2) << i;
  EXPECT_FALSE(own[3].delta);
  std::uint64_t hit = landedOn(a.get())[0].frame;
  // Only effects played in the very frame of the hurt and without a z-order count, which gives one
  // per target.
  EXPECT_EQ(std::count_if(played.begin(), played.end(),
                          [&](const Played& p) { return p.frame == hit && !p.zorder; }),
            3);
}

TEST_F(PenguinTest, NoTargetNowMeansNoHurtButThePortraitStillShows) {
  auto penguin = hero(21);
  auto remembered = foe(300);
  // The remembered foe is alive and was handed to the attack, so a script that fell back on it
  // when the hub has no one to offer would land a hit here.
  hub->attackable = Animal::UnitList{};
  attack(*penguin, "atk0", {remembered.get()});
  stepSeconds(2);
  EXPECT_TRUE(landed.empty());
  EXPECT_TRUE(std::any_of(played.begin(), played.end(),
                          [](const Played& p) { return p.zorder == HeroScript::kPortraitZOrder; }));
  EXPECT_EQ(remembered->getPositionY(), 200);
}

TEST_F(PenguinTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  // The callback compares each foe's root with its own ground line and names the animation on
  // failure. The node counts are compared separately, after everything has run.
  NodeCounts counts = everySkillOnThreeFoes(
      21, 2.5, 12, [](Animal&, const Animal::UnitList& foes, const char* animation) {
        for (Animal* unit : foes) {
          EXPECT_NEAR(unit->getSlotPositionInWorld("root").y, unit->getDefualtRootY(), 0.5)
              << animation;
        }
      });
  EXPECT_EQ(counts.after, counts.before);
}

}  // namespace
}  // namespace vxtest
