// Heroes 34 and 50: the super's seize, knock, vanish, five hits and slam; the hook of skill 1,
// its misses and its certain hit; the refused super while a unit is held; the portrait heights;
// and held or lifted units back on their ground lines whatever ends the hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/battle/ChainNode.h"
#include "src/battle/animals/HeroScript.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class ApeTest : public HeroScriptTest {
 protected:
  std::vector<std::shared_ptr<ChainNode>> chains() const {
    std::vector<std::shared_ptr<ChainNode>> out;
    for (const auto& p : played) {
      if (auto c = std::dynamic_pointer_cast<ChainNode>(p.node.lock())) out.push_back(c);
    }
    return out;
  }
  static bool onGroundLine(Animal& unit) {
    return std::abs(unit.getSlotPositionInWorld("root").y - unit.getDefualtRootY()) < 0.5;
  }
  static bool released(const Animal& unit) {
    return !unit.isBeCatched() && unit.isHurtable() && unit.isVisible();
  }
};

TEST_F(ApeTest, TheSuperSeizesKnocksHidesHitsFiveTimesReleasesAndSlams) {
  auto ape = hero(34);
  auto target = foe(600);
  attack(*ape, "atk0", {target.get()});
  stepSeconds(0.55);  // seized at 0.5 s
  EXPECT_TRUE(target->isBeCatched());
  EXPECT_FALSE(target->isHurtable());
  ASSERT_EQ(chains().size(), 1u);
  auto still = chains()[0];
  EXPECT_TRUE(still->getParent());
  EXPECT_FALSE(ape->canDoSuper());

  stepSeconds(0.2);  // the knock at 0.7 s
  EXPECT_FLOAT_EQ(target->getPositionX(), 750);
  stepSeconds(0.2);  // the vanish at 0.9 s
  engine::Vec2 root = ape->getSlotPositionInWorld("root");
  EXPECT_EQ(target->getPosition(), (engine::Vec2{root.x + 100, root.y}));
  EXPECT_FALSE(target->isVisible());
  EXPECT_FALSE(still->getParent());
  EXPECT_TRUE(onGroundLine(*target));

  for (int hit = 1; hit <= 5; ++hit) {
    stepSeconds(0.2);  // hits at 1.1, 1.3, ... 1.9 s
    EXPECT_EQ(landedOn(target.get()).size(), static_cast<std::size_t>(hit)) << hit;
    EXPECT_EQ(target->isHurtable(), hit == 5) << hit;  // hurt only during each hit
  }
  EXPECT_TRUE(released(*target));
  // Idle, or stunned again by the super's own stun.
  EXPECT_EQ(target->getNowAniName(),
            target->getStatus() == BATTLE_STATUS::DIZZ ? "vertigo" : "idle");
  EXPECT_EQ(target->getLastAttackTime(), 0);

  // The slam at 2.2 s: lifted 200 points at its first hit, dropped back after the effect.
  int ground = target->getDefualtRootY();
  float highest = 0;
  for (int i = 0; i < 60 * 3; ++i) {
    stepFrames(1);
    highest = std::max(highest, target->getSlotPositionInWorld("root").y - ground);
  }
  EXPECT_NEAR(highest, 200, 1);
  EXPECT_EQ(landedOn(target.get()).size(), 7u);
  EXPECT_TRUE(onGroundLine(*target));
  EXPECT_TRUE(ape->canDoSuper());
}

TEST_F(ApeTest, AHitReactionStunOrDeathOfTheHeroReleasesTheSeizedUnitAtOnce) {
  for (const char* cut : {"atkd", "vertigo", "death"}) {
    auto ape = hero(50);
    auto target = foe(600);
    attack(*ape, "atk0", {target.get()});
    stepSeconds(1.15);  // held, hidden, hit once
    ASSERT_TRUE(target->isBeCatched()) << cut;
    ape->playAnimation(cut);
    EXPECT_TRUE(released(*target)) << cut;
    EXPECT_TRUE(onGroundLine(*target)) << cut;
    stepSeconds(3);
    EXPECT_EQ(landedOn(target.get()).size(), 1u) << cut;
    EXPECT_TRUE(onGroundLine(*target)) << cut;
    drop(ape);
    drop(target);
    landed.clear();
  }
}

