// Hero 24: the growth for the super's first buff's duration with its renewal and its ends (the
// delay, death, a wave rest; not a stun or a hit reaction), the wave of skill 1 struck through
// the moving slot "yidong", the fling to the screen's edge and the dash to the first target with
// the status changes that stop it, and battles that leave nothing behind at any frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "src/battle/animals/HeroScript.h"
#include "src/data/HitSplit.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

constexpr float kSharkBase = 0.5f;  // hero 24's row scale
constexpr std::array<const char*, 9> kSharkBigSlots = {"7",  "12", "14", "18", "20",
                                                       "30", "32", "35", "37"};

class SharkTest : public HeroScriptTest {
 protected:
  // A Shark whose super's first buff lasts `ms` (none: no buff row).
  std::shared_ptr<Animal> shark(std::optional<double> ms = 5000) {
    return heroWithSuperBuff(24, ms);
  }
  // A foe on the right with a stand slot of its own, as the scene places them.
  std::shared_ptr<Animal> sharkFoe(float x, long long model = 302) {
    auto unit = foe(x, 200, BATTLE_SIDE::RIGHT, model);
    unit->setStandId(++_sharkStandIds);
    return unit;
  }
  // How many of the nine big attachments show.
  static int sharkBigAttachments(const Animal& unit) {
    return static_cast<int>(std::count_if(kSharkBigSlots.begin(), kSharkBigSlots.end(),
                                          [&](const char* s) { return unit.getAttachment(s) == s; }));
  }
  // The looping super effects on the unit's "midPoint".
  static std::vector<BattleSkeleton*> sharkGrowthLoops(Animal& unit) {
    std::vector<BattleSkeleton*> out;
    for (const auto& n : unit.getNodeForSlot("midPoint")->getChildren()) {
      auto* s = dynamic_cast<BattleSkeleton*>(n.get());
      if (s && s->getNowAniName() == "atk0") out.push_back(s);
    }
    return out;
  }
  long sharkShakesOf(double delta) const {
    return std::count_if(shakes.begin(), shakes.end(),
                         [&](const auto& s) { return s.delta && *s.delta == delta; });
  }
  // Fires a frame event of the animation playing now, as the unit's event handler does.
  static void sharkFire(Animal& unit, const std::string& name) {
    engine::SkeletonEvent e;
    e.type = engine::SkeletonEventType::Event;
    e.animation = unit.getNowAniName();
    e.name = name;
    unit.doAnimationEvent(e);
  }

 private:
  int _sharkStandIds = 0;
};

TEST_F(SharkTest, TheSuperHitGrowsItWithItsFacingForTheBuffsDuration) {
  for (BATTLE_DIRECTION facing : {BATTLE_DIRECTION::RIGHT, BATTLE_DIRECTION::LEFT}) {
    auto unit = shark(5000);
    ASSERT_FLOAT_EQ(unit->getScaleY(), kSharkBase);
    EXPECT_EQ(sharkBigAttachments(*unit), 0);
    unit->setFaceDirection(facing);
    float sign = facing == BATTLE_DIRECTION::RIGHT ? 1 : -1;
    auto target = sharkFoe(facing == BATTLE_DIRECTION::RIGHT ? 600 : 100);
    shakes.clear();
    attack(*unit, "atk0", {target.get()});
    stepSeconds(0.82);  // "onAtk0Done" at 0.8 s: the effect at its feet, nobody hurt
    EXPECT_TRUE(landedOn(target.get()).empty());
    EXPECT_FLOAT_EQ(unit->getScaleY(), kSharkBase);
    stepSeconds(0.2);  // "onAtk0Done1" at 1.0 s
    EXPECT_FLOAT_EQ(unit->getScaleX(), sign * kSharkBase * 1.5f);
    EXPECT_FLOAT_EQ(unit->getScaleY(), kSharkBase * 1.5f);
    EXPECT_EQ(sharkBigAttachments(*unit), 9);
    ASSERT_EQ(sharkGrowthLoops(*unit).size(), 1u);
    EXPECT_EQ(unit->getNodeForSlot("midPoint")->getLocalZOrder(), 10);
    EXPECT_EQ(landedOn(target.get()).size(), 1u);
    EXPECT_EQ(sharkShakesOf(10), 1);
    stepSeconds(4.95);  // 4.97 s into the growth, past the super's end
    EXPECT_FLOAT_EQ(unit->getScaleY(), kSharkBase * 1.5f);
    EXPECT_EQ(sharkGrowthLoops(*unit).size(), 1u);
    stepSeconds(0.07);  // the end: everything but the size goes at once
    EXPECT_EQ(sharkBigAttachments(*unit), 0);
    EXPECT_TRUE(sharkGrowthLoops(*unit).empty());
    EXPECT_GT(unit->getScaleY(), kSharkBase);
    EXPECT_LT(unit->getScaleY(), kSharkBase * 1.5f);
    stepSeconds(0.1);
    EXPECT_FLOAT_EQ(unit->getScaleX(), sign * kSharkBase);
    EXPECT_FLOAT_EQ(unit->getScaleY(), kSharkBase);
    for (auto* u : {&unit, &target}) drop(*u);
  }
}

