// Hero 22: out of reach while the copy of its body surfaces, back in reach however the super
// ends; the hurl to 50 points from the window's edge with its hop, never of the world boss nor
// of an immune unit, also of a unit the hit killed; skill 1's bursts and skill 2's clod; the
// same record at any frame rate; and a clean scene afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "src/battle/animals/Pangolin.h"
#include "src/helper/Helper.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

// Plays hero 22's attacks and reads the outcome from the fixture's logs of landed hits, shakes and
// placed skeletons. A case builds the hero and its foes, starts one animation with attack, steps
// the clock just past an event and then checks positions, reach and hits. The logs outlive a pass
// of a loop, so the loops drop their units and clear the logs they count before going on. The last
// two tests leave the stepping to the fixture and compare whole records or node counts.
class PangolinTest : public HeroScriptTest {
 protected:
  // Measured from the unit's own ground line, so foes on different lines compare alike: a root
  // slot at y 350 over a ground line of 200 gives 150, and a standing unit gives 0.
  static float pangolinHeight(Animal& unit) {
    return unit.getSlotPositionInWorld("root").y - static_cast<float>(unit.getDefualtRootY());
  }
  // Turns false as soon as one of the two flags is off, so where it matters that both are off, the
  // flags are checked separately.
  static bool inReach(const Animal& unit) { return unit.isTargetable() && unit.isHurtable(); }
  // A shake recorded without a delta or a time never equals these numbers, so the plain shakes
  // that damaging hits add stay out of the count.
  std::size_t hurlShakes() const {
    return static_cast<std::size_t>(std::count_if(shakes.begin(), shakes.end(), [](const auto& s) {
      return s.delta == 30.0 && s.time == 0.5;
    }));
  }
  // Looks at direct children of the slot only; skeletons hung on the same slot fail the cast and
  // are not counted.
  static std::size_t hitSprites(Animal& unit) {
    std::size_t n = 0;
    for (const auto& c : unit.getNodeForSlot("midPoint")->getChildren()) {
      if (dynamic_cast<engine::Sprite*>(c.get())) ++n;
    }
    return n;
  }
};

TEST_F(PangolinTest, TheSuperTakesTheHeroOutOfReachWhileItsCopySurfacesUnderTheFirstTarget) {
  for (BATTLE_DIRECTION facing : {BATTLE_DIRECTION::RIGHT, BATTLE_DIRECTION::LEFT}) {
    played.clear();
    auto pangolin = hero(22);
    // Any size but 1 would do: a copy that ignored the hero's scale would then fail the two scale
    // checks below, the x one also carrying the mirror sign.
    pangolin->setScale(1.2f);
    pangolin->setFaceDirection(facing);
    auto first = foe(700, 230);
    attack(*pangolin, "atk0", {first.get()});
    stepSeconds(0.3);
    EXPECT_TRUE(inReach(*pangolin));
    stepSeconds(0.15);  // "xiaoshi" at 0.4 s
    EXPECT_FALSE(pangolin->isTargetable());
    EXPECT_FALSE(pangolin->isHurtable());
    stepSeconds(0.2);  // "onAtk0Done" at 0.6 s
    // These raw pointers are good only while the copy stands in the scene. They are used before it
    // goes, and the later checks ask for the list afresh.
    std::vector<BattleSkeleton*> copies = placed("atk0_1");
    ASSERT_EQ(copies.size(), 1u);
    BattleSkeleton& copy = *copies[0];
    EXPECT_EQ(copy.getPosition(), first->getSlotPositionInWorld("root"));
    EXPECT_FLOAT_EQ(copy.getScaleY(), 1.2f);
    EXPECT_FLOAT_EQ(copy.getScaleX(), facing == BATTLE_DIRECTION::LEFT ? -1.2f : 1.2f);
    EXPECT_TRUE(copy.bIsExistAnimation("atk0_1"));  // the hero's own body
    EXPECT_FALSE(inReach(*pangolin));
    stepSeconds(0.8);  // "chuxian" at 1.4 s
    EXPECT_TRUE(inReach(*pangolin));
    // The hero's return does not end the copy: both are there from 1.4 s until the copy's own time
    // is up.
    EXPECT_EQ(placed("atk0_1").size(), 1u);
    // The copy came at 0.6 s, so it goes at about 2.27 s; the steps so far add up to 0.3 + 0.15 +
    // 0.2 + 0.8 + 0.9 = 2.35 s.
    stepSeconds(0.9);  // the copy goes 1.6666 s after it came
    EXPECT_TRUE(placed("atk0_1").empty());
    EXPECT_TRUE(inReach(*pangolin));
    drop(pangolin);
    drop(first);
    landed.clear();
    shakes.clear();
  }
}