TEST_F(ApeTest, TheForwardKnockStops200PointsFromTheWindowsEdge) {
  struct Case {
    float heroX;
    BATTLE_DIRECTION facing;
    float targetX;
    float knockedX;
  };
  for (const Case c :
       {Case{200, BATTLE_DIRECTION::RIGHT, winWidth - 100, winWidth - 200},
        Case{200, BATTLE_DIRECTION::RIGHT, 500, 650}, Case{900, BATTLE_DIRECTION::LEFT, 150, 200},
        Case{900, BATTLE_DIRECTION::LEFT, 500, 350}}) {
    auto ape = hero(34);
    ape->setPositionX(c.heroX);
    ape->setFaceDirection(c.facing);
    auto target = foe(c.targetX);
    attack(*ape, "atk0", {target.get()});
    stepSeconds(0.75);
    EXPECT_FLOAT_EQ(target->getPositionX(), c.knockedX) << c.targetX;
    drop(ape);
    drop(target);
  }
}

TEST_F(ApeTest, AFirstTargetThatCannotBeSeizedEndsTheSuperAtOnce) {
  struct Case {
    const char* name;
    std::function<void(Animal&)> make;
    long long model = 302;
  };
  const Case cases[] = {
      {"world boss", [](Animal&) {}, 801},
      {"already caught", [](Animal& u) { u.setBeCatched(true); }},
      {"untargetable", [](Animal& u) { u.setTargetable(false); }},
  };
  for (const Case& c : cases) {
    auto ape = hero(34);
    auto target = foe(600, 200, BATTLE_SIDE::RIGHT, c.model);
    c.make(*target);
    engine::Vec2 stood = target->getPosition();
    attack(*ape, "atk0", {target.get()});
    stepSeconds(0.55);
    EXPECT_EQ(ape->getStatus(), BATTLE_STATUS::IDLE) << c.name;
    EXPECT_EQ(ape->getLastAttackTime(), 0) << c.name;
    EXPECT_TRUE(chains().empty()) << c.name;
    EXPECT_TRUE(findByName("dodge")) << c.name;
    stepSeconds(3);
    EXPECT_EQ(target->getPosition(), stood) << c.name;
    EXPECT_TRUE(landedOn(target.get()).empty()) << c.name;
    drop(ape);
    drop(target);
    played.clear();
    stepSeconds(2);  // the tip goes
  }
}

TEST_F(ApeTest, TheHookDragsItsTargetInFrontKnocksItOnAndHitsForCertain) {
  auto ape = hero(34);
  auto target = foe(600, 230);  // off the hero's line
  attack(*ape, "atk1", {target.get()});
  EXPECT_FALSE(ape->canDoSuper());
  stepSeconds(0.55);  // thrown at 0.5 s
  ASSERT_EQ(chains().size(), 1u);
  auto hook = chains()[0];
  std::vector<float> mids;
  bool caught = false;
  for (int i = 0; i < 40 && landedOn(target.get()).empty(); ++i) {
    stepFrames(1);
    caught = caught || target->isBeCatched();
    mids.push_back(target->getSlotPositionInWorld("midPoint").y);
  }
  EXPECT_TRUE(caught);
  ASSERT_EQ(landedOn(target.get()).size(), 1u);
  EXPECT_FALSE(hook->getParent());
  EXPECT_EQ(ape->getNowAniName(), "atk1_1");
  EXPECT_TRUE(released(*target));
  stepSeconds(6);  // the knock finishes once the skill's freeze has worn off
  engine::Vec2 root = ape->getSlotPositionInWorld("root");
  EXPECT_FLOAT_EQ(target->getPositionX(), root.x + 30 + 150);
  EXPECT_NEAR(target->getSlotPositionInWorld("root").y, root.y, 0.5);
  EXPECT_TRUE(onGroundLine(*target));  // its line is the hero's now
  EXPECT_TRUE(released(*target));
  // Swung through a point 70 points above the end point on the way.
  EXPECT_TRUE(std::any_of(mids.begin(), mids.end(),
                          [&](float y) { return std::abs(y - (root.y + 70)) < 1; }));
  EXPECT_TRUE(ape->canDoSuper());
}

