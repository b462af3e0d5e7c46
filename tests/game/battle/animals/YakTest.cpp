// Hero 13: the big form for the super's first buff's duration and its renewal by a second super,
// nothing without that buff row, the form ended with the unit's buff effects, the skill-2
// knock-back kept inside the screen, and a battle that leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/ParticleSystem.h"
#include "src/battle/animals/HeroScript.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class YakTest : public HeroScriptTest {
 protected:
  // A Yak whose super's first buff lasts `ms` (none: no buff row).
  std::shared_ptr<Animal> yak(std::optional<double> ms) { return heroWithSuperBuff(13, ms); }
  static long particles(Animal& unit) {
    const auto& c = unit.getNodeForSlot("gua")->getChildren();
    return std::count_if(c.begin(), c.end(), [](const auto& n) {
      return dynamic_cast<engine::ParticleSystem*>(n.get()) != nullptr;
    });
  }
};

TEST_F(YakTest, ASecondSuperAddsAParticleButTheFirstDelayEndsTheForm) {
  auto unit = yak(5000);
  auto target = foe(600);
  attack(*unit, "atk0", {target.get()});
  stepSeconds(1.02);  // "onAtk0Done" at 1.0 s
  EXPECT_EQ(unit->getAttachment("funiu_da"), "funiu_da");
  EXPECT_EQ(particles(*unit), 1);
  EXPECT_EQ(unit->getNodeForSlot("gua")->getLocalZOrder(), -1);
  EXPECT_EQ(landedOn(target.get()).size(), 1u);
  stepSeconds(2);  // 2 s into the form
  unit->playAnimation("idle");
  attack(*unit, "atk0", {target.get()});
  stepSeconds(1);
  EXPECT_EQ(particles(*unit), 2);
  stepSeconds(1.95);  // 4.97 s into the form
  EXPECT_EQ(unit->getAttachment("funiu_da"), "funiu_da");
  stepSeconds(0.05);
  EXPECT_EQ(unit->getAttachment("funiu_da"), "");
  EXPECT_EQ(particles(*unit), 0);
}

TEST_F(YakTest, WithoutItsBuffRowTheSuperOnlyHurts) {
  auto unit = yak(std::nullopt);
  auto target = foe(600);
  attack(*unit, "atk0", {target.get()});
  stepSeconds(1.02);
  EXPECT_EQ(unit->getAttachment("funiu_da"), "");
  EXPECT_EQ(particles(*unit), 0);
  EXPECT_EQ(landedOn(target.get()).size(), 1u);
}

TEST_F(YakTest, TheFormEndsWithTheUnitsBuffEffectsAtItsDeath) {
  auto unit = yak(5000);
  auto target = foe(600);
  attack(*unit, "atk0", {target.get()});
  stepSeconds(1.02);
  ASSERT_EQ(particles(*unit), 1);
  unit->playAnimation("death");
  EXPECT_EQ(unit->getAttachment("funiu_da"), "");
  EXPECT_EQ(particles(*unit), 0);
}

TEST_F(YakTest, SkillTwoKnocksEveryTargetBackInsideTheScreen) {
  struct Case {
    BATTLE_DIRECTION facing;
    float from, to;
  };
  for (const Case c : {Case{BATTLE_DIRECTION::RIGHT, 600, 680},
                       Case{BATTLE_DIRECTION::RIGHT, winWidth - 120, winWidth - 100},
                       Case{BATTLE_DIRECTION::RIGHT, winWidth - 50, winWidth - 100},
                       Case{BATTLE_DIRECTION::LEFT, 150, 100},
                       Case{BATTLE_DIRECTION::LEFT, 600, 520}}) {
    auto unit = yak(5000);
    unit->setFaceDirection(c.facing);
    auto target = foe(c.from);
    auto boss = foe(c.from + 5);
    boss->setCannotBeMoved(true);
    attack(*unit, "atk2", {target.get(), boss.get()});
    stepSeconds(0.5 + 0.1);  // "onAtk2Done" at 0.5 s, the move takes 0.05 s
    // Within the few points of the hit's own recoil.
    EXPECT_NEAR(target->getPositionX(), c.to, 3) << c.from;
    EXPECT_NEAR(boss->getPositionX(), c.from + 5, 3);
    for (auto* u : {&unit, &target, &boss}) drop(*u);
  }
}

TEST_F(YakTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  auto unit = hero(13);  // with its super's own buff rows
  ASSERT_TRUE(unit->getSkill(SkillSlot::skillid0)._buffData[0]);
  unit->getNodeForSlot("gua");  // slot nodes are kept once made
  expectAttacksLeaveNothing(*unit, {"atk", "atk1", "atk2", "atk0", "atk"});
}

}  // namespace
}  // namespace vxtest
