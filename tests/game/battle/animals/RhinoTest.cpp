// Hero 8: the charge's bounded push, its once-per-target strike as it passes, and the direct
// strikes of the other animations.
#include <gtest/gtest.h>

#include "src/battle/animals/Rhino.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/StarterHeroFixture.h"

namespace vxtest {
namespace {

using animals::Rhino::chargePush;

// `chargePush` returns an offset, not a destination, so each case adds it to the start. Facing
// left, 300 and 150 both get the full 130 points and end at 170 and 20. From 100 the push is cut
// to 50 and ends at 50, and from 40 it is 0, since a target already nearer the edge must not be
// pulled back. The right side mirrors this from `W`.
TEST(RhinoCharge, PushesAwayButNeverPastFiftyPointsFromTheEdgeNorBack) {
  constexpr float W = 1136;
  struct Case {
    BATTLE_DIRECTION facing;
    float x;
    float to;
  };
  for (const Case& c :
       {Case{BATTLE_DIRECTION::LEFT, 300, 170}, Case{BATTLE_DIRECTION::LEFT, 150, 20},
        Case{BATTLE_DIRECTION::LEFT, 100, 50}, Case{BATTLE_DIRECTION::LEFT, 40, 40},
        Case{BATTLE_DIRECTION::RIGHT, 300, 430}, Case{BATTLE_DIRECTION::RIGHT, W - 150, W - 20},
        Case{BATTLE_DIRECTION::RIGHT, W - 100, W - 50},
        Case{BATTLE_DIRECTION::RIGHT, W - 40, W - 40}}) {
    EXPECT_FLOAT_EQ(c.x + chargePush(c.facing, c.x, W), c.to) << c.x;
  }
}

class RhinoTest : public StarterHeroTest {};

TEST_F(RhinoTest, TheChargeStrikesEachLivingTargetOnceAsItPassesAndPushesWhatMayMove) {
  auto rhino = heroAt(8);
  auto near = foeAt(400), fixed = foeAt(700), dying = foeAt(900), edge = foeAt(winWidth - 100);
  fixed->setCannotBeMoved(true);
  attack(*rhino, "atk0", {near.get(), fixed.get(), dying.get(), edge.get()});
  // The charge is picked out by its place in the order of effects, so the portrait has to come
  // first. The z-order check below confirms that the right one was taken.
  framesUntil([&] { return played.size() >= 2; });  // the portrait, then the charge
  ASSERT_EQ(played[1].zorder, rhino->getLocalZOrder());
  auto charge = played[1].node.lock();
  EXPECT_FLOAT_EQ(charge->getPositionX(), winWidth / 2);
  EXPECT_FLOAT_EQ(charge->getScaleX(), 1);
  // It dies when the charge is already under way, so its 0 hits show that life is checked as the
  // charge passes and not when it sets out.
  dying->playAnimation("death");  // before the charge reaches it
  stepSeconds(2.6);
  struct Case {
    Animal* target;
    std::size_t hits;
    float x;
  };
  // `near` gets the full push, 400 + 130 = 530. `fixed` is struck like the others but stays at
  // 700, as being unmovable stops only the push. `edge` starts 100 from the side and stops at 50.
  for (const Case& c : {Case{near.get(), 1, 530}, Case{fixed.get(), 1, 700},
                        Case{dying.get(), 0, 900}, Case{edge.get(), 1, winWidth - 50}}) {
    EXPECT_EQ(landedOn(c.target).size(), c.hits) << c.x;
    EXPECT_NEAR(c.target->getPositionX(), c.x, 0.01);
  }
  EXPECT_TRUE(liveEffects().empty());  // the charge went after 2.5 s
}

// Mirrors the case above: the push is now subtracted, 300 - 130 = 170, and the effect is flipped
// by a negative x scale.
TEST_F(RhinoTest, AChargeFacingLeftIsMirroredAndPushesLeft) {
  auto rhino = heroAt(8, 1000);
  rhino->setFaceDirection(BATTLE_DIRECTION::LEFT);
  auto target = foeAt(300);
  attack(*rhino, "atk0", {target.get()});
  framesUntil([&] { return played.size() >= 2; });
  EXPECT_FLOAT_EQ(played[1].node.lock()->getScaleX(), -1);
  stepSeconds(2.6);
  EXPECT_EQ(landedOn(target.get()).size(), 1u);
  EXPECT_NEAR(target->getPositionX(), 170, 0.01);
}

TEST_F(RhinoTest, TheOtherAnimationsStrikeEveryTargetAtTheirEvent) {
  auto rhino = heroAt(8);
  auto a = foeAt(300), b = foeAt(320);
  for (const char* animation : {"atk", "atk1", "atk2"}) {
    // Emptied for each animation, so that one hit means one from this attack and not a sum over
    // the earlier ones.
    landed.clear();
    attack(*rhino, animation, {a.get(), b.get()});
    stepSeconds(1.1);
    EXPECT_EQ(landedOn(a.get()).size(), 1u) << animation;
    EXPECT_EQ(landedOn(b.get()).size(), 1u) << animation;
    // Brings the unit out of the finished attack before the next one starts.
    rhino->changeToIdel();
  }
}

}  // namespace
}  // namespace vxtest