TEST_F(PangolinTest, TheHeroComesBackInReachHoweverTheSuperEnds) {
  // Each `at` lies between 0.4 s, when the hero goes out of reach, and 1.4 s, when it would come
  // back by itself. An interruption of the hero must restore it at once, so there backBy equals
  // at; with the targets gone the hero waits for its usual event.
  struct ReachCase {
    const char* name;
    double at;  // seconds into the super
    std::function<void(Animal& hero, Animal& a, Animal& b)> meanwhile;
    double backBy;  // seconds into the super
  };
  const ReachCase cases[] = {
      // Its targets die before "chuxian": no target there, back in reach all the same.
      {"targets gone", 0.7,
       [](Animal&, Animal& a, Animal& b) {
         a.playAnimation("death");
         b.playAnimation("death");
       },
       1.45},
      {"stunned", 0.5, [](Animal& h, Animal&, Animal&) { h.playAnimation("vertigo", true); }, 0.5},
      {"hit reaction", 0.7, [](Animal& h, Animal&, Animal&) { h.playAnimation("atkd"); }, 0.7},
      {"death", 0.5, [](Animal& h, Animal&, Animal&) { h.playAnimation("death"); }, 0.5},
  };
  for (const ReachCase& c : cases) {
    auto pangolin = hero(22);
    auto a = foe(600), b = foe(660);
    attack(*pangolin, "atk0", {a.get(), b.get()});
    stepSeconds(c.at);
    // Without this a case could pass with a hero that had never left reach.
    ASSERT_FALSE(inReach(*pangolin)) << c.name;
    c.meanwhile(*pangolin, *a, *b);
    // For "targets gone" this is 1.45 - 0.7 + 0.02 = 0.77 s, just past "chuxian"; for the
    // interruptions it is 0.02 s, about one frame.
    stepSeconds(c.backBy - c.at + 0.02);
    EXPECT_TRUE(inReach(*pangolin)) << c.name;
    // Runs well past 1.4 s, so that an event still to come from the broken-off super would show if
    // it took the hero out of reach again.
    stepSeconds(3);
    EXPECT_TRUE(inReach(*pangolin)) << c.name;
    for (auto* u : {&pangolin, &a, &b}) drop(*u);
    landed.clear();
  }
}

TEST_F(PangolinTest, TheHurlLandsTheFirstTarget50PointsFromTheEdgeTheHeroFacesWithAHop) {
  struct HurlCase {
    const char* name;
    BATTLE_DIRECTION facing;
    float heroX;
    float targetX;
    float endX;
  };
  // The landing line is fixed, not a distance to travel: a target 30 points from the right edge is
  // already beyond it and moves 20 points back toward the hero.
  const HurlCase cases[] = {
      {"facing right", BATTLE_DIRECTION::RIGHT, 200, 700, winWidth - 50},
      {"30 points from the right edge", BATTLE_DIRECTION::RIGHT, 200, winWidth - 30, winWidth - 50},
      {"facing left", BATTLE_DIRECTION::LEFT, 900, 300, 50},
  };
  for (const HurlCase& c : cases) {
    shakes.clear();
    auto pangolin = hero(22);
    pangolin->setPositionX(c.heroX);
    pangolin->setFaceDirection(c.facing);
    auto first = foe(c.targetX), second = foe(c.targetX - 40);
    attack(*pangolin, "atk0", {first.get(), second.get()});
    stepSeconds(1.55);
    ASSERT_TRUE(landedOn(first.get()).empty()) << c.name;
    // The hop is over before the loop ends, so its peak and the hit sprite have to be caught frame
    // by frame; a reading afterwards would find neither height nor, later, sprite.
    float highest = 0;
    bool hitShown = false;
    // Thirty frames are half a second, from 1.55 s to 2.05 s, which takes in the event, the whole
    // hop and the landing.
    for (int i = 0; i < 30; ++i) {  // "onAtk0Done1" at 1.6 s
      stepFrames(1);
      highest = std::max(highest, pangolinHeight(*first));
      hitShown = hitShown || hitSprites(*first) > 0;
    }
    EXPECT_EQ(landedOn(first.get()).size(), 1u) << c.name;
    EXPECT_EQ(landedOn(second.get()).size(), 1u) << c.name;
    EXPECT_NEAR(highest, 150, 1) << c.name;
    EXPECT_TRUE(hitShown) << c.name;
    EXPECT_NEAR(first->getPositionX(), c.endX, 0.5) << c.name;
    EXPECT_NEAR(pangolinHeight(*first), 0, 0.5) << c.name;
    EXPECT_EQ(second->getPositionX(), c.targetX - 40) << c.name;  // only the first is hurled
    EXPECT_EQ(hurlShakes(), 1u) << c.name;
    stepSeconds(1);
    EXPECT_EQ(hitSprites(*first), 0u) << c.name;
    for (auto* u : {&pangolin, &first, &second}) drop(*u);
    landed.clear();
  }
}

