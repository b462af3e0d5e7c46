// Hero 35: the normal shot hurts the hurtable list as it lands; skill 2 hurts at its event
// while its shot is still flying; the super's window-centre effect shows whoever casts it.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/battle/BattleSkeleton.h"
#include "src/battle/VXArrow.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class DeerTest : public HeroScriptTest {};

TEST_F(DeerTest, SkillTwoHurtsAtItsEventAndItsShotOnlyShowsWhereItLands) {
  auto deer = hero(35);
  auto target = foe(900);
  attack(*deer, "atk2", {target.get()});
  stepSeconds(0.62);  // "onAtk2Done" at 0.6 s
  ASSERT_EQ(landed.size(), 1u);
  std::shared_ptr<engine::Node> shot;
  for (const auto& p : played) {
    if (auto n = p.node.lock(); dynamic_cast<VXArrow*>(n.get())) shot = n;
  }
  ASSERT_TRUE(shot);
  ASSERT_TRUE(shot->getParent());  // still flying
  float rotation = shot->getRotation();
  stepSeconds(0.1);
  EXPECT_EQ(shot->getRotation(), rotation);  // it does not turn by itself
  stepSeconds(1);
  EXPECT_FALSE(shot->getParent());
  EXPECT_EQ(landed.size(), 1u);
  EXPECT_EQ(target->getNodeForSlot("midPoint")->getChildren().size(), 1u);
}

TEST_F(DeerTest, TheNormalShotGoesToADeadTargetAndHurtsItsLivingSplashOnLanding) {
  auto deer = hero(35);
  deer->getSkill(SkillSlot::skillid).attackrange = 80;
  auto dead = foe(800), beside = foe(830), away = foe(1000);
  dead->playAnimation("death");
  attack(*deer, "atk", {dead.get()});
  stepSeconds(0.52);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_TRUE(landed.empty());
  stepSeconds(1);
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0].target, beside.get());
  EXPECT_EQ(dead->getNodeForSlot("midPoint")->getChildren().size(), 1u);
  EXPECT_TRUE(landedOn(away.get()).empty());
}

TEST_F(DeerTest, TheSuperStartEffectShowsForAnyCasterThePortraitOnlyWithTargets) {
  struct Case {
    bool monster;
    bool targets;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    played.clear();
    auto deer = c.monster ? foe(200, 200, BATTLE_SIDE::LEFT, 35) : hero(35);
    auto target = foe(700);
    if (!c.targets) target->playAnimation("death");
    auto other = foe(720);
    if (!c.targets) other->playAnimation("death");
    attack(*deer, "atk0", {target.get(), other.get()});
    stepFrames(1);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played[0].zorder, 11);
    auto start = std::dynamic_pointer_cast<BattleSkeleton>(played[0].node.lock());
    EXPECT_EQ(start->getPosition(), (engine::Vec2{winWidth / 2, winHeight / 2}));
    stepSeconds(1.5);  // past its 1 s animation: it loops
    EXPECT_EQ(start->getNowAniName(), "atk0");
    EXPECT_TRUE(std::none_of(played.begin(), played.end(),
                             [](const Played& p) { return p.zorder == 100; }));
    stepSeconds(1.6);
    EXPECT_FALSE(start->getParent());  // removed after 3 s
    drop(deer);
  }
}

TEST_F(DeerTest, ThePlayerSuperHurtsAtItsEventWithItsEffects) {
  auto deer = hero(35);
  auto a = foe(600), b = foe(700);
  attack(*deer, "atk0", {a.get(), b.get()});
  stepSeconds(0.15);
  EXPECT_TRUE(std::any_of(played.begin(), played.end(),
                          [](const Played& p) { return p.zorder == 100; }));
  stepSeconds(0.98);  // "onAtk0_1Done" at 1.1 s
  EXPECT_EQ(landed.size(), 2u);
  EXPECT_EQ(played.size(), 5u);  // start, portrait, centre, one per target
}

}  // namespace
}  // namespace vxtest
