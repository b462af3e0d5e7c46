// Hero 27: self-turning darts that each hurt their own target as the first hit; the skill-1
// wave that strikes each of its targets once as its front passes them; the super's hurt at its
// first event.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/battle/BattleSkeleton.h"
#include "src/battle/VXArrow.h"
#include "src/data/HitSplit.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class ButterflyTest : public HeroScriptTest {
 protected:
  // The wave handed to the scene, and where its front stands in the scene now.
  std::shared_ptr<BattleSkeleton> wave() const {
    for (const auto& p : played) {
      auto s = std::dynamic_pointer_cast<BattleSkeleton>(p.node.lock());
      if (s && s->getNodeForSlot("sbox")) return s;
    }
    return nullptr;
  }
  float frontX(BattleSkeleton& wave) {
    return scene().convertToNodeSpace(wave.getNodeForSlot("sbox")->convertToWorldSpace({0, 0})).x;
  }
};

TEST_F(ButterflyTest, EachDartHurtsItsOwnTargetAsTheFirstHitAtItsTargetsDepth) {
  auto butterfly = hero(27);
  SkillRow& normal = butterfly->getSkill(SkillSlot::skillid);
  normal.attacktimes = HitSplit::parse(Value("1#0"));
  auto near = foe(500), far = foe(900), dying = foe(700);
  far->setLocalZOrder(7);
  attack(*butterfly, "atk", {near.get(), far.get(), dying.get()});
  stepSeconds(0.52);  // "onAtkDone" at 0.5 s
  ASSERT_EQ(played.size(), 3u);
  for (const auto& p : played) EXPECT_TRUE(dynamic_cast<VXArrow*>(p.node.lock().get()));
  EXPECT_EQ(played[1].zorder, 7);
  dying->playAnimation("death");
  stepSeconds(1);
  for (Animal* t : {near.get(), far.get()}) {
    auto hits = landedOn(t);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_GT(hits[0].hurt, 1);  // the first hit's share, not the second's
  }
  EXPECT_LT(landedOn(near.get())[0].frame, landedOn(far.get())[0].frame);
  EXPECT_TRUE(landedOn(dying.get()).empty());
  EXPECT_TRUE(liveEffects().empty());
}

TEST_F(ButterflyTest, TheWaveStrikesEachTargetOnceInTheFirstCheckPastItsMiddle) {
  auto butterfly = hero(27);
  auto a = foe(500), b = foe(620);
  a->setStandId(1);
  b->setStandId(2);
  attack(*butterfly, "atk1", {a.get(), b.get()});
  auto late = foe(560);  // joined after the wave started
  late->setStandId(3);
  stepFrames(1);
  auto w = wave();
  ASSERT_TRUE(w);
  float before = frontX(*w);
  float aim = a->getSlotPositionInWorld("midPoint").x;
  while (landedOn(a.get()).empty()) {
    ASSERT_LT(frontX(*w), 1500) << "never struck";
    before = frontX(*w);
    stepFrames(1);
  }
  EXPECT_LE(before, aim);          // not yet past in the check before
  EXPECT_GT(frontX(*w), aim);      // past in the check that struck
  a->setPositionX(1000);           // moved ahead of the wave again: not struck twice
  stepSeconds(3.9);
  EXPECT_EQ(landedOn(a.get()).size(), 1u);
  EXPECT_EQ(landedOn(b.get()).size(), 1u);
  EXPECT_TRUE(landedOn(late.get()).empty());
  EXPECT_FALSE(w->getParent());  // the wave goes after 4 s
  stepSeconds(1);
  EXPECT_TRUE(liveEffects().empty());  // and the bursts after theirs
}

TEST_F(ButterflyTest, ALeftFacingWaveSweepsLeft) {
  auto butterfly = hero(27);
  butterfly->setPosition(900, 200);
  butterfly->setFaceDirection(BATTLE_DIRECTION::LEFT);
  auto target = foe(500, 200, BATTLE_SIDE::RIGHT);
  attack(*butterfly, "atk1", {target.get()});
  stepSeconds(3);
  EXPECT_EQ(landedOn(target.get()).size(), 1u);
}

TEST_F(ButterflyTest, TheSuperHurtsAtItsFirstEventAndShowsNothingWithoutTargets) {
  auto butterfly = hero(27);
  auto dead = foe(600), hidden = foe(650);
  dead->playAnimation("death");
  hidden->setHurtable(false);
  attack(*butterfly, "atk0", {dead.get(), hidden.get()});
  stepSeconds(2);
  EXPECT_TRUE(std::none_of(played.begin(), played.end(),
                           [](const Played& p) { return p.zorder == 100; }));  // no portrait

  butterfly->playAnimation("idle");
  auto target = foe(700);
  attack(*butterfly, "atk0", {target.get()});
  SkillRow& super = butterfly->getSkill(SkillSlot::skillid0);
  stepSeconds(0.58);
  EXPECT_EQ(butterfly->getSkillAtkCount(super), 0);
  EXPECT_TRUE(landedOn(target.get()).empty());
  stepSeconds(0.04);  // "onAtk0Begin" at 0.6 s: one hurt
  EXPECT_EQ(butterfly->getSkillAtkCount(super), 1);
  EXPECT_FALSE(landedOn(target.get()).empty());
  std::size_t before = butterfly->getNodeForSlot("root")->getChildren().size();
  stepSeconds(0.5);  // "onAtk0Done": the wings on its own root
  EXPECT_EQ(butterfly->getNodeForSlot("root")->getChildren().size(), before + 1);
  EXPECT_EQ(butterfly->getNodeForSlot("root")->getLocalZOrder(), -10);
}

}  // namespace
}  // namespace vxtest