TEST_F(PangolinTest, TheWorldBossAndImmuneUnitsAreHitButNeverHurledAndAKilledOneIsHurledAnyway) {
  struct GuardCase {
    const char* name;
    long long model;
    bool immune;
    bool killed;
    bool hurled;
    // Set only in the last row; the others leave it out and take the default.
    bool diedInTheAir = false;
  };
  for (const GuardCase c : {GuardCase{"world boss", 801, false, false, false},
                            GuardCase{"immune", 302, true, false, false},
                            GuardCase{"killed by the hit", 302, false, true, true},
                            GuardCase{"died in the air", 302, false, true, true, true}}) {
    shakes.clear();
    auto pangolin = hero(22);
    auto first = foe(700, 200, BATTLE_SIDE::RIGHT, c.model);
    first->setCannotBeMoved(c.immune);
    // Kept from before the attack, because a unit that is not hurled must match it exactly, in x
    // and y.
    engine::Vec2 stood = first->getPosition();
    attack(*pangolin, "atk0", {first.get()});
    stepSeconds(1.5);
    if (c.diedInTheAir) {
      // Thrown up by someone else and killed there: its death starts taking it down.
      first->setPositionY(first->getPositionY() + 190);
      first->playAnimation("death");
    } else if (c.killed) {
      // With one point left, the hit at 1.6 s kills, so the hurl has to start on a unit that has
      // died in that same event.
      first->setHpNow(1);
    }
    // The unit killed at a height gets twice the time, until 2.7 s instead of 2.1 s, so that its
    // place is read at rest.
    stepSeconds(c.diedInTheAir ? 1.2 : 0.6);
    // A unit already dead takes no hit, yet the row still expects the hurl and its shake: the hurl
    // does not depend on the hit having landed.
    EXPECT_EQ(landedOn(first.get()).size(), c.diedInTheAir ? 0u : 1u) << c.name;
    EXPECT_EQ(first->isAlive(), !c.killed) << c.name;
    EXPECT_EQ(hurlShakes(), c.hurled ? 1u : 0u) << c.name;
    if (c.hurled) {
      EXPECT_NEAR(first->getPositionX(), winWidth - 50, 0.5) << c.name;
    } else {
      EXPECT_EQ(first->getPosition(), stood) << c.name;
    }
    EXPECT_NEAR(pangolinHeight(*first), 0, 0.5) << c.name;
    for (auto* u : {&pangolin, &first}) drop(*u);
    landed.clear();
  }
}

// Once begun, the hurl belongs to the target: whatever stops the hero, or the target's own wave
// rest, must not leave it hanging halfway.
TEST_F(PangolinTest, AHurlRunsOutOnItsGroundLineWhenTheHeroDiesOrTheWaveRestsMidMove) {
  struct MidHurlCase {
    const char* name;
    std::function<void(Animal& hero, Animal& target)> meanwhile;
  };
  const MidHurlCase cases[] = {
      {"hero dies", [](Animal& h, Animal&) { h.playAnimation("death"); }},
      {"hero stunned", [](Animal& h, Animal&) { h.playAnimation("vertigo", true); }},
      {"wave rest", [](Animal&, Animal& t) { t.waveRest(false); }},
  };
  for (const MidHurlCase& c : cases) {
    auto pangolin = hero(22);
    auto first = foe(700);
    // Heights are measured from this value, so a hurl that shifted the ground line could still
    // read as height 0. Comparing it with the value from before the attack closes that gap.
    int ground = first->getDefualtRootY();
    attack(*pangolin, "atk0", {first.get()});
    stepSeconds(1.6);
    while (pangolinHeight(*first) < 140) stepFrames(1);  // near the top of the hop
    // Strikes at 140 of the hop's 150 points, where a move cut short would leave the unit plainly
    // off the ground and short of its line.
    c.meanwhile(*pangolin, *first);
    stepSeconds(1);
    EXPECT_NEAR(first->getPositionX(), winWidth - 50, 0.5) << c.name;
    EXPECT_EQ(first->getDefualtRootY(), ground) << c.name;
    EXPECT_NEAR(pangolinHeight(*first), 0, 0.5) << c.name;
    // A unit still marked as caught or unhurtable would stand in the right place and yet be shut
    // out of the rest of the battle.
    EXPECT_FALSE(first->isBeCatched()) << c.name;
    EXPECT_TRUE(first->isHurtable()) << c.name;
    for (auto* u : {&pangolin, &first}) drop(*u);
    landed.clear();
  }
}

