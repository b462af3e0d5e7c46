// Hero 37: the super's jump past its target and its return to where and as it stood, its window
// out of reach closed on every way out of the super, hiding ended by any attack, the normal
// attack's double hit and the skill effects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "src/helper/Helper.h"
#include "tests/game/battle/animals/StarterHeroFixture.h"

namespace vxtest {
namespace {

class ChameleonTest : public StarterHeroTest {
 protected:
  static bool inReach(const Animal& unit) { return unit.isTargetable() && unit.isHurtable(); }
  static bool outOfReach(const Animal& unit) { return !unit.isTargetable() && !unit.isHurtable(); }
};

TEST_F(ChameleonTest, TheSuperJumpsPastTheTargetFacingItAndComesBackWhereAndAsItStood) {
  struct Case {
    float heroX;
    BATTLE_DIRECTION facing;
    float targetX;
    float jumpX;
    BATTLE_DIRECTION jumpFacing;
  };
  for (const Case& c : {Case{200, BATTLE_DIRECTION::RIGHT, 600, 700, BATTLE_DIRECTION::LEFT},
                        Case{900, BATTLE_DIRECTION::LEFT, 600, 500, BATTLE_DIRECTION::RIGHT},
                        Case{600, BATTLE_DIRECTION::RIGHT, 600, 700, BATTLE_DIRECTION::LEFT}}) {
    auto hero = heroAt(37, c.heroX);
    hero->setFaceDirection(c.facing);
    auto target = foeAt(c.targetX, 260);
    landed.clear();
    attack(*hero, "atk0", {target.get()});
    stepSeconds(1.05);  // past "onAtk0_1Done" at 1.0 s
    EXPECT_EQ(hero->getNowAniName(), "atk0_2");
    EXPECT_EQ(hero->getStatus(), BATTLE_STATUS::SUPER);
    EXPECT_TRUE(outOfReach(*hero));
    EXPECT_FLOAT_EQ(hero->getPositionX(), c.jumpX) << c.heroX;
    EXPECT_FLOAT_EQ(hero->getPositionY(), 260);
    EXPECT_EQ(hero->getFaceDirection(), c.jumpFacing) << c.heroX;
    stepSeconds(0.4);  // "onAtk0Done" of the jump, with the super's skill and targets
    EXPECT_EQ(landedOn(target.get()).size(), 1u);
    stepSeconds(0.4);  // "onAtk0Done_1": back
    EXPECT_EQ(hero->getNowAniName(), "atk0_3");
    EXPECT_TRUE(inReach(*hero));
    EXPECT_FLOAT_EQ(hero->getPositionX(), c.heroX);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 200);
    EXPECT_EQ(hero->getFaceDirection(), c.facing);
    stepSeconds(0.7);  // the end of "atk0_3" ends the super
    EXPECT_EQ(hero->getStatus(), BATTLE_STATUS::IDLE);
    drop(hero);
    drop(target);
  }
}

TEST_F(ChameleonTest, ASuperCutWhileOutOfReachGivesReachBackAndLeavesTheHeroWhereItJumped) {
  for (const char* cut : {"atkd", "vertigo", "death", "win", "run"}) {
    auto hero = heroAt(37);
    auto target = foeAt(600);
    attack(*hero, "atk0", {target.get()});
    stepSeconds(1.05);
    ASSERT_TRUE(outOfReach(*hero)) << cut;
    hero->playAnimation(cut, true);
    stepFrames(1);
    EXPECT_TRUE(inReach(*hero)) << cut;
    EXPECT_FLOAT_EQ(hero->getPositionX(), 700) << cut;  // nothing moves it back
    stepSeconds(2);
    EXPECT_TRUE(inReach(*hero)) << cut;
    drop(hero);
    drop(target);
  }
}

TEST_F(ChameleonTest, AnyAttackEndsHidingFromItsStart) {
  for (const char* animation : {"atk", "atk0", "atk1", "atk2", "atk3"}) {
    auto hero = heroAt(37);
    auto target = foeAt(600);
    hero->setHiding(true);
    attack(*hero, animation, {target.get()});
    stepFrames(1);
    EXPECT_FALSE(hero->isHiding()) << animation;
    drop(hero);
    drop(target);
  }
  auto hero = heroAt(37);
  hero->setHiding(true);
  hero->playAnimation("run", true);
  stepFrames(1);
  EXPECT_TRUE(hero->isHiding());  // only attacks end it
}

TEST_F(ChameleonTest, TheNormalAttackHitsEveryTargetAtOnceAndAgainAsItsEffectArrives) {
  auto hero = heroAt(37);
  auto near = foeAt(400, 300), middle = foeAt(650), far = foeAt(900);
  engine::Vec2 from = hero->getSlotPositionInWorld("firePoint");
  attack(*hero, "atk", {near.get(), middle.get(), far.get()});
  framesUntil([&] { return !landed.empty(); });  // "onAtkDone"
  std::uint64_t event = director().getTotalFrames();
  ASSERT_EQ(landed.size(), 3u);
  ASSERT_EQ(played.size(), 3u);
  for (const auto& p : played) {
    auto dart = p.node.lock();
    EXPECT_FLOAT_EQ(dart->getRotation(), 0);  // never turned along its path
  }
  EXPECT_EQ(played[0].zorder, near->getLocalZOrder());
  stepSeconds(1);
  for (Animal* target : {near.get(), middle.get(), far.get()}) {
    auto hits = landedOn(target);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].frame, event);
    double gap = std::fabs(target->getSlotPositionInWorld("midPoint").x - from.x);
    EXPECT_NEAR(static_cast<double>(hits[1].frame - event), getDynamicTime(gap, 1200) * 60, 1.5);
  }
  EXPECT_TRUE(liveEffects().empty());
}

TEST_F(ChameleonTest, SkillEffectsGoOnceTheyHavePlayed) {
  auto hero = heroAt(37);
  hero->setPositionX(800);
  hero->setFaceDirection(BATTLE_DIRECTION::LEFT);
  auto target = foeAt(500);
  attack(*hero, "atk1", {target.get()});
  framesUntil([&] { return !landed.empty(); });  // "onAtk1Done"
  // The mark: the last effect handed over, under the target and behind it (the skill circle at
  // the start came first).
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().zorder, -1);
  auto mark = played.back().node.lock();
  EXPECT_FLOAT_EQ(mark->getPositionX(), target->getSlotPositionInWorld("root").x);
  EXPECT_FLOAT_EQ(mark->getScaleX(), -1);  // at scale 1, mirrored with the hero
  stepSeconds(3.1);
  EXPECT_FALSE(mark->getParent());

  hero->changeToIdel();
  attack(*hero, "atk2", {target.get()});
  stepSeconds(0.65);
  engine::Node* root = hero->getNodeForSlot("root");
  ASSERT_EQ(root->getChildren().size(), 1u);
  EXPECT_EQ(landedOn(target.get()).size(), 2u);
  stepSeconds(1);
  EXPECT_TRUE(root->getChildren().empty());  // one effect per cast would otherwise pile up
}

}  // namespace
}  // namespace vxtest