TEST_F(ApeTest, TheHookMissesATargetThatDriftsOrCannotBeCaught) {
  struct Case {
    const char* name;
    std::function<void(Animal&)> meanwhile;
    long long model = 302;
  };
  const Case cases[] = {
      {"drifted 50 points", [](Animal& u) { u.setPositionY(u.getPositionY() + 50); }},
      {"world boss", [](Animal&) {}, 801},
      {"hiding", [](Animal& u) { u.setHiding(true); }},
  };
  for (const Case& c : cases) {
    auto ape = hero(34);
    auto target = foe(600, 200, BATTLE_SIDE::RIGHT, c.model);
    attack(*ape, "atk1", {target.get()});
    stepSeconds(0.52);
    ASSERT_EQ(chains().size(), 1u) << c.name;
    auto hook = chains()[0];
    c.meanwhile(*target);
    engine::Vec2 stood = target->getPosition();
    stepSeconds(0.3);
    EXPECT_FALSE(hook->getParent()) << c.name;
    EXPECT_EQ(ape->getStatus(), BATTLE_STATUS::IDLE) << c.name;
    EXPECT_TRUE(findByName("dodge")) << c.name;
    stepSeconds(1);
    EXPECT_EQ(target->getPosition(), stood) << c.name;
    EXPECT_FALSE(target->isBeCatched()) << c.name;
    EXPECT_TRUE(landedOn(target.get()).empty()) << c.name;
    drop(ape);
    drop(target);
    played.clear();
    stepSeconds(2);
  }
}

TEST_F(ApeTest, ThePortraitOfHero34Stands20PointsAboveThatOfHero50AndAMonsterShowsNone) {
  struct Case {
    long long id;
    bool monster;
    std::optional<float> y;
  };
  for (const Case c : {Case{34, false, winHeight * 3 / 4 + 20}, Case{50, false, winHeight * 3 / 4},
                       Case{34, true, std::nullopt}}) {
    played.clear();
    auto ape = c.monster ? foe(200, 200, BATTLE_SIDE::LEFT, c.id) : hero(c.id);
    auto target = foe(600);
    attack(*ape, "atk0", {target.get()});
    stepSeconds(0.15);
    std::vector<std::shared_ptr<engine::Node>> portraits;
    for (const auto& p : played) {
      if (p.zorder == HeroScript::kPortraitZOrder) portraits.push_back(p.node.lock());
    }
    ASSERT_EQ(portraits.size(), c.y ? 1u : 0u) << c.id;
    if (c.y) {
      EXPECT_FLOAT_EQ(portraits[0]->getPositionY(), *c.y) << c.id;
      auto* skeleton = dynamic_cast<BattleSkeleton*>(portraits[0].get());
      ASSERT_TRUE(skeleton);
      EXPECT_EQ(skeleton->getNowAniName(), "dazhao" + std::to_string(c.id));
    }
    drop(ape);
    drop(target);
  }
}

TEST_F(ApeTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  for (long long id : {34, 50}) {
    NodeCounts counts = everySkillOnThreeFoes(
        id, 5, 12, [&](Animal&, const Animal::UnitList& foes, const char* animation) {
          for (Animal* unit : foes) {
            EXPECT_TRUE(released(*unit)) << id << animation;
            EXPECT_TRUE(onGroundLine(*unit)) << id << animation;
          }
        });
    EXPECT_EQ(counts.after, counts.before) << id;
  }
}

}  // namespace
}  // namespace vxtest
