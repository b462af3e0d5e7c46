// Hero 42: out of reach from the super's first event, the jump beside the first living target
// into the follow-up strike that still counts as the super, reach given back on every way out,
// and the skills' effects on the hero itself.
#include <gtest/gtest.h>

#include "tests/game/battle/animals/StarterHeroFixture.h"

namespace vxtest {
namespace {

class SnowMonsterTest : public StarterHeroTest {
 protected:
  static bool inReach(const Animal& unit) { return unit.isTargetable() && unit.isHurtable(); }
  static bool outOfReach(const Animal& unit) { return !unit.isTargetable() && !unit.isHurtable(); }
};

TEST_F(SnowMonsterTest, TheSuperJumpsBesideTheTargetAndStrikesThereInItsFollowUp) {
  auto hero = heroAt(42);
  auto target = foeAt(700, 240);
  target->setLocalZOrder(6);
  attack(*hero, "atk0", {target.get()});
  stepSeconds(0.35);  // "onAtk0Begin"
  EXPECT_TRUE(outOfReach(*hero));
  stepSeconds(0.6);  // "onAtk0Done" at 0.9 s
  EXPECT_EQ(hero->getAnimationName(), "atk0_1");
  EXPECT_EQ(hero->getStatus(), BATTLE_STATUS::SUPER);
  EXPECT_FLOAT_EQ(hero->getPositionX(), 480);
  EXPECT_FLOAT_EQ(hero->getPositionY(), 240);
  EXPECT_EQ(hero->getDefualtRootY(), 240);
  EXPECT_EQ(hero->getLocalZOrder(), 6);
  EXPECT_EQ(hero->getFaceDirection(), BATTLE_DIRECTION::RIGHT);
  EXPECT_TRUE(landed.empty());
  EXPECT_TRUE(played.empty());  // no portrait
  stepSeconds(0.4);             // "onAtk0Done_1": shake, impact, blow
  // The script's own, then the one of every damaging hit of a player-side hero.
  ASSERT_EQ(shakes.size(), 2u);
  EXPECT_EQ(shakes[0].delta, 40);
  EXPECT_EQ(shakes[0].time, 0.3);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].zorder, 6);
  EXPECT_EQ(landedOn(target.get()).size(), 1u);
  EXPECT_TRUE(outOfReach(*hero));
  stepSeconds(0.4);  // "onAtk0Done_2"
  EXPECT_TRUE(inReach(*hero));
  stepSeconds(0.45);  // the end of "atk0_1" ends the super
  EXPECT_EQ(hero->getStatus(), BATTLE_STATUS::IDLE);
  EXPECT_EQ(hero->getLastAttackTime(), 0);
}

TEST_F(SnowMonsterTest, WhereTheJumpLands) {
  struct Case {
    const char* name;
    BATTLE_DIRECTION facing;
    float targetX;
    bool boss;
    bool dead;
    float x;
    int z;
  };
  for (const Case& c :
       {Case{"left of a target near the left edge", BATTLE_DIRECTION::RIGHT, 100, false, false,
             -120, 2},
        Case{"right of it when facing left", BATTLE_DIRECTION::LEFT, 500, false, false, 720, 2},
        Case{"beside the world boss", BATTLE_DIRECTION::RIGHT, 700, true, false, 480, 10},
        Case{"beside its one dead target", BATTLE_DIRECTION::RIGHT, 700, false, true, 480, 2}}) {
    auto hero = heroAt(42, 600);
    hero->setFaceDirection(c.facing);
    auto target = c.boss ? worldBossAt(c.targetX) : foeAt(c.targetX);
    target->setLocalZOrder(2);
    if (c.dead) target->playAnimation("death");
    attack(*hero, "atk0", {target.get()});
    stepSeconds(0.95);
    EXPECT_EQ(hero->getAnimationName(), "atk0_1") << c.name;
    EXPECT_FLOAT_EQ(hero->getPositionX(), c.x) << c.name;
    EXPECT_EQ(hero->getLocalZOrder(), c.z) << c.name;
    drop(hero);
    drop(target);
  }
}

TEST_F(SnowMonsterTest, EveryWayOutOfTheSuperGivesReachBack) {
  struct Case {
    const char* name;
    bool targets;
    double at;        // seconds into the super
    const char* cut;  // nothing: the super runs out
  };
  for (const Case& c : {Case{"nobody to jump to", false, 0, nullptr},
                        Case{"hit reaction in the strike", true, 1.0, "atkd"},
                        Case{"stunned in the strike", true, 1.0, "vertigo"},
                        Case{"killed in the strike", true, 1.0, "death"},
                        Case{"hit reaction before the jump", true, 0.5, "atkd"}}) {
    auto hero = heroAt(42);
    auto target = foeAt(700);
    attack(*hero, "atk0", c.targets ? Animal::UnitList{target.get()} : Animal::UnitList{});
    if (c.cut) {
      stepSeconds(c.at);
      ASSERT_TRUE(outOfReach(*hero)) << c.name;
      hero->playAnimation(c.cut, true);
      stepFrames(1);
      EXPECT_TRUE(inReach(*hero)) << c.name;
    }
    stepSeconds(2.5);
    EXPECT_TRUE(inReach(*hero)) << c.name;
    drop(hero);
    drop(target);
  }
}

TEST_F(SnowMonsterTest, SkillEffectsPlayOnTheHerosOwnFeetForTheirTime) {
  struct Case {
    const char* animation;
    std::size_t shakes;  // besides the one of the damaging hit
    double stays;
  };
  for (const Case& c : {Case{"atk1", 1, 1}, Case{"atk2", 0, 2}}) {
    auto hero = heroAt(42);
    auto target = foeAt(400);
    shakes.clear();
    landed.clear();  // a new unit may take a dropped one's address
    engine::Node* root = hero->getNodeForSlot("root");
    // The effects on the hero's feet that play the skill's animation.
    auto onFeet = [&] {
      std::size_t n = 0;
      for (const auto& child : root->getChildren()) {
        auto* s = dynamic_cast<BattleSkeleton*>(child.get());
        if (s && s->getNowAniName() == c.animation) ++n;
      }
      return n;
    };
    attack(*hero, c.animation, {target.get()});
    stepSeconds(0.65);  // the skill's event at 0.6 s
    ASSERT_EQ(onFeet(), 1u) << c.animation;
    EXPECT_EQ(shakes.size(), c.shakes + 1) << c.animation;
    if (c.shakes) {
      EXPECT_EQ(shakes[0].delta, 20);
    }
    EXPECT_FALSE(landedOn(target.get()).empty()) << c.animation;
    stepSeconds(c.stays);
    EXPECT_EQ(onFeet(), 0u) << c.animation;
    drop(hero);
    drop(target);
  }
}

}  // namespace
}  // namespace vxtest
