// Hero 3: the super's dash by its splash radius and back, its hit events striking whom the battle
// picks at that moment, and the skill-2 effect.
#include <gtest/gtest.h>

#include "tests/game/battle/animals/StarterHeroFixture.h"

namespace vxtest {
namespace {

class MonkeyTest : public StarterHeroTest {
 protected:
};

TEST_F(MonkeyTest, TheDashGoesOutByTheSplashRadiusTowardTheTargetAndBackIn1Point9Seconds) {
  struct Case {
    double radius;
    float targetX;
    float out;
  };
  for (const Case& c :
       {Case{120, 600, 320}, Case{-120, 600, 320}, Case{120, 50, 80}, Case{0, 600, 200}}) {
    auto hero = heroAt(3);
    hero->getSkill(SkillSlot::skillid0).attackrange = c.radius;
    auto target = foeAt(c.targetX);
    hub->attackable = Animal::UnitList{target.get()};
    attack(*hero, "atk0", {target.get()});
    stepSeconds(0.2);  // "onAtk0Begin" at 0.2 s
    stepSeconds(0.6);
    EXPECT_NEAR(hero->getPositionX(), c.out, 0.5) << c.radius << " " << c.targetX;
    stepSeconds(0.7);
    EXPECT_NEAR(hero->getPositionX(), c.out, 0.5);
    stepSeconds(0.3);
    if (c.radius != 0) {
      EXPECT_NE(hero->getPositionX(), c.out);  // on the way back
    }
    stepSeconds(0.3);
    EXPECT_NEAR(hero->getPositionX(), 200, 0.5);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 200);
    drop(hero);
    drop(target);
  }
}

TEST_F(MonkeyTest, DeathEndsTheDashWhereItIs) {
  auto hero = heroAt(3);
  hero->getSkill(SkillSlot::skillid0).attackrange = 120;
  auto target = foeAt(600);
  attack(*hero, "atk0", {target.get()});
  stepSeconds(0.2 + 0.6 + 0.3);
  hero->playAnimation("death");
  stepSeconds(2);
  EXPECT_NEAR(hero->getPositionX(), 320, 0.5);
}

TEST_F(MonkeyTest, TheHitEventsStrikeWhomTheBattlePicksThenAndAskOnlyThere) {
  auto hero = heroAt(3);
  auto remembered = foeAt(500), picked = foeAt(520), other = foeAt(540);
  hub->attackable = Animal::UnitList{picked.get(), other.get()};
  hub->targetQueries = 0;
  attack(*hero, "atk0", {remembered.get()});
  stepSeconds(2.3);
  EXPECT_EQ(hub->targetQueries, 2);  // "onAtk0Done" and "onAtk0Done_2"
  EXPECT_TRUE(landedOn(remembered.get()).empty());
  EXPECT_EQ(landedOn(picked.get()).size(), 2u);
  EXPECT_EQ(landedOn(other.get()).size(), 2u);
  // The script's own shakes, in order (every damaging hit adds one without values).
  std::vector<std::pair<double, double>> own;
  for (const auto& s : shakes) {
    if (s.delta) own.emplace_back(*s.delta, s.time.value_or(-1));
  }
  EXPECT_EQ(own, (std::vector<std::pair<double, double>>{{20, 0.2}, {30, 0.3}, {20, 0.2}}));
  stepSeconds(0.6);  // the screen effect of "onAtk0Done_1" stays 1.6333 s
  EXPECT_TRUE(liveEffects().empty());
}

TEST_F(MonkeyTest, SkillTwoRaisesItsEffectUnderTheFirstTargetMirroredWhenFacingLeft) {
  for (BATTLE_DIRECTION facing : {BATTLE_DIRECTION::RIGHT, BATTLE_DIRECTION::LEFT}) {
    auto hero = heroAt(3);
    hero->setFaceDirection(facing);
    auto target = foeAt(500);
    target->setLocalZOrder(5);
    played.clear();
    landed.clear();  // a new unit may take a dropped one's address
    attack(*hero, "atk2", {target.get()});
    stepSeconds(0.55);
    ASSERT_FALSE(played.empty());
    auto effect = played.back();
    EXPECT_EQ(effect.zorder, 5);
    EXPECT_EQ(effect.node.lock()->getScaleX() < 0, facing == BATTLE_DIRECTION::LEFT);
    EXPECT_EQ(landedOn(target.get()).size(), 1u);
    stepSeconds(1);
    EXPECT_FALSE(effect.node.lock() && effect.node.lock()->getParent());
    drop(hero);
    drop(target);
  }
}

}  // namespace
}  // namespace vxtest
