// Hero 17: staggered shells that strike only what is still in reach, the grenade's two arcs and
// its hurt of every target, arrows that count as the skill's next hits, and the gear's sweep.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/battle/animals/MechanicalPig.h"
#include "src/data/HitSplit.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "tests/game/battle/animals/StarterHeroFixture.h"

namespace vxtest {
namespace {

using animals::MechanicalPig::grenadePath;

class MechanicalPigTest : public StarterHeroTest {};

TEST_F(MechanicalPigTest, ShellsStrikeOneAfterAnotherOnlyWhatStillTouchesTheirReach) {
  auto pig = heroAt(17);
  auto a = foeAt(500), b = foeAt(600), c = foeAt(700), d = foeAt(800), e = foeAt(900);
  attack(*pig, "atk0", {a.get(), b.get(), c.get(), d.get(), e.get()});
  framesUntil([&] { return played.size() >= 5; });  // "onAtk0Begin": five shells placed
  std::uint64_t begin = director().getTotalFrames();
  // The box is 90 points wide: 130 points off, its edge still lies within the 100-point reach
  // of where the shell fell; 150 points off, it does not.
  c->setPositionX(700 + 130);
  d->setPositionX(800 + 150);
  stepSeconds(2.5);

  struct Case {
    Animal* target;
    int k;
    bool struck;
  };
  for (const Case& t : {Case{a.get(), 0, true}, Case{b.get(), 1, true}, Case{c.get(), 2, true},
                        Case{d.get(), 3, false}, Case{e.get(), 4, true}}) {
    auto hits = landedOn(t.target);
    if (!t.struck) {
      EXPECT_TRUE(hits.empty()) << t.k;
      continue;
    }
    ASSERT_EQ(hits.size(), 1u) << t.k;
    EXPECT_NEAR(static_cast<double>(hits[0].frame - begin), 60 + 6 * t.k, 1) << t.k;
  }
  EXPECT_TRUE(liveEffects().empty());  // each shell goes 1 s after its strike
}

TEST_F(MechanicalPigTest, AShellOverADeadTargetStrikesNobody) {
  auto pig = heroAt(17);
  auto a = foeAt(500), b = foeAt(600);
  attack(*pig, "atk0", {a.get(), b.get()});
  framesUntil([&] { return played.size() >= 2; });
  a->playAnimation("death");
  stepSeconds(1.5);
  EXPECT_TRUE(landedOn(a.get()).empty());
  EXPECT_EQ(landedOn(b.get()).size(), 1u);
}

TEST(MechanicalPigGrenade, ThrowsOf300PointsOrMoreTakeTheHigherArc) {
  struct Case {
    float distance;
    float lift;
  };
  for (const Case& c : {Case{299, 0}, Case{300, 50}, Case{0, 0}, Case{800, 50}}) {
    engine::Vec2 from{100, 200};
    engine::Vec2 to{100 + c.distance, 200};
    auto path = grenadePath(from, to);
    EXPECT_FLOAT_EQ(path.control1.x, 100 + c.distance / 4) << c.distance;
    EXPECT_FLOAT_EQ(path.control1.y, 300 + c.lift) << c.distance;
    EXPECT_FLOAT_EQ(path.control2.x, 100 + c.distance / 2) << c.distance;
    EXPECT_FLOAT_EQ(path.control2.y, 250 + c.lift) << c.distance;
    EXPECT_FLOAT_EQ(path.end.x, to.x);
    EXPECT_FLOAT_EQ(path.end.y, 230);
  }
  // The slope counts: half the vertical gap is added to both control points.
  auto climbing = grenadePath({0, 0}, {0, 300});
  EXPECT_FLOAT_EQ(climbing.control1.y, 150 + 150);
  EXPECT_FLOAT_EQ(climbing.control2.y, 150 + 100);
}

TEST_F(MechanicalPigTest, TheGrenadeBurstsOnTheFirstTargetAndHurtsEveryTargetOnce) {
  auto pig = heroAt(17);
  auto first = foeAt(600), second = foeAt(900), third = foeAt(300);
  first->setLocalZOrder(7);
  engine::Vec2 from = pig->getSlotPositionInWorld("firePoint");
  engine::Vec2 aim = first->getSlotPositionInWorld("root");
  attack(*pig, "atk", {first.get(), second.get(), third.get()});
  framesUntil([&] { return !played.empty(); });  // "onAtkDone"
  std::uint64_t thrown = director().getTotalFrames();
  auto grenade = played.front().node.lock();
  ASSERT_TRUE(grenade);
  EXPECT_FALSE(played.front().zorder);
  double flight = getDynamicTime(getDistance(from, aim), 1000) * 1.25 * 60;
  framesUntil([&] { return !landed.empty(); });
  for (Animal* target : {first.get(), second.get(), third.get()}) {
    auto hits = landedOn(target);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(static_cast<double>(hits[0].frame - thrown), flight, 1.5);
  }
  EXPECT_FALSE(grenade->getParent());
  EXPECT_NEAR(grenade->getPositionX(), aim.x, 0.5);
  EXPECT_NEAR(grenade->getPositionY(), aim.y + 30, 0.5);
  EXPECT_NEAR(grenade->getRotation(), 1200 * flight / 60, 1200.0 / 60);
  // The burst at the first target's z-order, gone when its eight frames have run.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[1].zorder, 7);
  stepSeconds(0.85);
  EXPECT_TRUE(liveEffects().empty());
}

TEST_F(MechanicalPigTest, ArrowsCountAsTheSkillsNextHitsInTheOrderTheyLand) {
  auto pig = heroAt(17);
  // Only the third hit of the cast deals damage.
  pig->getSkill(SkillSlot::skillid2).attacktimes = HitSplit::parse(Value("0#0#1"));
  auto far = foeAt(900), near = foeAt(400), middle = foeAt(650);
  attack(*pig, "atk2", {far.get(), near.get(), middle.get()});
  stepSeconds(2.5);
  EXPECT_TRUE(landedOn(near.get()).empty());
  EXPECT_TRUE(landedOn(middle.get()).empty());
  EXPECT_EQ(landedOn(far.get()).size(), 1u);
  EXPECT_EQ(pig->getSkillAtkCount(pig->getSkill(SkillSlot::skillid2)), 3);
  EXPECT_TRUE(liveEffects().empty());
}

TEST_F(MechanicalPigTest, TheGearStrikesEachWatchedTargetOnceAsItPassesAndPushesWhatMayMove) {
  auto pig = heroAt(17);
  auto behind = foeAt(150), near = foeAt(500), boss = worldBossAt(700), fixed = foeAt(900);
  fixed->setCannotBeMoved(true);
  attack(*pig, "atk1", {behind.get(), near.get(), boss.get(), fixed.get()});
  stepFrames(2);
  // Already behind the gear: struck at the first check, pushed on the way the hero faces.
  EXPECT_EQ(landedOn(behind.get()).size(), 1u);
  auto late = foeAt(1000);  // not watched: the list was fixed when the gear set off
  stepSeconds(1.6);
  struct Case {
    Animal* target;
    float x;
  };
  for (const Case& c : {Case{behind.get(), 180}, Case{near.get(), 530}, Case{boss.get(), 700},
                        Case{fixed.get(), 900}}) {
    EXPECT_EQ(landedOn(c.target).size(), 1u) << c.x << " at " << c.target->getPositionX();
    EXPECT_NEAR(c.target->getPositionX(), c.x, 0.01);
  }
  EXPECT_TRUE(landedOn(late.get()).empty());
  EXPECT_TRUE(liveEffects().empty());  // the gear goes after 1.5 s, and its checks with it
}

TEST_F(MechanicalPigTest, TheGearOfAHeroFacingLeftRunsLeftAndPushesLeft) {
  auto pig = heroAt(17, 900);
  pig->setFaceDirection(BATTLE_DIRECTION::LEFT);
  auto ahead = foeAt(500), behind = foeAt(1000);
  attack(*pig, "atk1", {ahead.get(), behind.get()});
  stepSeconds(1.6);
  EXPECT_EQ(landedOn(ahead.get()).size(), 1u);
  EXPECT_EQ(landedOn(behind.get()).size(), 1u);
  EXPECT_NEAR(ahead->getPositionX(), 470, 0.01);
  EXPECT_NEAR(behind->getPositionX(), 970, 0.01);
}

}  // namespace
}  // namespace vxtest
