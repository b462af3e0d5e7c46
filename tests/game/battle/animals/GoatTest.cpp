// Hero 46: it works on the remembered list unfiltered, and its projectile's flight time follows
// the horizontal gap alone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Sprite.h"
#include "src/battle/BattleSkeleton.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

// Drives hero 46 through its attacks on the fixture's frame clock and reads the outcome from two
// logs, effects handed to the scene and damage records. Targets are stored under the animation's
// name before it plays, and the skeleton's timed events then do the work. Each step therefore ends
// just past an event, and both logs keep growing within a test.
class GoatTest : public HeroScriptTest {};

TEST_F(GoatTest, TheProjectileIsTimedByTheHorizontalGapAndHurtsTheWholeListOnLanding) {
  auto goat = hero(46);
  auto high = foe(800), beside = foe(840);
  // With 600 points across and 600 up, ignoring slot offsets, the gap alone gives about 36 frames
  // at speed 1000, the straight line about 51.
  high->setPositionY(high->getPositionY() + 600);
  attack(*goat, "atk", {high.get(), beside.get()});
  stepSeconds(0.52);  // "onAtkDone" at 0.5 s
  ASSERT_EQ(played.size(), 1u);
  auto shot = played[0].node.lock();
  ASSERT_TRUE(dynamic_cast<engine::Sprite*>(shot.get()));
  EXPECT_EQ(shot->getAnchorPoint(), (engine::Vec2{0.9f, 0.5f}));
  engine::Vec2 from = goat->getSlotPositionInWorld("firePoint");
  engine::Vec2 to = high->getSlotPositionInWorld("midPoint");
  double frames = getDynamicTime(std::fabs(to.x - from.x), 1000) * 60;
  // Guards the setup: unless the two timings differ by over 10 frames, the 1.5-frame tolerance
  // below could not tell them apart.
  ASSERT_LT(frames + 10, getDynamicTime(getDistance(from, to), 1000) * 60);
  std::uint64_t thrown = played[0].frame;
  stepSeconds(1.5);
  ASSERT_EQ(landed.size(), 2u);
  EXPECT_NEAR(static_cast<double>(landed[0].frame - thrown), frames, 1.5);
  // The second foe stands 40 points further on, yet is hurt in the same frame, so one landing
  // serves the whole list.
  EXPECT_EQ(landed[0].frame, landed[1].frame);
}

TEST_F(GoatTest, DeadOrUnhurtableListedUnitsStillGetTheEffectsAndOnlyTheLivingAreHurt) {
  auto goat = hero(46);
  auto dead = foe(500), hidden = foe(600), alive = foe(700);
  dead->playAnimation("death");
  hidden->setHurtable(false);
  attack(*goat, "atk0", {dead.get(), hidden.get(), alive.get()});
  stepSeconds(0.22);  // "onAtk0Begin" at 0.2 s: the ground effect at the first listed unit
  ASSERT_EQ(played.size(), 1u);
  auto ground = played[0].node.lock();
  EXPECT_EQ(ground->getPosition(), dead->getSlotPositionInWorld("root"));
  EXPECT_EQ(played[0].zorder, -1);
  stepSeconds(0.8);  // "onAtk0_1Done" at 1.0 s
  // These effects hang on each unit's own slot node, so they are counted there and not in the
  // played log.
  for (Animal* t : {dead.get(), hidden.get(), alive.get()}) {
    EXPECT_EQ(t->getNodeForSlot("root")->getChildren().size(), 1u);
  }
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0].target, alive.get());

  goat->playAnimation("idle");
  attack(*goat, "atk1", {dead.get(), alive.get()});
  stepSeconds(0.42);  // "onAtk1Done": flipped marks, no hurt
  auto& marks = dead->getNodeForSlot("midPoint")->getChildren();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_LT(marks[0]->getScaleX(), 0);
  // Still the super's single record, as the log was not cleared; the later event adds one more,
  // for the living foe only.
  EXPECT_EQ(landed.size(), 1u);
  stepSeconds(0.4);  // "onAtk1_1Done"
  EXPECT_EQ(landed.size(), 2u);
}

TEST_F(GoatTest, NothingHappensWithoutARememberedList) {
  auto goat = hero(46);
  // Played directly, since the attack helper would store a target list first.
  goat->playAnimation("atk0");
  stepSeconds(2);
  EXPECT_TRUE(played.empty());
  EXPECT_TRUE(landed.empty());
}

}  // namespace
}  // namespace vxtest
