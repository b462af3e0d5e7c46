// Hero 4: one hurt of all targets when the projectile aimed at the last lands; one hurt per
// landing for skill 1; the charge from beyond the edge and the shell on its arc; the super's
// strikes 0.2 s apart, each hurting at its own event.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Sprite.h"
#include "src/battle/BattleSkeleton.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

// Times hero 4's projectiles and strikes by watching nodes: a test steps just past the event that
// places them, picks them out of the fixture's `played` log and then steps on until they land or
// leave. Hits are matched with those moments through the landed log or the skill's hit counter.
// The nodes are held as shared pointers, so their parent can still be asked for once they are out
// of the scene. Tests that search the log in a loop clear it first, or they could find a node of
// the pass before.
class PeacockTest : public HeroScriptTest {
 protected:
  // Keeps the order of placing, but skips nodes already freed, so an index names a certain target
  // only when it is called soon after the throw.
  std::vector<std::shared_ptr<engine::Node>> sprites() const {
    std::vector<std::shared_ptr<engine::Node>> out;
    for (const auto& p : played) {
      auto n = p.node.lock();
      if (n && dynamic_cast<engine::Sprite*>(n.get())) out.push_back(n);
    }
    return out;
  }
};

TEST_F(PeacockTest, TheNormalAttackHurtsAllOnceWhenTheDartAtTheLastTargetLands) {
  auto peacock = hero(4);
  // The last target is neither the nearest nor the farthest, so a hurt tied to the first or to the
  // final landing would come at the wrong time and fail.
  auto far = foe(1000), near = foe(500), middle = foe(700);
  attack(*peacock, "atk", {far.get(), near.get(), middle.get()});
  stepSeconds(0.52);
  auto darts = sprites();
  ASSERT_EQ(darts.size(), 3u);
  for (const auto& d : darts) EXPECT_GT(d->getScaleX(), 0);
  while (darts[2]->getParent()) {
    // The dart at the near target lands while this loop runs and must hurt nobody yet.
    ASSERT_TRUE(landed.empty());
    stepFrames(1);
  }
  EXPECT_EQ(landed.size(), 3u);  // the dart at the far target still flies
  EXPECT_TRUE(darts[0]->getParent());
  stepSeconds(1.5);
  // The far dart has landed by now and added nothing to the three hits.
  EXPECT_EQ(landed.size(), 3u);
}

TEST_F(PeacockTest, SkillOneHurtsOncePerLandingInLandingOrder) {
  auto peacock = hero(4);
  auto far = foe(1000), near = foe(500);
  attack(*peacock, "atk1", {far.get(), near.get()});
  SkillRow& skill = peacock->getSkill(SkillSlot::skillid1);
  stepSeconds(0.62);  // "onAtk1Done" at 0.6 s
  int frame = 0;
  // Holds the frames at which the skill's counter moved, not the counter's values; two landings
  // within one frame would leave one entry.
  std::vector<int> counts;
  for (; frame < 120; ++frame) {
    int before = peacock->getSkillAtkCount(skill);
    stepFrames(1);
    if (peacock->getSkillAtkCount(skill) != before) counts.push_back(frame);
  }
  ASSERT_EQ(counts.size(), 2u);  // one hurt per landing, without a count: 1, then 2
  EXPECT_EQ(peacock->getSkillAtkCount(skill), 2);
  EXPECT_GT(counts[1] - counts[0], 10);  // the far one lands later
}

TEST_F(PeacockTest, TheSuperStrikesStartApartAndEachHurtsItsTargetWithAShake) {
  auto peacock = hero(4);
  auto a = foe(500), b = foe(600), c = foe(700), d = foe(800);
  attack(*peacock, "atk0", {a.get(), b.get(), c.get(), d.get()});
  stepSeconds(0.62);  // "onAtk0_1" at 0.6 s
  std::vector<std::shared_ptr<BattleSkeleton>> strikes;
  for (const auto& p : played) {
    auto s = std::dynamic_pointer_cast<BattleSkeleton>(p.node.lock());
    // Only skeletons placed directly on the scene count; those hung on a unit's slot are left out.
    if (s && p.zorder != 100 && s->getParent() == &scene()) strikes.push_back(s);
  }
  ASSERT_EQ(strikes.size(), 4u);
  std::vector<int> hitFrames;
  SkillRow& skill = peacock->getSkill(SkillSlot::skillid0);
  // Shakes from before the strikes are skipped by starting the later count here.
  std::size_t shaken = shakes.size();
  for (int frame = 0; frame < 150; ++frame) {
    std::size_t before = landed.size();
    int count = peacock->getSkillAtkCount(skill);
    stepFrames(1);
    // Either sign marks the frame as a hit, and a frame that shows both is still entered once.
    if (landed.size() > before || peacock->getSkillAtkCount(skill) != count) {
      hitFrames.push_back(frame);
    }
  }
  ASSERT_EQ(hitFrames.size(), 4u);
  // Strikes 0.2 s apart are 12 frames apart at 60 frames a second, give or take one for rounding.
  for (std::size_t k = 1; k < 4; ++k) EXPECT_NEAR(hitFrames[k] - hitFrames[k - 1], 12, 1);
  for (Animal* t : {a.get(), b.get(), c.get(), d.get()}) EXPECT_EQ(landedOn(t).size(), 1u);
  std::size_t own = 0;
  for (std::size_t i = shaken; i < shakes.size(); ++i) {
    if (shakes[i].delta == 30 && shakes[i].time == 0.2) ++own;
  }
  EXPECT_EQ(own, 4u);
  stepSeconds(1.5);
  for (const auto& s : strikes) EXPECT_FALSE(s->getParent());
}

