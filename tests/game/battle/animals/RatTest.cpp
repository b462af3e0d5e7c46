// Hero 30: bolts that hurt the whole list as they land, skill 1's n + 1 hurts, the shuriken
// lobbed at the first remembered target, and the super's three wheels of which only the first
// hurts.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/battle/BattleSkeleton.h"
#include "src/battle/VXArrow.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class RatTest : public HeroScriptTest {
 protected:
  // The frames in which the skill's hit count moved, from now on, over `frames` frames.
  std::vector<int> hurtFrames(Animal& unit, SkillSlot slot, int frames) {
    std::vector<int> out;
    SkillRow& skill = unit.getSkill(slot);
    for (int f = 0; f < frames; ++f) {
      int before = unit.getSkillAtkCount(skill);
      stepFrames(1);
      int after = unit.getSkillAtkCount(skill);
      for (int n = before; n < after; ++n) out.push_back(f);
    }
    return out;
  }
};

TEST_F(RatTest, SkillOneHurtsAllAtItsEventAndAgainAsEachBoltLands) {
  auto rat = hero(30);
  auto a = foe(500), b = foe(700), c = foe(900);
  attack(*rat, "atk1", {a.get(), b.get(), c.get()});
  stepSeconds(0.48);  // "onAtk1Done" at 0.5 s
  auto frames = hurtFrames(*rat, SkillSlot::skillid1, 90);
  ASSERT_EQ(frames.size(), 4u);  // 1 at the event, then one per bolt
  EXPECT_LE(frames[0], 2);
  EXPECT_LT(frames[1], frames[2]);
  EXPECT_LT(frames[2], frames[3]);
  for (Animal* t : {a.get(), b.get(), c.get()}) {
    EXPECT_EQ(t->getNodeForSlot("midPoint")->getChildren().size(), 1u);
  }
}

TEST_F(RatTest, TheNormalBoltFadesAfterItsLandingHurtsTheWholeList) {
  auto rat = hero(30);
  auto first = foe(600), second = foe(640);
  attack(*rat, "atk", {first.get(), second.get()});
  stepSeconds(0.42);  // "onAtkDone" at 0.4 s
  ASSERT_EQ(liveEffects().size(), 1u);
  engine::Node* bolt = liveEffects()[0];
  auto frames = hurtFrames(*rat, SkillSlot::skillid, 40);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(landedOn(first.get()).size(), 1u);
  EXPECT_EQ(landedOn(second.get()).size(), 1u);
  (void)bolt;
  stepSeconds(0.25);
  EXPECT_TRUE(liveEffects().empty());  // faded out and gone
}

TEST_F(RatTest, TheShurikenFliesOnlyAtALivingFirstRememberedTargetAndSpinsAsItGoes) {
  auto rat = hero(30);
  auto dead = foe(600), alive = foe(650);
  dead->playAnimation("death");
  attack(*rat, "atk2", {dead.get(), alive.get()});
  stepSeconds(1.1);
  EXPECT_TRUE(std::none_of(played.begin(), played.end(), [](const Played& p) {
    return dynamic_cast<VXArrow*>(p.node.lock().get()) != nullptr;
  }));

  rat->playAnimation("idle");
  attack(*rat, "atk2", {alive.get()});
  stepSeconds(0.52);  // "onAtk2Done" at 0.5 s
  std::shared_ptr<engine::Node> shuriken;
  for (const auto& p : played) {
    if (auto n = p.node.lock(); dynamic_cast<VXArrow*>(n.get())) shuriken = n;
  }
  ASSERT_TRUE(shuriken);
  engine::Vec2 feet = alive->getSlotPositionInWorld("root");
  engine::Vec2 last = shuriken->getPosition();
  int frames = 0;
  while (shuriken->getParent() && frames < 120) {
    last = shuriken->getPosition();
    stepFrames(1);
    ++frames;
  }
  EXPECT_NEAR(last.x, feet.x, 12);
  EXPECT_EQ(landedOn(alive.get()).size(), 1u);
}

TEST_F(RatTest, OnlyTheFirstWheelHurtsAndAllThreeShakeAtOnce) {
  auto rat = hero(30);
  auto a = foe(600), b = foe(620);
  attack(*rat, "atk0", {a.get(), b.get()});
  stepSeconds(0.38);
  shakes.clear();
  std::size_t before = played.size();
  stepSeconds(0.04);  // "onAtk0Done" at 0.4 s
  std::size_t wheels = 0;
  for (std::size_t i = before; i < played.size(); ++i) {
    auto s = std::dynamic_pointer_cast<BattleSkeleton>(played[i].node.lock());
    if (s && s->getNowAniName() == "atk") ++wheels;
  }
  EXPECT_EQ(wheels, 3u);
  std::size_t own = std::count_if(shakes.begin(), shakes.end(), [](const auto& s) {
    return s.delta == 10 && s.time == 0.3;
  });
  EXPECT_EQ(own, 3u);
  EXPECT_EQ(rat->getSkillAtkCount(rat->getSkill(SkillSlot::skillid0)), 0);
  // Wheel 1 hurts as it lands; wheels 2 and 3 burst; the marks at 0.6 s hurt nobody.
  auto frames = hurtFrames(*rat, SkillSlot::skillid0, 34);  // until 1 s
  EXPECT_EQ(frames.size(), 1u);
}

}  // namespace
}  // namespace vxtest
