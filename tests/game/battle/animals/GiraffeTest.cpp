// Hero 26: the super's hit chaining into a forced skill-2 cast on the same target when skill 2 is
// learned and the target survived, a check that waits through an interrupted super, the
// knock-back's end point and guard, no portrait, and a battle that leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/battle/animals/HeroScript.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class GiraffeTest : public HeroScriptTest {
 protected:
  // A Giraffe whose effect cache has run, as the scene runs it at the wave start.
  std::shared_ptr<Animal> giraffe(const std::string& levels = "1#1#1#1#1#1") {
    auto unit = hero(26, levels);
    unit->_initCache();
    return unit;
  }
  static std::size_t effectsOn(Animal& unit, std::string_view slot) {
    const auto& children = unit.getNodeForSlot(slot)->getChildren();
    return std::count_if(children.begin(), children.end(), [](const auto& n) {
      auto* s = dynamic_cast<BattleSkeleton*>(n.get());
      return s && s->getNowAniName() == "atk1";
    });
  }
};

TEST_F(GiraffeTest, TheSuperChainsIntoSkillTwoOnlyWhenLearnedAndTheTargetLives) {
  struct Case {
    const char* levels;
    bool killed;
    bool chained;
  };
  for (const Case c : {Case{"1#1#1#1#1#1", false, true}, Case{"1#1#1#1#0#1", false, false},
                       Case{"1#1#1#1#1#1", true, false}}) {
    auto unit = giraffe(c.levels);
    auto target = c.killed ? fighter(Value{{"hp", 1}}, BATTLE_SIDE::RIGHT, 302) : foe(600);
    if (c.killed) {
      target->setPosition(600, 200);
      target->setDefualtRootY();
    }
    attack(*unit, "atk0", {target.get()});
    stepSeconds(1.85);  // the super completes at 1.8 s
    EXPECT_EQ(unit->getNowAniName() == "atk2", c.chained) << c.levels << c.killed;
    if (c.chained) {
      const auto* remembered = unit->getSelectedTargets("atk2");
      ASSERT_TRUE(remembered);
      EXPECT_EQ(*remembered, Animal::UnitList{target.get()});
      stepSeconds(0.62);  // "onAtk2Done" at 0.6 s: the effect on the target's root
      EXPECT_EQ(effectsOn(*target, "root"), 1u);
      std::size_t before = landedOn(target.get()).size();
      stepSeconds(0.5);  // the effect's own "onAtk1Done1"
      EXPECT_EQ(landedOn(target.get()).size(), before + 1);
      stepSeconds(1);
      EXPECT_EQ(unit->getStatus(), BATTLE_STATUS::IDLE);
    } else {
      EXPECT_EQ(unit->getStatus(), BATTLE_STATUS::IDLE);
    }
    for (auto* u : {&unit, &target}) drop(*u);
  }
}

TEST_F(GiraffeTest, AnInterruptedSuperLeavesTheChainForTheNextSuperThatCompletes) {
  auto unit = giraffe();
  auto oldTarget = foe(600), newTarget = foe(700);
  attack(*unit, "atk0", {oldTarget.get()});
  stepSeconds(1.15);  // after "onAtk0Done"
  unit->playAnimation("atkd");
  stepSeconds(0.5);
  EXPECT_NE(unit->getNowAniName(), "atk2");
  // The next super's target is dead at its hit: no new check is installed.
  newTarget->playAnimation("death");
  attack(*unit, "atk0", {newTarget.get()});
  stepSeconds(1.85);
  ASSERT_EQ(unit->getNowAniName(), "atk2");
  EXPECT_EQ(*unit->getSelectedTargets("atk2"), Animal::UnitList{oldTarget.get()});
}

TEST_F(GiraffeTest, TheKnockBackEndsThreeHundredPointsAwayInsideTheScreen) {
  struct Case {
    float giraffeX, targetX, endX;
  };
  for (const Case c : {Case{900, 320, 50}, Case{900, 600, 300}, Case{200, 600, 900},
                       Case{600, 600, 900}, Case{200, winWidth - 100, winWidth - 50}}) {
    auto unit = giraffe("1#1#1#1#0#1");
    unit->setPosition(c.giraffeX, 200);
    auto target = foe(c.targetX);
    attack(*unit, "atk0", {target.get()});
    stepSeconds(1.32);  // "onAtk0Done2" at 1.3 s
    EXPECT_GT(target->getPositionY(), 200) << c.targetX;  // along the arc
    stepSeconds(2);
    EXPECT_NEAR(target->getPositionX(), c.endX, 0.5) << c.giraffeX << " " << c.targetX;
    EXPECT_NEAR(target->getPositionY(), 200, 0.5);
    for (auto* u : {&unit, &target}) drop(*u);
  }
  // A unit that must not be moved stays.
  auto unit = giraffe("1#1#1#1#0#1");
  auto fixed = foe(600);
  fixed->setCannotBeMoved(true);
  attack(*unit, "atk0", {fixed.get()});
  stepSeconds(3);
  EXPECT_EQ(fixed->getPositionX(), 600);
}

TEST_F(GiraffeTest, NoPortrait) {
  auto unit = giraffe();
  auto target = foe(600);
  attack(*unit, "atk0", {target.get()});
  stepSeconds(0.5);
  EXPECT_TRUE(std::none_of(played.begin(), played.end(), [](const Played& p) {
    return p.zorder == HeroScript::kPortraitZOrder;
  }));
}

TEST_F(GiraffeTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  // Without the chain, so that each attack is over within the helper's step.
  auto unit = giraffe("1#1#1#1#0#1");
  expectAttacksLeaveNothing(*unit, {"atk", "atk1", "atk2", "atk0", "atk"});
}

}  // namespace
}  // namespace vxtest
