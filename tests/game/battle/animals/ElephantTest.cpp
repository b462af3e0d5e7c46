// Hero 31: the super's toss (never the world boss, never twice at once, immune units too), the
// slam that lifts and drops the first target, tossed and slammed units back on their ground
// lines, and a clean scene afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/battle/animals/Elephant.h"
#include "src/battle/animals/HeroScript.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class ElephantTest : public HeroScriptTest {
 protected:
  static float height(Animal& unit) {
    return unit.getSlotPositionInWorld("root").y - unit.getDefualtRootY();
  }
};

TEST_F(ElephantTest, TheSuperTossesEveryMovableTargetAndSlamsTheFirstBackOntoItsLine) {
  auto elephant = hero(31);
  auto first = foe(400), immune = foe(450);
  immune->setCannotBeMoved(true);
  auto boss = foe(500, 200, BATTLE_SIDE::RIGHT, 801);
  float bossY = boss->getPositionY();
  attack(*elephant, "atk0", {first.get(), immune.get(), boss.get()});
  stepSeconds(0.75);  // tossed at 0.7 s
  std::vector<float> immuneTrace, firstTrace;
  for (int i = 0; i < 60 * 5; ++i) {
    stepFrames(1);
    immuneTrace.push_back(height(*immune));
    firstTrace.push_back(height(*first));
    EXPECT_EQ(boss->getPositionY(), bossY) << i;
  }
  EXPECT_NEAR(*std::max_element(immuneTrace.begin(), immuneTrace.end()), 150, 1);
  EXPECT_FALSE(immune->getActionByTag(animals::Elephant::kTossTag));
  // The slam lifts the first target 200 points on top of its toss.
  EXPECT_GT(*std::max_element(firstTrace.begin(), firstTrace.end()), 200);
  for (Animal* unit : {first.get(), immune.get()}) EXPECT_NEAR(height(*unit), 0, 0.5);
  EXPECT_EQ(landedOn(first.get()).size(), 3u);  // the super hit and the slam's two
  EXPECT_EQ(landedOn(immune.get()).size(), 1u);
}

TEST_F(ElephantTest, ASecondTossOnAUnitStillInTheAirLeavesItAlone) {
  auto one = hero(31), two = hero(31);
  auto target = foe(400);
  attack(*one, "atk0", {target.get()});
  stepSeconds(0.75);
  ASSERT_TRUE(target->getActionByTag(animals::Elephant::kTossTag));
  std::size_t effects = played.size();
  attack(*two, "atk0", {target.get()});
  stepSeconds(0.75);                  // the second toss comes 0.75 s into the first
  EXPECT_GT(played.size(), effects);  // its effect still shows
  stepSeconds(0.95);                  // the first toss is over
  EXPECT_FALSE(target->getActionByTag(animals::Elephant::kTossTag));
  stepSeconds(3);  // both slams are over too
  EXPECT_NEAR(height(*target), 0, 0.5);
}

TEST_F(ElephantTest, ATargetDyingInTheAirEndsOnItsGroundLine) {
  auto elephant = hero(31);
  auto target = foe(400);
  attack(*elephant, "atk0", {target.get()});
  stepSeconds(0.9);
  ASSERT_GT(height(*target), 10);
  target->playAnimation("death");
  stepSeconds(3);
  EXPECT_NEAR(height(*target), 0, 0.5);
}

TEST_F(ElephantTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  NodeCounts counts = everySkillOnThreeFoes(
      31, 5, 12, [](Animal&, const Animal::UnitList& foes, const char* animation) {
        for (Animal* unit : foes) EXPECT_NEAR(height(*unit), 0, 0.5) << animation;
      });
  EXPECT_EQ(counts.after, counts.before);
}

}  // namespace
}  // namespace vxtest