TEST_F(SharkTest, ASecondHitRenewsTheGrowthForAFullDurationWithOneLoop) {
  auto unit = shark(5000);
  auto target = sharkFoe(600);
  attack(*unit, "atk0", {target.get()});
  stepSeconds(1.02);  // grown at 1.0 s
  unit->playAnimation("idle");
  stepSeconds(1);
  attack(*unit, "atk0", {target.get()});
  stepSeconds(1);  // grown again at 3.0 s, 2 s into the first growth
  EXPECT_EQ(sharkGrowthLoops(*unit).size(), 1u);
  stepSeconds(4.9);  // 7.92 s: the first growth's end (6.0 s) did not come
  EXPECT_FLOAT_EQ(unit->getScaleY(), kSharkBase * 1.5f);
  EXPECT_EQ(sharkBigAttachments(*unit), 9);
  stepSeconds(0.2);
  EXPECT_FLOAT_EQ(unit->getScaleY(), kSharkBase);
  EXPECT_EQ(sharkBigAttachments(*unit), 0);
}

TEST_F(SharkTest, AStunOrHitReactionKeepsTheGrowthAndDeathShrinksItOverItsTime) {
  auto unit = shark(5000);
  auto target = sharkFoe(600);
  attack(*unit, "atk0", {target.get()});
  stepSeconds(1.02);
  unit->playAnimation("atkd");
  EXPECT_EQ(unit->getStatus(), BATTLE_STATUS::DEFENSE);
  unit->playAnimation("vertigo");
  EXPECT_EQ(unit->getStatus(), BATTLE_STATUS::DIZZ);
  stepSeconds(0.5);
  EXPECT_FLOAT_EQ(unit->getScaleY(), kSharkBase * 1.5f);
  EXPECT_EQ(sharkBigAttachments(*unit), 9);
  unit->playAnimation("death");  // a stunned unit keeps its stun status when it dies
  EXPECT_FALSE(unit->isAlive());
  EXPECT_EQ(sharkBigAttachments(*unit), 0);
  EXPECT_TRUE(sharkGrowthLoops(*unit).empty());
  stepFrames(3);  // half way through the 0.08 s shrink
  EXPECT_GT(unit->getScaleY(), kSharkBase);
  EXPECT_LT(unit->getScaleY(), kSharkBase * 1.5f);
  stepSeconds(0.1);
  EXPECT_FLOAT_EQ(unit->getScaleY(), kSharkBase);
  stepSeconds(5);  // no end of the growth comes later
  EXPECT_FLOAT_EQ(unit->getScaleY(), kSharkBase);
}

TEST_F(SharkTest, AWaveRestShrinksAGrownSharkFacingTheWayItIsTurned) {
  auto unit = shark(5000);
  unit->setPosition(900, 200);
  unit->setFaceDirection(BATTLE_DIRECTION::LEFT);
  auto target = sharkFoe(400);
  attack(*unit, "atk0", {target.get()});
  stepSeconds(1.02);
  ASSERT_FLOAT_EQ(unit->getScaleX(), -kSharkBase * 1.5f);
  unit->playAnimation("idle");
  unit->waveRest(false);  // loses its buffs, then faces right
  stepSeconds(0.2);
  EXPECT_EQ(unit->getFaceDirection(), BATTLE_DIRECTION::RIGHT);
  EXPECT_FLOAT_EQ(unit->getScaleX(), kSharkBase);
  EXPECT_FLOAT_EQ(unit->getScaleY(), kSharkBase);
  EXPECT_EQ(sharkBigAttachments(*unit), 0);
}