TEST_F(PeacockTest, TheChargeComesFromBeyondTheEdgeBehindAndGoesAfterItsRetreat) {
  struct Case {
    BATTLE_DIRECTION facing;
    float startX;
  };
  for (const Case c : {Case{BATTLE_DIRECTION::RIGHT, -200},
                       Case{BATTLE_DIRECTION::LEFT, winWidth + 200}}) {
    played.clear();
    auto peacock = hero(4);
    peacock->setFaceDirection(c.facing);
    auto target = foe(c.facing == BATTLE_DIRECTION::RIGHT ? 700 : 100);
    attack(*peacock, "atk2", {target.get()});
    std::shared_ptr<BattleSkeleton> charge;
    // No time has been stepped yet, so the charge must be there as soon as the attack starts,
    // while it still stands at its starting point.
    for (const auto& p : played) {
      auto s = std::dynamic_pointer_cast<BattleSkeleton>(p.node.lock());
      if (s && s->getNowAniName() == "qianjin") charge = s;
    }
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->getPositionX(), c.startX);
    EXPECT_EQ(charge->getScaleX() < 0, c.facing == BATTLE_DIRECTION::LEFT);
    EXPECT_EQ(charge->getNowAniName(), "qianjin");
    // The checks fall at 0.25 s, 0.75 s, 1.15 s and 1.37 s, so the charge has to go between the
    // last two.
    stepSeconds(0.25);
    EXPECT_EQ(charge->getNowAniName(), "atk");
    EXPECT_EQ(charge->getPosition(), peacock->getSlotPositionInWorld("root"));
    stepSeconds(0.5);
    EXPECT_EQ(charge->getNowAniName(), "houtui");
    stepSeconds(0.4);
    EXPECT_TRUE(charge->getParent());
    stepSeconds(0.22);
    EXPECT_FALSE(charge->getParent());
    drop(peacock);
    drop(target);
  }
}

TEST_F(PeacockTest, TheShellTakesTheHigherArcFrom300PointsAndItsBlastHurtsAll) {
  struct Case {
    float gap;
    bool high;
  };
  // The two gaps sit on either side of the limit: 299 takes the lower arc, 300 itself already the
  // higher.
  for (const Case c : {Case{299, false}, Case{300, true}}) {
    played.clear();
    landed.clear();
    auto peacock = hero(4);
    auto first = foe(500), second = foe(520);
    // The first target's feet `gap` points straight right of the fire point.
    engine::Vec2 fire = peacock->getSlotPositionInWorld("firePoint");
    engine::Vec2 feet = first->getSlotPositionInWorld("root");
    // Moves the unit by what its feet lack. With the fire point at (260, 300), feet at (500, 200)
    // and a gap of 300, the shift is (60, 100) and the feet end at (560, 300), level with the fire
    // point, so that the distance is the gap alone.
    first->setPosition(first->getPosition() + engine::Vec2{fire.x + c.gap - feet.x, fire.y - feet.y});
    attack(*peacock, "atk2", {first.get(), second.get()});
    stepSeconds(0.61);  // "onAtk2Done" at 0.6 s
    std::shared_ptr<engine::Node> shell = sprites().at(0);
    float top = shell->getPositionY();
    while (shell->getParent()) {
      top = std::max(top, shell->getPositionY());
      stepFrames(1);
    }
    // The arc's top: about 60 points over the fire point for the lower arc, 98 for the higher.
    EXPECT_GT(top - fire.y, c.high ? 88 : 50) << c.gap;
    // The two bands, 50 to 70 and 88 to 110, do not overlap, so neither arc can pass for the
    // other.
    EXPECT_LT(top - fire.y, c.high ? 110 : 70) << c.gap;
    EXPECT_EQ(landed.size(), 2u);
    drop(peacock);
    drop(first);
    drop(second);
  }
}

}  // namespace
}  // namespace vxtest
