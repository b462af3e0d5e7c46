// Hero 36: the super's dash by its splash radius and back, the marks on every living unit of its
// side, one hit per living target in list order, the flipped hits of its normal attack and
// skill 2, hurts of the remembered targets without splash, and a battle that leaves nothing
// behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/battle/animals/HeroScript.h"
#include "src/data/HitSplit.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

using ToadTest = HeroScriptTest;

TEST_F(ToadTest, TheSuperDashesByItsSplashRadiusTowardTheFirstTargetAndBack) {
  struct Case {
    double range;
    float targetX;
    float moved;  // at the turn
  };
  for (const Case c : {Case{150, 700, 150}, Case{-150, 700, 150}, Case{0, 700, 0},
                       Case{150, 100, -150}, Case{150, 200, -150}}) {
    auto toad = hero(36);
    toad->getSkill(SkillSlot::skillid0).attackrange = c.range;
    auto target = foe(c.targetX);
    attack(*toad, "atk0", {target.get()});
    stepSeconds(0.6 + 0.75);  // "onAtk0Begin" at 0.6 s
    EXPECT_NEAR(toad->getPositionX(), 200 + c.moved, 0.5) << c.range << " " << c.targetX;
    EXPECT_EQ(toad->getPositionY(), 200);
    stepSeconds(0.75);
    EXPECT_NEAR(toad->getPositionX(), 200, 0.01);
    for (auto* u : {&toad, &target}) drop(*u);
  }
  // Without remembered targets it stays.
  auto toad = hero(36);
  toad->getSkill(SkillSlot::skillid0).attackrange = 150;
  toad->playAnimation("atk0");
  stepSeconds(1.35);
  EXPECT_EQ(toad->getPositionX(), 200);
}

TEST_F(ToadTest, TheSuperMarksItsLivingSideAndHitsEachLivingTargetInTurn) {
  auto toad = hero(36);
  auto friendDead = foe(100, 200, BATTLE_SIDE::LEFT);
  friendDead->playAnimation("death");
  // Hits 1 to 3 of a three-hit split, then a fourth that deals nothing.
  SkillRow& super = toad->getSkill(SkillSlot::skillid0);
  super.attacktimes = HitSplit::parse(Value("0.2#0.3#0.5"));
  super.attackrange = 0;  // no dash
  auto a = foe(600), dead = foe(650), b = foe(700), c = foe(750), d = foe(800);
  dead->playAnimation("death");
  attack(*toad, "atk0", {a.get(), dead.get(), b.get(), c.get(), d.get()});
  stepSeconds(1.12);  // "onAtk0Done" at 1.1 s: the centre effect, no hurt
  ASSERT_EQ(placed("atk0").size(), 1u);
  EXPECT_EQ(placed("atk0")[0]->getPosition(), (engine::Vec2{winWidth / 2, winHeight / 2}));
  EXPECT_TRUE(landed.empty());
  stepSeconds(0.2);  // "onAtk0_1Done" at 1.3 s
  auto effects = placed("atk0_1");
  ASSERT_EQ(effects.size(), 5u);  // Toad itself, then the four living targets
  // The target has recoiled a little since.
  EXPECT_NEAR(effects[0]->getPositionX(), toad->getSlotPositionInWorld("root").x, 3);
  EXPECT_NEAR(effects[1]->getPositionX(), a->getSlotPositionInWorld("root").x, 3);
  EXPECT_TRUE(landedOn(dead.get()).empty());
  std::vector<double> hurts;
  for (Animal* t : {a.get(), b.get(), c.get()}) {
    auto l = landedOn(t);
    ASSERT_EQ(l.size(), 1u);
    hurts.push_back(l[0].hurt);
  }
  EXPECT_LT(hurts[0], hurts[1]);  // 0.2 then 0.3 then 0.5 of the damage
  EXPECT_LT(hurts[1], hurts[2]);
  EXPECT_TRUE(landedOn(d.get()).empty());  // past the end of the split: no damage
}

TEST_F(ToadTest, AToadFacingLeftTurnsItsEffectsWithoutTheUnitsOwnSize) {
  auto toad = hero(36);
  toad->setPosition(900, 200);
  toad->setFaceDirection(BATTLE_DIRECTION::LEFT);
  auto target = foe(300);
  target->setFaceDirection(BATTLE_DIRECTION::RIGHT);
  attack(*toad, "atk0", {target.get()});
  stepSeconds(1.32);
  ASSERT_EQ(placed("atk0").size(), 1u);
  EXPECT_FLOAT_EQ(placed("atk0")[0]->getScaleX(), -1);
  auto marks = placed("atk0_1");
  ASSERT_EQ(marks.size(), 2u);
  for (auto* m : marks) EXPECT_LT(m->getScaleX(), 0);
}

TEST_F(ToadTest, TheOtherAttacksHurtOnlyTheRememberedTargetsAndFlipTheirHit) {
  struct Case {
    const char* animation;
    double event;
    const char* slot;  // where the first target's hit goes; none for skill 1
  };
  for (const Case c : {Case{"atk", 0.5, "midPoint"}, Case{"atk1", 0.6, nullptr},
                       Case{"atk2", 0.6, "root"}}) {
    auto toad = hero(36);
    toad->getSkillByAction(c.animation).attackrange = 200;
    auto first = foe(600), beside = foe(640);
    landed.clear();
    attack(*toad, c.animation, {first.get()});
    std::size_t before = c.slot ? first->getNodeForSlot(c.slot)->getChildren().size() : 0;
    stepSeconds(c.event + 0.02);
    EXPECT_EQ(landedOn(first.get()).size(), 1u) << c.animation;
    EXPECT_TRUE(landedOn(beside.get()).empty()) << c.animation;  // no splash
    if (c.slot) {
      bool flipped = false;
      for (const auto& n : first->getNodeForSlot(c.slot)->getChildren()) {
        auto* s = dynamic_cast<BattleSkeleton*>(n.get());
        if (s && s->getNowAniName() == "atk0_1") flipped = s->getScaleX() < 0;
      }
      EXPECT_GT(first->getNodeForSlot(c.slot)->getChildren().size(), before) << c.animation;
      EXPECT_TRUE(flipped) << c.animation;
    }
    for (auto* u : {&toad, &first, &beside}) drop(*u);
  }
}

TEST_F(ToadTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  auto unit = hero(36);
  expectAttacksLeaveNothing(*unit, {"atk", "atk1", "atk2", "atk0", "atk"});
}

}  // namespace
}  // namespace vxtest