TEST_F(SharkTest, WithoutItsBuffRowTheSuperHitOnlyHurtsAndShakes) {
  auto unit = shark(std::nullopt);
  auto target = sharkFoe(600);
  attack(*unit, "atk0", {target.get()});
  stepSeconds(1.02);
  EXPECT_FLOAT_EQ(unit->getScaleY(), kSharkBase);
  EXPECT_EQ(sharkBigAttachments(*unit), 0);
  EXPECT_TRUE(sharkGrowthLoops(*unit).empty());
  EXPECT_EQ(landedOn(target.get()).size(), 1u);
  EXPECT_EQ(sharkShakesOf(10), 1);
}

TEST_F(SharkTest, TheWaveStrikesEachTargetOnceAsItEntersTheBoxAndPushesAllButTheFixed) {
  auto unit = shark();
  // Only a first hit deals damage: a strike counted as a later hit would show nothing.
  unit->getSkill(SkillSlot::skillid1).attacktimes = HitSplit::parse(Value("1#0"));
  auto behind = sharkFoe(100), a = sharkFoe(500), b = sharkFoe(580), boss = sharkFoe(660, 801),
       fixed = sharkFoe(740);
  fixed->setCannotBeMoved(true);
  shakes.clear();
  attack(*unit, "atk1", {behind.get(), fixed.get(), boss.get(), b.get(), a.get()});
  stepSeconds(1.7);  // "atk1" is over
  std::vector<std::uint64_t> frames;
  for (Animal* t : {a.get(), b.get(), boss.get(), fixed.get()}) {
    auto hits = landedOn(t);
    ASSERT_EQ(hits.size(), 1u);
    frames.push_back(hits[0].frame);
  }
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
  EXPECT_LT(frames.front(), frames.back());
  EXPECT_TRUE(landedOn(behind.get()).empty());  // the slot never reaches its box
  EXPECT_EQ(sharkShakesOf(10), 4);
  // Within the few points of the hit's own recoil.
  EXPECT_NEAR(a->getPositionX(), 530, 3);
  EXPECT_NEAR(b->getPositionX(), 610, 3);
  EXPECT_NEAR(boss->getPositionX(), 660, 3);
  EXPECT_NEAR(fixed->getPositionX(), 740, 3);
  EXPECT_NEAR(behind->getPositionX(), 100, 3);
}

TEST_F(SharkTest, TheWaveOfALeftFacingSharkPushesLeft) {
  auto unit = shark();
  unit->setPosition(900, 200);
  unit->setFaceDirection(BATTLE_DIRECTION::LEFT);
  auto a = sharkFoe(500);
  attack(*unit, "atk1", {a.get()});
  stepSeconds(1.7);
  EXPECT_EQ(landedOn(a.get()).size(), 1u);
  EXPECT_NEAR(a->getPositionX(), 470, 3);
}

TEST_F(SharkTest, TheWaveStrikesOnlyWhileAtk1PlaysAndWithinTwoSeconds) {
  {  // "atk1" cut after the first strike
    auto unit = shark();
    auto a = sharkFoe(500), b = sharkFoe(800);
    attack(*unit, "atk1", {a.get(), b.get()});
    for (int i = 0; i < 120 && landedOn(a.get()).empty(); ++i) stepFrames(1);
    ASSERT_EQ(landedOn(a.get()).size(), 1u);
    unit->playAnimation("idle");
    stepSeconds(2);
    EXPECT_TRUE(landedOn(b.get()).empty());
    for (auto* u : {&unit, &a, &b}) drop(*u);
    landed.clear();  // a new unit may reuse a dropped one's address
  }
  {  // a slowed "atk1" that still plays when the wave's 2 s are over
    auto unit = shark();
    auto near = sharkFoe(1000), far = sharkFoe(1100);
    attack(*unit, "atk1", {near.get(), far.get()});
    unit->setTimeScale(0.5f);  // "onAtk1Done" at 0.6 s; the slot reaches 1037 at 2.6 s
    stepSeconds(2.8);
    EXPECT_EQ(unit->getNowAniName(), "atk1");
    EXPECT_EQ(landedOn(near.get()).size(), 1u);
    stepSeconds(1);
    EXPECT_TRUE(landedOn(far.get()).empty());
  }
}

