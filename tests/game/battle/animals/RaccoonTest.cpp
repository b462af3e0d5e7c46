// Hero 5: the super's five-event cycle of effect and shakes, its effect gone at a stun, death or
// hit reaction and only there, flying effects that hurt their own target as the first hit,
// skill 2 hurting its whole remembered list, and a battle that leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/battle/animals/HeroScript.h"
#include "src/data/HitSplit.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class RaccoonTest : public HeroScriptTest {
 protected:
  // The super effects handed to the scene that are still in it.
  std::vector<BattleSkeleton*> superEffects() const {
    std::vector<BattleSkeleton*> out;
    for (engine::Node* n : liveEffects()) {
      auto* s = dynamic_cast<BattleSkeleton*>(n);
      if (s && s->getNowAniName() == "atk0") out.push_back(s);
    }
    return out;
  }
  // The shakes the script asks for (a damaging hit's own shake carries no values).
  std::vector<BattleEvent::ShakeScreen> scriptShakes() const {
    std::vector<BattleEvent::ShakeScreen> out;
    for (const auto& s : shakes) {
      if (s.delta) out.push_back(s);
    }
    return out;
  }
  static std::size_t effectsOn(Animal& unit, std::string_view slot) {
    std::size_t n = 0;
    for (const auto& c : unit.getNodeForSlot(slot)->getChildren()) {
      n += dynamic_cast<BattleSkeleton*>(c.get()) != nullptr;
    }
    return n;
  }
};

TEST_F(RaccoonTest, TheSuperRunsItsCycleOfEffectAndShakesAndOnlyItsDoneEventsHurt) {
  auto raccoon = hero(5);
  auto target = foe(700);
  attack(*raccoon, "atk0", {target.get()});
  stepSeconds(0.82);  // the first counted event at 0.8 s
  ASSERT_EQ(superEffects().size(), 1u);
  EXPECT_EQ(superEffects()[0]->getPosition(), raccoon->getSlotPositionInWorld("root"));
  ASSERT_EQ(scriptShakes().size(), 1u);
  EXPECT_EQ(scriptShakes()[0].delta, 30);
  EXPECT_EQ(scriptShakes()[0].time, 0.2);
  stepSeconds(1);  // the other four
  auto s = scriptShakes();
  ASSERT_EQ(s.size(), 5u);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(s[i].delta, 10) << i;
    EXPECT_FALSE(s[i].time) << i;
  }
  EXPECT_EQ(s[4].delta, 30);
  EXPECT_EQ(s[4].time, 0.6);
  // Three "onAtk0Done" among the five.
  EXPECT_EQ(landedOn(target.get()).size(), 3u);
  EXPECT_EQ(superEffects().size(), 1u);  // one effect for the whole super
  stepSeconds(1.3);
  EXPECT_EQ(superEffects().size(), 1u);
  stepSeconds(0.1);  // 2.3666 s after it came
  EXPECT_TRUE(superEffects().empty());

  // The next super starts the count again.
  shakes.clear();
  raccoon->playAnimation("idle");
  attack(*raccoon, "atk0", {target.get()});
  stepSeconds(0.82);
  EXPECT_EQ(superEffects().size(), 1u);
  ASSERT_FALSE(scriptShakes().empty());
  EXPECT_EQ(scriptShakes()[0].time, 0.2);
}

TEST_F(RaccoonTest, AStunDeathOrHitReactionRemovesTheSuperEffectAtOnce) {
  for (const char* interruption : {"vertigo", "death", "atkd"}) {
    auto raccoon = hero(5);
    auto target = foe(700);
    attack(*raccoon, "atk0", {target.get()});
    stepSeconds(0.82);
    ASSERT_EQ(superEffects().size(), 1u) << interruption;
    if (std::string(interruption) == "vertigo") {
      raccoon->setStatus(BATTLE_STATUS::DIZZ);
    } else {
      raccoon->playAnimation(interruption);
    }
    EXPECT_TRUE(superEffects().empty()) << interruption;
    raccoon->setStatus(BATTLE_STATUS::DIZZ);  // again, with nothing recorded
    EXPECT_EQ(raccoon->getStatus(), BATTLE_STATUS::DIZZ);
    for (auto* u : {&raccoon, &target}) drop(*u);
  }
}

TEST_F(RaccoonTest, OtherUnitsKeepTheirOwnStatusChanges) {
  auto raccoon = hero(5);
  auto other = hero(40);
  auto target = foe(700);
  attack(*raccoon, "atk0", {target.get()});
  stepSeconds(0.82);
  other->playAnimation("death");
  other->setStatus(BATTLE_STATUS::DIZZ);
  EXPECT_EQ(superEffects().size(), 1u);
}

