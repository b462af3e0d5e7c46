// Hero 29: targets asked anew at every frame event, blades and the missile that hurt every
// target of their event on arrival, and skill 2's window out of reach.
#include <gtest/gtest.h>

#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "tests/game/battle/animals/StarterHeroFixture.h"

namespace vxtest {
namespace {

class MantisTest : public StarterHeroTest {
 protected:
  static bool inReach(const Animal& unit) { return unit.isTargetable() && unit.isHurtable(); }
};

TEST_F(MantisTest, EveryFrameEventAsksForTheTargetsAnewTheSupersFirstToo) {
  struct Case {
    const char* animation;
    int events;
  };
  for (const Case& c : {Case{"atk0", 5}, Case{"atk", 2}, Case{"atk1", 1}, Case{"atk2", 8}}) {
    auto hero = heroAt(29);
    auto target = foeAt(500);
    landed.clear();  // a new unit may take a dropped one's address
    hub->attackable = Animal::UnitList{target.get()};
    hub->targetQueries = 0;
    attack(*hero, c.animation, {});  // nothing remembered: only the asks count
    stepSeconds(2.1);
    EXPECT_EQ(hub->targetQueries, c.events) << c.animation;
    EXPECT_FALSE(landedOn(target.get()).empty()) << c.animation;
    drop(hero);
    drop(target);
  }
}

TEST_F(MantisTest, EachBladeFliesToTheFirstTargetOfItsEventAndHurtsAllOfThemOnArrival) {
  auto hero = heroAt(29);
  auto a = foeAt(500), b = foeAt(560), c = foeAt(620), later = foeAt(800);
  hub->attackable = Animal::UnitList{a.get(), b.get(), c.get()};
  engine::Vec2 from = hero->getSlotPositionInWorld("firePoint");
  attack(*hero, "atk", {later.get()});           // what the scene remembered is never used
  framesUntil([&] { return !played.empty(); });  // "onAtkDone" at 0.3 s
  std::uint64_t thrown = director().getTotalFrames();
  EXPECT_EQ(played[0].zorder, 10);
  auto blade = played[0].node.lock();
  engine::Vec2 to = a->getSlotPositionInWorld("midPoint");
  double slope = std::atan((to.y - from.y) / (to.x - from.x)) * 180 / 3.14159265358979;
  EXPECT_NEAR(blade->getRotation(), -slope, 1e-3);
  hub->attackable =
      Animal::UnitList{later.get()};  // the first target changes before the second blade
  stepSeconds(1);
  for (Animal* t : {a.get(), b.get(), c.get()}) {
    auto hits = landedOn(t);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(static_cast<double>(hits[0].frame - thrown),
                getDynamicTime(getDistance(from, to), 1000) * 60, 1.5);
  }
  EXPECT_EQ(landedOn(later.get()).size(), 1u);
  EXPECT_TRUE(liveEffects().empty());
}

TEST_F(MantisTest, SkillTwoHitsFiveTimesOutOfReachAndComesBackWhatever) {
  struct Case {
    const char* name;
    bool foeAtTheEnd;  // whether the skill still finds a foe at its "chuxian"
    const char* cut;
  };
  for (const Case& c :
       {Case{"a whole cast", true, nullptr}, Case{"nobody left at the end", false, nullptr},
        Case{"a hit reaction", true, "atkd"}, Case{"a stun", true, "vertigo"},
        Case{"death", true, "death"}}) {
    auto hero = heroAt(29);
    auto target = foeAt(500);
    landed.clear();  // a new unit may take a dropped one's address
    hub->attackable = Animal::UnitList{target.get()};
    attack(*hero, "atk2", {target.get()});
    stepSeconds(0.35);  // past "xiaoshi" at 0.3 s
    ASSERT_FALSE(inReach(*hero)) << c.name;
    if (c.cut) {
      hero->playAnimation(c.cut, true);
      stepFrames(1);
      EXPECT_TRUE(inReach(*hero)) << c.name;
    }
    stepSeconds(1.1);  // the five hits by 1.3 s
    if (!c.cut) {
      EXPECT_EQ(landedOn(target.get()).size(), 5u) << c.name;
      EXPECT_FALSE(inReach(*hero)) << c.name;
    }
    if (!c.foeAtTheEnd) hub->attackable.reset();
    stepSeconds(0.4);  // "chuxian" at 1.6 s
    EXPECT_TRUE(inReach(*hero)) << c.name;
    drop(hero);
    drop(target);
  }
}

TEST_F(MantisTest, TheMissileHurtsEveryTargetAndLeavesItsBurstOnTheFirst) {
  auto hero = heroAt(29);
  auto a = foeAt(500), b = foeAt(560);
  hub->attackable = Animal::UnitList{a.get(), b.get()};
  attack(*hero, "atk1", {});
  stepSeconds(1.1);
  EXPECT_EQ(landedOn(a.get()).size(), 1u);
  EXPECT_EQ(landedOn(b.get()).size(), 1u);
  EXPECT_EQ(a->getNodeForSlot("midPoint")->getLocalZOrder(), 10);
  EXPECT_TRUE(liveEffects().empty());
}

}  // namespace
}  // namespace vxtest