TEST_F(SharkTest, BothEdgesOfATargetsBoxCountForTheWave) {
  auto unit = shark();
  // At 220 while the skeleton stands still: 200 plus half of the slot's 40.
  auto leftEdge = sharkFoe(265), rightEdge = sharkFoe(175), justOut = sharkFoe(265.5f);
  unit->setSelectedTargets("atk1", {leftEdge.get(), rightEdge.get(), justOut.get()});
  unit->playAnimation("atk1");
  unit->setTimeScale(0);
  stepFrames(1);
  ASSERT_FLOAT_EQ(unit->getSlotPositionInWorld("yidong").x, 220);
  ASSERT_FLOAT_EQ(leftEdge->getBox().minX(), 220);
  ASSERT_FLOAT_EQ(rightEdge->getBox().maxX(), 220);
  sharkFire(*unit, "onAtk1Done");
  stepSeconds(0.5);
  EXPECT_EQ(landedOn(leftEdge.get()).size(), 1u);
  EXPECT_EQ(landedOn(rightEdge.get()).size(), 1u);
  EXPECT_TRUE(landedOn(justOut.get()).empty());
}

TEST_F(SharkTest, TheFlingPutsTheFirstTargetFiftyPointsInsideTheEdgeAhead) {
  struct FlingCase {
    BATTLE_DIRECTION facing;
    float from;
    long long model;  // 801: the world boss
    bool fixed;
    float to;
  };
  float w = winWidth;
  for (const FlingCase c : {FlingCase{BATTLE_DIRECTION::RIGHT, 600, 302, false, w - 50},
                            FlingCase{BATTLE_DIRECTION::RIGHT, w - 20, 302, false, w - 50},
                            FlingCase{BATTLE_DIRECTION::LEFT, 600, 302, false, 50},
                            FlingCase{BATTLE_DIRECTION::RIGHT, 600, 801, false, 600},
                            FlingCase{BATTLE_DIRECTION::RIGHT, 600, 302, true, 600}}) {
    auto unit = shark();
    unit->setPosition(c.facing == BATTLE_DIRECTION::RIGHT ? 200 : 1000, 200);
    unit->setFaceDirection(c.facing);
    auto target = sharkFoe(c.from, c.model);
    target->setCannotBeMoved(c.fixed);
    attack(*unit, "atk2", {target.get()});
    stepSeconds(1.1);  // "fei" at 1.0 s, the move takes 0.02 s
    EXPECT_NEAR(target->getPositionX(), c.to, 3) << c.from << " " << c.model;
    EXPECT_NEAR(target->getPositionY(), 200, 0.01);
    for (auto* u : {&unit, &target}) drop(*u);
  }
}

TEST_F(SharkTest, ADeadFirstTargetIsNeitherFlungNorDashedTo) {
  auto unit = shark();
  auto target = sharkFoe(800);
  target->playAnimation("death");
  attack(*unit, "atk2", {target.get()});
  stepSeconds(1.1);
  EXPECT_NEAR(unit->getPositionX(), 200, 0.01);
  EXPECT_NEAR(target->getPositionX(), 800, 0.01);
}

TEST_F(SharkTest, TheDashStopsShortOfTheFirstTargetOnlyWhenThatLiesAhead) {
  struct DashCase {
    const char* name;
    float from;
    BATTLE_DIRECTION facing;
    float target;
    BATTLE_DIRECTION targetFacing;
    long long model;
    float to;
  };
  constexpr auto R = BATTLE_DIRECTION::RIGHT;
  constexpr auto L = BATTLE_DIRECTION::LEFT;
  // The box is 90 points wide: the near edge less 230 and half the box.
  for (const DashCase c : {DashCase{"facing it", 200, R, 800, L, 302, 755 - 275},
                           DashCase{"facing away", 200, R, 800, R, 302, 845 - 275},
                           DashCase{"world boss", 200, R, 800, L, 801, 755 - 45},
                           DashCase{"behind", 200, R, 400, L, 302, 200},
                           DashCase{"from the right", 1000, L, 300, R, 302, 345 + 275}}) {
    auto unit = shark();
    unit->setPosition(c.from, 200);
    unit->setFaceDirection(c.facing);
    auto target = sharkFoe(c.target, c.model);
    target->setFaceDirection(c.targetFacing);
    attack(*unit, "atk2", {target.get()});
    stepSeconds(0.12);  // "up" at 0.1 s, then 0.1 s of waiting
    EXPECT_NEAR(unit->getPositionX(), c.from, 0.01) << c.name;
    stepSeconds(0.76);  // 0.66 s of moving, before the hurt at 0.9 s
    EXPECT_NEAR(unit->getPositionX(), c.to, 0.01) << c.name;
    EXPECT_NEAR(unit->getPositionY(), 200, 0.01) << c.name;
    for (auto* u : {&unit, &target}) drop(*u);
  }
}

