// Heroes 39 and 56: the umbrella, small snakes and skill 3 hurting only their remembered targets
// while the super and both rains take the splash too, the petrify effect on a dead target, the
// umbrella hit turned toward a target facing right, the second rain's hurting and showing loops,
// the copy's own portrait, and a battle that leaves nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/battle/animals/HeroScript.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class SnakeTest : public HeroScriptTest {
 protected:
  // Each attack's hurts on a remembered target and on a neighbour inside the splash circle.
  struct Split {
    std::size_t first, beside;
  };
  Split hurtsOf(const char* animation, double seconds) {
    auto snake = hero(39);
    snake->getSkillByAction(animation).attackrange = 200;
    auto first = foe(600), beside = foe(640);
    landed.clear();
    attack(*snake, animation, {first.get()});
    stepSeconds(seconds);
    Split out{landedOn(first.get()).size(), landedOn(beside.get()).size()};
    for (auto* u : {&snake, &first, &beside}) drop(*u);
    return out;
  }
};

TEST_F(SnakeTest, OnlyTheSuperAndTheRainsTakeTheSplash) {
  struct Case {
    const char* animation;
    double seconds;
    std::size_t first, beside;
  };
  for (const Case c : {Case{"atk", 2, 1, 0},      // the umbrella
                       Case{"atk2", 3, 3, 0},     // three small snakes
                       Case{"atk1", 2.5, 2, 2},   // the rain's two events
                       Case{"atk0", 1.5, 1, 1}}) {
    Split s = hurtsOf(c.animation, c.seconds);
    EXPECT_EQ(s.first, c.first) << c.animation;
    EXPECT_EQ(s.beside, c.beside) << c.animation;
  }
  // Skill 3 hurts its remembered target; its second rain takes the splash through four loops.
  Split s = hurtsOf("atk3", 0.75);
  EXPECT_EQ(s.first, 1u);
  EXPECT_EQ(s.beside, 0u);
}

TEST_F(SnakeTest, TheSecondRainHurtsThroughFourLoopsShowsSevenAndGoes) {
  auto snake = hero(39);
  auto first = foe(600);
  attack(*snake, "atk3", {first.get()});
  stepSeconds(0.92);  // "onAtk4Done" at 0.9 s
  ASSERT_EQ(placed("atk4").size(), 1u);
  std::shared_ptr<engine::Node> rain = placed("atk4")[0]->shared_from_this();
  EXPECT_NEAR(rain->getPositionX(), first->getSlotPositionInWorld("root").x + 50, 1);
  std::size_t before = landedOn(first.get()).size();  // skill 3's own hurt
  // "atk4" (0.5 s) then seven plays of "atk4_1" (0.4 s each), each with one event.
  stepSeconds(0.5 + 4 * 0.4);
  EXPECT_EQ(landedOn(first.get()).size() - before, 5u);
  EXPECT_TRUE(rain->isVisible());
  stepSeconds(3 * 0.4 - 0.05);
  EXPECT_EQ(landedOn(first.get()).size() - before, 5u);  // the last three only show
  EXPECT_TRUE(rain->isVisible());
  stepSeconds(0.07);
  EXPECT_FALSE(rain->isVisible());
  EXPECT_TRUE(rain->getParent());
  stepSeconds(0.1);
  EXPECT_FALSE(rain->getParent());
}

TEST_F(SnakeTest, TheSuperPetrifiesADeadRememberedTargetThoughItsHurtMisses) {
  auto snake = hero(39);
  auto alive = foe(600), dead = foe(800);
  attack(*snake, "atk0", {alive.get(), dead.get()});
  stepSeconds(0.8);
  dead->playAnimation("death");
  stepSeconds(0.32);  // "onAtk0Done" at 1.1 s
  auto petrified = placed("atk0");
  ASSERT_EQ(petrified.size(), 2u);
  EXPECT_EQ(petrified[1]->getPosition(), dead->getSlotPositionInWorld("midPoint"));
  EXPECT_EQ(landedOn(alive.get()).size(), 1u);
  EXPECT_TRUE(landedOn(dead.get()).empty());
}

TEST_F(SnakeTest, TheUmbrellaHitIsTurnedOnlyOnATargetFacingRight) {
  for (BATTLE_DIRECTION facing : {BATTLE_DIRECTION::LEFT, BATTLE_DIRECTION::RIGHT}) {
    auto snake = hero(39);
    auto target = foe(600);
    target->setFaceDirection(facing);
    auto* slot = target->getNodeForSlot("midPoint");
    attack(*snake, "atk", {target.get()});
    float hitScale = 0;
    for (int i = 0; i < 120 && hitScale == 0; ++i) {
      stepFrames(1);
      for (const auto& n : slot->getChildren()) {
        auto* s = dynamic_cast<BattleSkeleton*>(n.get());
        if (s && s->getNowAniName().empty()) hitScale = s->getScaleX();
      }
    }
    EXPECT_EQ(hitScale < 0, facing == BATTLE_DIRECTION::RIGHT);
    for (auto* u : {&snake, &target}) drop(*u);
  }
}

TEST_F(SnakeTest, TheCopyShowsItsOwnPortrait) {
  for (long long id : {39LL, 56LL}) {
    played.clear();
    auto snake = hero(id);
    auto target = foe(600);
    attack(*snake, "atk0", {target.get()});
    stepSeconds(0.15);
    auto portraits = placed("dazhao" + std::to_string(id));
    EXPECT_EQ(portraits.size(), 1u) << id;
    for (auto* u : {&snake, &target}) drop(*u);
  }
}

TEST_F(SnakeTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  auto unit = hero(39);
  expectAttacksLeaveNothing(*unit, {"atk", "atk1", "atk2", "atk3", "atk0", "atk"});
}

}  // namespace
}  // namespace vxtest