TEST_F(PangolinTest, SkillOneBurstsUnderEveryTargetWithOneShake) {
  for (BATTLE_DIRECTION facing : {BATTLE_DIRECTION::RIGHT, BATTLE_DIRECTION::LEFT}) {
    played.clear();
    // Needed for the count of exactly one below; the first facing's shake would otherwise make it
    // two.
    shakes.clear();
    auto pangolin = hero(22);
    pangolin->setFaceDirection(facing);
    auto a = foe(500), b = foe(560, 230), c = foe(620);
    const std::vector<Animal*> targets{a.get(), b.get(), c.get()};
    std::vector<engine::Vec2> feet;  // where they stand before the hit nudges them
    for (Animal* t : targets) feet.push_back(t->getSlotPositionInWorld("root"));
    attack(*pangolin, "atk1", targets);
    stepSeconds(0.55);
    std::vector<BattleSkeleton*> bursts = placed("atk1");
    ASSERT_EQ(bursts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      Animal* t = targets[i];
      // Paired by index, so the bursts must also be placed in the order of the target list.
      EXPECT_EQ(bursts[i]->getPosition(), feet[i]);
      EXPECT_EQ(bursts[i]->getScaleX() < 0, facing == BATTLE_DIRECTION::LEFT);
      EXPECT_EQ(landedOn(t).size(), 1u);
    }
    // One shake for the whole cast, not one per target; the empty time tells it from shakes that
    // give a duration.
    EXPECT_EQ(std::count_if(shakes.begin(), shakes.end(),
                            [](const auto& s) { return s.delta == 10.0 && !s.time; }),
              1);
    stepSeconds(1.2);
    EXPECT_TRUE(placed("atk1").empty());
    for (auto* u : {&pangolin, &a, &b, &c}) drop(*u);
    landed.clear();
  }
}

TEST_F(PangolinTest, SkillTwosClodFliesOverTheHorizontalGapUnturnedAndHitsItsTargetAlone) {
  auto pangolin = hero(22);
  auto a = foe(700, 320), b = foe(740);
  attack(*pangolin, "atk2", {a.get(), b.get()});
  stepSeconds(0.52);  // thrown at 0.5 s
  std::vector<BattleSkeleton*> clods = placed("atk2");
  ASSERT_EQ(clods.size(), 1u);
  // Held weakly so that the test does not keep the clod alive; below, a freed node and one merely
  // taken out of the scene both count as gone.
  std::weak_ptr<engine::Node> clod = clods[0]->shared_from_this();
  EXPECT_EQ(clods[0]->getRotation(), 0);
  // Only the x distance sets the flight time, so a target standing higher is not reached later.
  float gap = std::fabs(a->getSlotPositionInWorld("midPoint").x -
                        pangolin->getSlotPositionInWorld("firePoint").x);
  int expected = static_cast<int>(std::lround(getDynamicTime(gap, 1000) * 60));
  // Starts at one because 0.52 s is already about one frame after the throw at 0.5 s.
  int frames = 1;
  // The bound ends the wait when no hit comes; the frame count then misses the expected one and
  // the test fails instead of hanging.
  while (landedOn(a.get()).empty() && frames < 120) {
    stepFrames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, expected, 2);
  EXPECT_TRUE(clod.expired() || !clod.lock()->getParent());
  EXPECT_EQ(landedOn(a.get()).size(), 1u);
  EXPECT_TRUE(landedOn(b.get()).empty());
  bool burst = false;
  // The burst hangs on the target's slot rather than on the scene, so it is looked for among that
  // slot's children.
  for (const auto& child : a->getNodeForSlot("midPoint")->getChildren()) {
    auto* s = dynamic_cast<BattleSkeleton*>(child.get());
    burst = burst || (s && s->getNowAniName() == "atk1");
  }
  EXPECT_TRUE(burst);
}

TEST_F(PangolinTest, TheRecordedDrawsAndHitsDoNotDependOnTheFrameRate) {
  auto at60 = recordAtFrameRate(22, {"atk0", "atk2", "atk1"}, 1.0 / 60, 3);
  // One step here spans three of the other run's, so several events can fall due within a single
  // step and must still come out in the same order.
  auto at20 = recordAtFrameRate(22, {"atk0", "atk2", "atk1"}, 1.0 / 20, 3);
  // Two empty records would be equal too; this makes sure there is something to compare.
  EXPECT_GT(at60.size(), 8u);
  EXPECT_EQ(at60, at20);
}

TEST_F(PangolinTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  NodeCounts counts = everySkillOnThreeFoes(
      22, 3, 12, [](Animal& hero, const Animal::UnitList& foes, const char* animation) {
        // A hero left out of reach, or a foe left in the air, would not change the node count, so
        // both are checked here.
        EXPECT_TRUE(inReach(hero)) << animation;
        for (Animal* unit : foes) EXPECT_NEAR(pangolinHeight(*unit), 0, 0.5) << animation;
      });
  EXPECT_EQ(counts.after, counts.before);
}

}  // namespace
}  // namespace vxtest
