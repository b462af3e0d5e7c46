// Hero 40: bullets whose landing hurts every target of their event, the skill-2 bullet stopping
// short of its target, skill 3 skipping a dead target's effects, the portrait whatever the
// targets, and a battle that leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "src/battle/animals/HeroScript.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

// Each test builds hero 40 and its foes, starts an attack by animation name and steps the clock
// just past a frame event. It then reads what the base fixture recorded: `played` for nodes put on
// screen, `landed` for hurts. The two helpers narrow this down to bullets in flight and to effects
// still hanging on a unit's slot. Times add up from the start of the attack, so each step
// continues the one before it.
class HippoTest : public HeroScriptTest {
 protected:
  // Entries of `played` hold their nodes weakly, so freed nodes drop out, and the sprite cast
  // leaves skeleton effects out. The returned pointers keep a bullet alive after it leaves the
  // scene, which lets tests read its parent and final position.
  std::vector<std::shared_ptr<engine::Node>> bullets() const {
    std::vector<std::shared_ptr<engine::Node>> out;
    for (const auto& p : played) {
      auto n = p.node.lock();
      if (n && dynamic_cast<engine::Sprite*>(n.get())) out.push_back(n);
    }
    return out;
  }
  // Looks only at the slot's direct children that are skeletons, so an empty result means the
  // effects have been removed, even if the slot has other children.
  static std::vector<std::string> effectsOn(Animal& unit, std::string_view slot) {
    std::vector<std::string> out;
    for (const auto& c : unit.getNodeForSlot(slot)->getChildren()) {
      if (auto* s = dynamic_cast<BattleSkeleton*>(c.get())) out.push_back(s->getNowAniName());
    }
    return out;
  }
};

TEST_F(HippoTest, ABulletLandsOnTheFirstTargetAndHurtsTheWholeListOnce) {
  struct Case {
    const char* animation;
    double event;  // when the bullet leaves
  };
  for (const Case c : {Case{"atk", 0.4}, Case{"atk2", 0.5}}) {
    auto hippo = hero(40);
    auto first = foe(700), second = foe(900);
    // Both records span the whole test, so without clearing them the second case would also count
    // the first one's bullet and hurts.
    landed.clear();
    played.clear();
    attack(*hippo, c.animation, {first.get(), second.get()});
    stepSeconds(c.event + 0.02);
    auto shot = bullets();
    ASSERT_EQ(shot.size(), 1u) << c.animation;  // one bullet for the list
    EXPECT_TRUE(landed.empty());
    stepSeconds(1);
    EXPECT_FALSE(shot[0]->getParent());
    ASSERT_EQ(landedOn(first.get()).size(), 1u) << c.animation;
    ASSERT_EQ(landedOn(second.get()).size(), 1u);
    // Equal frames show that the landing hurts the list together, although the second foe stands
    // 200 further on.
    EXPECT_EQ(landedOn(first.get())[0].frame, landedOn(second.get())[0].frame);  // one hurt
    // Its burst on the first target only, besides the hit effects both take.
    EXPECT_EQ(effectsOn(*first, "midPoint").size(), effectsOn(*second, "midPoint").size() + 1);
    for (auto* u : {&hippo, &first, &second}) drop(*u);
  }
}

// The offset follows the target's facing: with a bullet 60 wide, a target facing left is hit 30
// left of its "midPoint", one facing right 30 right of it.
TEST_F(HippoTest, TheSkillTwoBulletStopsHalfItsWidthShortOnTheSideTheTargetFaces) {
  struct Case {
    BATTLE_DIRECTION facing;
    float side;
  };
  for (const Case c : {Case{BATTLE_DIRECTION::LEFT, -1}, Case{BATTLE_DIRECTION::RIGHT, 1}}) {
    auto hippo = hero(40);
    auto target = foe(800);
    target->setFaceDirection(c.facing);
    engine::Vec2 aim = target->getSlotPositionInWorld("midPoint");
    played.clear();
    attack(*hippo, "atk2", {target.get()});
    stepSeconds(0.52);
    auto shot = bullets();
    ASSERT_EQ(shot.size(), 1u);
    float half = 0;
    {
      // A bounding box follows the rotation: a 40 by 10 sprite turned by 90 degrees would measure
      // 10 wide. The bullet is levelled for the measurement and turned back before the next frame.
      float rotation = shot[0]->getRotation();
      shot[0]->setRotation(0);
      half = shot[0]->getBoundingBox().size.width / 2;
      shot[0]->setRotation(rotation);
    }
    while (shot[0]->getParent()) stepFrames(1);
    EXPECT_NEAR(shot[0]->getPosition().x, aim.x + c.side * half, 0.01);
    EXPECT_NEAR(shot[0]->getPosition().y, aim.y, 0.01);
    for (auto* u : {&hippo, &target}) drop(*u);
  }
}

