// Heroes 20 and 54: the fire particle from construction until the death starts, the super's
// drops alternating with its landed hurts, the bullet's flight over the horizontal gap, the
// portrait without hurtable targets, and a battle that leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "src/battle/animals/HeroScript.h"
#include "src/helper/Helper.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

using WalrusTest = HeroScriptTest;

TEST_F(WalrusTest, TheFireBurnsFromConstructionUntilTheDeathStarts) {
  for (long long id : {20LL, 54LL}) {
    auto walrus = hero(id);
    engine::Node* slot = walrus->getNodeForSlot("huoyandian");
    ASSERT_TRUE(slot) << id;
    EXPECT_EQ(slot->getLocalZOrder(), 10);
    auto fires = [&] {
      const auto& c = slot->getChildren();
      return std::count_if(c.begin(), c.end(), [](const auto& n) {
        return dynamic_cast<engine::ParticleSystem*>(n.get()) != nullptr;
      });
    };
    EXPECT_EQ(fires(), 1) << id;
    walrus->playAnimation("atk0");
    walrus->playAnimation("vertigo");
    EXPECT_EQ(fires(), 1) << id;  // supers and stuns keep it
    walrus->playAnimation("death");
    EXPECT_EQ(fires(), 0) << id;
    drop(walrus);
  }
}

TEST_F(WalrusTest, TheSuperDropsAlternateWithItsLandedHurts) {
  auto walrus = hero(20);
  auto dead = foe(600), alive = foe(640);
  walrus->getSkill(SkillSlot::skillid0).attackrange = 100;
  dead->playAnimation("death");
  attack(*walrus, "atk0", {dead.get()});
  stepSeconds(1.45);  // all three drops, each within its second
  std::vector<std::string> fronts;
  for (const auto& p : played) {
    auto* s = dynamic_cast<BattleSkeleton*>(p.node.lock().get());
    if (s && p.zorder == 10) fronts.push_back(s->getNowAniName());
  }
  EXPECT_EQ(fronts, (std::vector<std::string>{"01", "02", "01"}));
  stepSeconds(0.3);
  // Under the first living splash target, each front effect hurting it once.
  EXPECT_EQ(landedOn(alive.get()).size(), 3u);
  EXPECT_TRUE(landedOn(dead.get()).empty());
}

TEST_F(WalrusTest, TheBulletFliesForTheHorizontalGapAndHurtsEveryTarget) {
  auto walrus = hero(20);
  auto high = foe(700, 700), low = foe(720);
  attack(*walrus, "atk", {high.get(), low.get()});
  stepSeconds(0.5);  // "onAtkDone"
  auto start = director().getTotalFrames();
  double gap = std::fabs(high->getSlotPositionInWorld("midPoint").x -
                         walrus->getSlotPositionInWorld("firePoint").x);
  while (landedOn(high.get()).empty() && director().getTotalFrames() - start < 120) {
    stepFrames(1);
  }
  EXPECT_NEAR(static_cast<double>(director().getTotalFrames() - start),
              getDynamicTime(gap, 1000) * 60, 1.5);
  EXPECT_EQ(landedOn(low.get()).size(), 1u);
}

TEST_F(WalrusTest, ThePortraitShowsWithoutHurtableTargets) {
  auto walrus = hero(54);
  auto dead = foe(600);
  dead->playAnimation("death");
  attack(*walrus, "atk0", {dead.get()});
  stepSeconds(0.15);
  EXPECT_EQ(placed("dazhao54").size(), 1u);
}

TEST_F(WalrusTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  auto unit = hero(20);
  expectAttacksLeaveNothing(*unit, {"atk", "atk1", "atk2", "atk0", "atk"});
}

}  // namespace
}  // namespace vxtest