TEST_F(RaccoonTest, EachFlyingEffectHurtsItsOwnTargetAsTheFirstHitDeadOrAlive) {
  auto raccoon = hero(5);
  raccoon->getSkill(SkillSlot::skillid).attacktimes = HitSplit::parse(Value("1#0"));
  auto alive = foe(700), dead = foe(800);
  dead->playAnimation("death");
  attack(*raccoon, "atk", {alive.get(), dead.get()});
  stepSeconds(0.52);
  std::vector<std::shared_ptr<engine::Node>> flying;
  for (const auto& p : played) {
    if (auto n = p.node.lock()) flying.push_back(n);
  }
  ASSERT_EQ(flying.size(), 2u);
  for (const auto& f : flying) EXPECT_FLOAT_EQ(f->getRotation(), 0);  // never turned
  while (flying[1]->getParent()) stepFrames(1);
  EXPECT_EQ(effectsOn(*dead, "midPoint"), 1u);  // its hit effect still plays
  stepSeconds(0.02);
  auto hits = landedOn(alive.get());
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_GT(hits[0].hurt, 1);  // the first share, not the empty second
  EXPECT_TRUE(landedOn(dead.get()).empty());
}

TEST_F(RaccoonTest, AFlyingEffectIsMirroredWhenRaccoonFacesLeft) {
  auto raccoon = hero(5);
  raccoon->setPosition(900, 200);
  raccoon->setFaceDirection(BATTLE_DIRECTION::LEFT);
  auto target = foe(300, 200, BATTLE_SIDE::RIGHT);
  attack(*raccoon, "atk", {target.get()});
  stepSeconds(0.52);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_LT(played[0].node.lock()->getScaleX(), 0);
}

TEST_F(RaccoonTest, SkillOneMarksWithoutHurtingAndHurtsAtItsLaterEvent) {
  auto raccoon = hero(5);
  auto a = foe(700), b = foe(800);
  attack(*raccoon, "atk1", {a.get(), b.get()});
  stepSeconds(0.52);
  EXPECT_EQ(effectsOn(*a, "root"), 1u);
  EXPECT_EQ(effectsOn(*b, "root"), 1u);
  EXPECT_TRUE(landed.empty());
  stepSeconds(0.3);
  EXPECT_EQ(landedOn(a.get()).size(), 1u);
  EXPECT_EQ(landedOn(b.get()).size(), 1u);
}

TEST_F(RaccoonTest, SkillTwoHurtsItsWholeRememberedListAndShakesOnce) {
  auto raccoon = hero(5);
  auto a = foe(700), hidden = foe(800);
  hidden->setHurtable(false);
  attack(*raccoon, "atk2", {a.get(), hidden.get()});
  stepSeconds(0.62);
  std::vector<engine::Node*> bursts;  // besides the skill circle under the caster
  for (const auto& p : played) {
    if (p.zorder == 10) bursts.push_back(p.node.lock().get());
  }
  ASSERT_EQ(bursts.size(), 3u);  // the middle of the screen, then one per target
  EXPECT_EQ(bursts[0]->getPosition(), (engine::Vec2{winWidth / 2, winHeight / 2}));
  EXPECT_EQ(bursts[2]->getPosition(), (engine::Vec2{800, 200}));  // its feet at that moment
  ASSERT_EQ(scriptShakes().size(), 1u);
  EXPECT_EQ(scriptShakes()[0].delta, 18);
  EXPECT_EQ(scriptShakes()[0].time, 0.2);
  EXPECT_EQ(landedOn(a.get()).size(), 1u);
  EXPECT_EQ(raccoon->getSkillAtkCount(raccoon->getSkill(SkillSlot::skillid2)), 1);
}

TEST_F(RaccoonTest, WithoutRememberedTargetsTheSuperStillCountsAndShakes) {
  auto raccoon = hero(5);
  raccoon->playAnimation("atk0");
  stepSeconds(1.5);
  EXPECT_EQ(scriptShakes().size(), 5u);
  EXPECT_EQ(superEffects().size(), 1u);
  EXPECT_TRUE(landed.empty());
}

TEST_F(RaccoonTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  auto unit = hero(5);
  expectAttacksLeaveNothing(*unit, {"atk", "atk1", "atk2", "atk0", "atk"});
}

}  // namespace
}  // namespace vxtest