TEST_F(HippoTest, SkillThreeLaysNothingOnADeadTargetButItsSplashIsStillHurt) {
  auto hippo = hero(40);
  // With a range of 80 around the dead target at 600, the foe at 640 is 40 away and inside, the
  // one at 900 is 300 away and outside. Neither is in the attack's own target list.
  hippo->getSkill(SkillSlot::skillid3).attackrange = 80;
  auto dead = foe(600), beside = foe(640), away = foe(900);
  dead->playAnimation("death");
  attack(*hippo, "atk3", {dead.get()});
  stepSeconds(0.55);  // "onAtk3Done" at 0.5 s does nothing
  EXPECT_TRUE(landed.empty());
  stepSeconds(0.1);  // "onAtk3Done1" at 0.6 s
  EXPECT_TRUE(effectsOn(*dead, "root").empty());
  EXPECT_EQ(effectsOn(*beside, "root").size(), 2u);
  EXPECT_EQ(beside->getNodeForSlot("root")->getLocalZOrder(), 10);  // the second one's
  EXPECT_TRUE(landedOn(dead.get()).empty());
  EXPECT_EQ(landedOn(beside.get()).size(), 1u);
  EXPECT_TRUE(landedOn(away.get()).empty());
  // This reaches 1.49 s, about 0.9 s after the event, when both effects have run out.
  stepSeconds(0.84);
  EXPECT_TRUE(effectsOn(*beside, "root").empty());
}

TEST_F(HippoTest, TheSuperShowsItsPortraitEvenWithoutHurtableTargets) {
  auto hippo = hero(40);
  // One target is dead and the other alive but not hurtable, so both ways of being out of reach
  // are covered.
  auto dead = foe(600), hidden = foe(650);
  dead->playAnimation("death");
  hidden->setHurtable(false);
  attack(*hippo, "atk0", {dead.get(), hidden.get()});
  stepSeconds(2);
  EXPECT_EQ(std::count_if(played.begin(), played.end(),
                          [](const Played& p) { return p.zorder == HeroScript::kPortraitZOrder; }),
            1);
  EXPECT_EQ(played.size(), 1u);  // nothing but the portrait
  EXPECT_TRUE(effectsOn(*hidden, "midPoint").empty());
  EXPECT_TRUE(landed.empty());
}

TEST_F(HippoTest, TheSuperBurstsOnEveryTargetAndItsGroundEffectGoesFirst) {
  auto hippo = hero(40);
  auto a = foe(600), b = foe(700);
  attack(*hippo, "atk0", {a.get(), b.get()});
  stepSeconds(1.02);  // "onAtk0Done" at 1.0 s
  for (Animal* t : {a.get(), b.get()}) {
    // Comparing whole lists also proves that no second skeleton hangs on the slot.
    EXPECT_EQ(effectsOn(*t, "midPoint"), std::vector<std::string>{"atk"});
    EXPECT_EQ(effectsOn(*t, "root"), std::vector<std::string>{"animation"});
    EXPECT_EQ(landedOn(t).size(), 1u);
  }
  // At 1.42 s the ground effect on "root" is gone while the burst on "midPoint" still plays; by
  // 1.72 s the burst has ended too.
  stepSeconds(0.4);
  EXPECT_TRUE(effectsOn(*a, "root").empty());
  EXPECT_EQ(effectsOn(*a, "midPoint").size(), 1u);
  stepSeconds(0.3);
  EXPECT_TRUE(effectsOn(*a, "midPoint").empty());
}

TEST_F(HippoTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  auto unit = hero(40);
  // The normal attack comes again at the end, so one also follows the super.
  expectAttacksLeaveNothing(*unit, {"atk", "atk1", "atk2", "atk3", "atk0", "atk"});
}

}  // namespace
}  // namespace vxtest