TEST_F(SharkTest, AStunHitReactionOrDeathStopsTheDashWhereItStands) {
  struct StopCase {
    const char* name;
    void (*interrupt)(Animal&);
    BATTLE_STATUS status;
  };
  for (const StopCase c :
       {StopCase{"stun", [](Animal& u) { u.setStatus(BATTLE_STATUS::DIZZ); }, BATTLE_STATUS::DIZZ},
        StopCase{"hit", [](Animal& u) { u.playAnimation("atkd"); }, BATTLE_STATUS::DEFENSE},
        StopCase{"death", [](Animal& u) { u.playAnimation("death"); }, BATTLE_STATUS::DEAD}}) {
    auto unit = shark();
    auto target = sharkFoe(800);
    attack(*unit, "atk2", {target.get()});
    stepSeconds(0.5);  // a third of the way
    float at = unit->getPositionX();
    EXPECT_GT(at, 250) << c.name;
    EXPECT_LT(at, 400) << c.name;
    c.interrupt(*unit);
    EXPECT_EQ(unit->getStatus(), c.status) << c.name;
    stepSeconds(1);
    EXPECT_NEAR(unit->getPositionX(), at, 0.01) << c.name;
    EXPECT_NEAR(unit->getPositionY(), 200, 0.01) << c.name;
    for (auto* u : {&unit, &target}) drop(*u);
  }
}

TEST_F(SharkTest, TheRecordIsTheSameAt60And20FramesASecond) {
  auto run = [&](double frame) {
    auto unit = shark(1000);
    auto a = sharkFoe(500), b = sharkFoe(580), c = sharkFoe(660);
    landed.clear();
    std::vector<std::string> out;
    for (const char* animation : {"atk1", "atk2", "atk0", "atk"}) {
      attack(*unit, animation, {a.get(), b.get(), c.get()});
      for (double t = 0; t < 2.5; t += frame) director().step(frame);
      out.push_back(std::string(animation) + " at " +
                    std::to_string(std::lround(unit->getPositionX())) + " scale " +
                    std::to_string(unit->getScaleY()));
    }
    for (const auto& l : landed) {
      const char* who = l.target == a.get() ? "a" : l.target == b.get() ? "b" : "c";
      out.push_back(std::string("hit ") + who + " " + std::to_string(l.hurt));
    }
    for (Animal* t : {a.get(), b.get(), c.get()}) {
      out.push_back("x " + std::to_string(std::lround(t->getPositionX())));
    }
    for (auto* u : {&unit, &a, &b, &c}) drop(*u);
    return out;
  };
  auto at60 = run(1.0 / 60);
  auto at20 = run(1.0 / 20);
  // Four casts, twelve hits (three by the wave), three final places.
  EXPECT_EQ(at60.size(), 4u + 12u + 3u);
  EXPECT_EQ(at60, at20);
}

TEST_F(SharkTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaselineAndTheSharkAsItWas) {
  auto unit = hero(24);  // with its super's own buff rows
  ASSERT_TRUE(unit->getSkill(SkillSlot::skillid0)._buffData[0]);
  unit->getNodeForSlot("yidong");  // slot nodes are kept once made
  expectAttacksLeaveNothing(*unit, {"atk", "atk1", "atk2", "atk0", "atk"});
  EXPECT_EQ(unit->getStatus(), BATTLE_STATUS::IDLE);
  EXPECT_FLOAT_EQ(unit->getScaleY(), kSharkBase);
  EXPECT_EQ(sharkBigAttachments(*unit), 0);
}

}  // namespace
}  // namespace vxtest
