// Hero 7: darts that hurt on landing, the skill-1 mark and its later hurt, direct strikes, the
// super portrait, the effect cache, battle-time scaling and a battle that leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonCache.h"
#include "engine/ui/Sprite.h"
#include "src/battle/animals/HeroScript.h"
#include "src/data/HitSplit.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/init/GlobalValues.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class CraneTest : public HeroScriptTest {
 protected:
  // The sprites handed to the scene, in the order they came.
  std::vector<std::shared_ptr<engine::Node>> darts() const {
    std::vector<std::shared_ptr<engine::Node>> out;
    for (const auto& p : played) {
      auto n = p.node.lock();
      if (n && dynamic_cast<engine::Sprite*>(n.get())) out.push_back(n);
    }
    return out;
  }
  // The skeleton effects on a unit's slot.
  static std::vector<BattleSkeleton*> effectsOn(Animal& unit, std::string_view slot) {
    std::vector<BattleSkeleton*> out;
    for (const auto& c : unit.getNodeForSlot(slot)->getChildren()) {
      if (auto* s = dynamic_cast<BattleSkeleton*>(c.get())) out.push_back(s);
    }
    return out;
  }
  // The flight time of a dart thrown now from `from` at `to`, in frames.
  static double flightFrames(Animal& from, Animal& to) {
    double d = getDistance(from.getSlotPositionInWorld("firePoint"),
                           to.getSlotPositionInWorld("midPoint"));
    return getDynamicTime(d, 1000) * 60;
  }
  // Steps frame by frame until `done`, at most `limit` frames; the frames taken.
  template <class F>
  int framesUntil(F done, int limit = 600) {
    int n = 0;
    while (!done() && n < limit) {
      stepFrames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(CraneTest, EachDartHurtsOnlyItsOwnTargetWhenItLandsAsTheFirstHit) {
  auto crane = this->crane();
  // A two-hit split: a dart counted as a second hit would deal nothing.
  SkillRow& normal = crane->getSkill(SkillSlot::skillid);
  normal.attacktimes = HitSplit::parse(Value("1#0"));
  auto near = foe(500), middle = foe(700), far = foe(900);
  attack(*crane, "atk", {far.get(), near.get(), middle.get()});
  stepSeconds(0.5);  // "onAtkDone" at 0.5 s
  ASSERT_EQ(darts().size(), 3u);
  EXPECT_TRUE(landed.empty());
  std::uint64_t thrown = played.front().frame;
  for (const auto& p : played) EXPECT_EQ(p.frame, thrown);  // all leave at once
  std::vector<double> expected = {flightFrames(*crane, *far), flightFrames(*crane, *near),
                                  flightFrames(*crane, *middle)};

  stepSeconds(1);
  int i = 0;
  for (Animal* target : {far.get(), near.get(), middle.get()}) {
    auto hits = landedOn(target);
    ASSERT_EQ(hits.size(), 1u) << i;
    EXPECT_GT(hits[0].hurt, 1);
    EXPECT_NEAR(static_cast<double>(hits[0].frame - thrown), expected[i], 1.5) << i;
    ++i;
  }
  EXPECT_EQ(crane->getSkillAtkCount(normal), 1);
  EXPECT_TRUE(liveEffects().empty());  // every dart was removed on landing
}

TEST_F(CraneTest, ADartIsNeverMirroredAndPointsAlongItsFlight) {
  auto crane = this->crane();
  crane->setPosition(700, 200);
  crane->setFaceDirection(BATTLE_DIRECTION::LEFT);
  auto target = foe(200);
  // Level with the thrower's fire point.
  engine::Vec2 fire = crane->getSlotPositionInWorld("firePoint");
  target->setPositionY(target->getPositionY() + fire.y -
                       target->getSlotPositionInWorld("midPoint").y);
  auto above = foe(200, 500);

  attack(*crane, "atk", {target.get(), above.get()});
  stepSeconds(0.5);
  auto thrown = darts();
  ASSERT_EQ(thrown.size(), 2u);
  for (const auto& dart : thrown) {
    EXPECT_FLOAT_EQ(dart->getScaleX(), std::fabs(crane->getScaleX()));
    EXPECT_FLOAT_EQ(dart->getScaleY(), crane->getScaleY());
  }
  EXPECT_FLOAT_EQ(thrown[0]->getRotation(), 180);
  engine::Vec2 end = above->getSlotPositionInWorld("midPoint");
  double slope = std::atan((end.y - fire.y) / (end.x - fire.x)) * 180 / std::numbers::pi;
  EXPECT_NEAR(thrown[1]->getRotation(), 180 - slope, 1e-3);
  EXPECT_GT(thrown[1]->getRotation(), 180);  // up and to the left
}

TEST_F(CraneTest, ADartLandsWhereItsTargetStoodWhateverBecomesOfTargetOrThrower) {
  auto crane = this->crane();
  auto walker = foe(600), dying = foe(650), other = foe(700);
  engine::Vec2 aim = walker->getSlotPositionInWorld("midPoint");
  attack(*crane, "atk", {walker.get(), dying.get(), other.get()});
  stepSeconds(0.5);
  auto thrown = darts();
  ASSERT_EQ(thrown.size(), 3u);

  walker->setPositionX(900);      // the dart does not follow
  dying->playAnimation("death");  // lands, hurts nothing
  crane->playAnimation("death");  // the thrower's death stops none of its darts
  framesUntil([&] { return !thrown[0]->getParent(); });
  EXPECT_NEAR(thrown[0]->getPosition().x, aim.x, 0.01);  // where it was removed
  EXPECT_NEAR(thrown[0]->getPosition().y, aim.y, 0.01);
  stepSeconds(1);
  EXPECT_EQ(landedOn(walker.get()).size(), 1u);
  EXPECT_TRUE(landedOn(dying.get()).empty());
  EXPECT_EQ(landedOn(other.get()).size(), 1u);
}

TEST_F(CraneTest, ADartWhoseThrowerOrTargetIsGoneIsSkipped) {
  auto crane = this->crane();
  auto target = foe(900), kept = foe(950);
  attack(*crane, "atk", {target.get(), kept.get()});
  stepSeconds(0.5);
  ASSERT_EQ(darts().size(), 2u);
  // The target leaves the battle altogether while its dart flies.
  drop(target);
  stepSeconds(1);
  EXPECT_EQ(landed.size(), 1u);
  EXPECT_TRUE(liveEffects().empty());

  // Now the thrower goes: its darts land on nobody's behalf.
  attack(*crane, "atk", {kept.get()});
  stepSeconds(0.5);
  ASSERT_EQ(liveEffects().size(), 1u);
  drop(crane);
  stepSeconds(1);
  EXPECT_EQ(landed.size(), 1u);
  EXPECT_TRUE(liveEffects().empty());
}

TEST_F(CraneTest, TheSkillOneMarkIsAlwaysMirroredAndTheHurtComesAtTheLaterEvent) {
  auto crane = this->crane();
  auto facingLeft = foe(500), facingRight = foe(600), hidden = foe(700);
  facingRight->setFaceDirection(BATTLE_DIRECTION::RIGHT);
  attack(*crane, "atk1", {facingLeft.get(), facingRight.get(), hidden.get()});
  stepSeconds(0.42);  // "onAtk1Done" at 0.4 s
  for (Animal* target : {facingLeft.get(), facingRight.get(), hidden.get()}) {
    auto marks = effectsOn(*target, "root");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->getNowAniName(), "atk1");
    // Drawn mirrored on screen: the effect's x scale times the target's.
    EXPECT_FLOAT_EQ(marks[0]->getScaleX() * target->getScaleX(), -1);
    EXPECT_EQ(target->getNodeForSlot("root")->getLocalZOrder(), 10);
  }
  EXPECT_TRUE(landed.empty());  // marking hurts nobody

  hidden->setHurtable(false);  // taken afresh at the next event: marked, not hurt
  stepSeconds(0.33);
  EXPECT_TRUE(effectsOn(*facingLeft, "root").empty());  // gone after 0.3333 s
  stepSeconds(0.07);                                    // "onAtk1_1Done" at 0.8 s
  EXPECT_EQ(landedOn(facingLeft.get()).size(), 1u);
  EXPECT_EQ(landedOn(facingRight.get()).size(), 1u);
  EXPECT_TRUE(landedOn(hidden.get()).empty());
}

TEST_F(CraneTest, OneDeadRememberedTargetStillHeadsTheListAndItsSplashIsHurt) {
  auto crane = this->crane();
  auto dead = foe(600), beside = foe(640), away = foe(900);
  dead->playAnimation("death");

  attack(*crane, "atk1", {dead.get()});
  stepSeconds(0.42);
  EXPECT_EQ(effectsOn(*dead, "root").size(), 1u);  // the mark still plays on it

  attack(*crane, "atk2", {dead.get()});  // splash of 80 points
  stepSeconds(0.62);                     // "onAtk2Done" at 0.6 s
  EXPECT_TRUE(landedOn(dead.get()).empty());
  EXPECT_EQ(landedOn(beside.get()).size(), 1u);
  EXPECT_TRUE(landedOn(away.get()).empty());
}

TEST_F(CraneTest, ThePortraitOfAPlayerSideCraneFacingLeftIsMirroredWithItsSkillName) {
  struct Case {
    BATTLE_DIRECTION facing;
    float scaleX;
  };
  for (const Case c : {Case{BATTLE_DIRECTION::LEFT, -1}, Case{BATTLE_DIRECTION::RIGHT, 1}}) {
    played.clear();
    auto crane = this->crane();
    crane->setFaceDirection(c.facing);
    auto target = foe(600);
    attack(*crane, "atk0", {target.get()});
    stepSeconds(0.15);  // "dazhao" at 0.1 s
    std::vector<Played> portraits;
    for (const auto& p : played) {
      if (p.zorder == HeroScript::kPortraitZOrder) portraits.push_back(p);
    }
    ASSERT_EQ(portraits.size(), 1u);
    auto portrait = std::dynamic_pointer_cast<BattleSkeleton>(portraits[0].node.lock());
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->getNowAniName(), "dazhao7");
    EXPECT_FLOAT_EQ(portrait->getScaleX(), c.scaleX);
    EXPECT_EQ(portrait->getPosition(), (engine::Vec2{winWidth / 2, winHeight * 3 / 4}));
    auto& names = portrait->getNodeForSlot("mid")->getChildren();
    ASSERT_EQ(names.size(), 1u);
    auto* name = dynamic_cast<BattleSkeleton*>(names[0].get());
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getNowAniName(), "dazhao7");
    EXPECT_FLOAT_EQ(name->getScaleX(), c.scaleX);
    EXPECT_EQ(dynamic_cast<Animal*>(portrait->getParent()), nullptr);  // in the unit layer

    stepSeconds(1.4);
    EXPECT_TRUE(portrait->getParent());
    stepSeconds(0.1);  // 1.5 s after the event
    EXPECT_FALSE(portrait->getParent());
    drop(crane);
  }
}

TEST_F(CraneTest, NoPortraitForAMonsterCraneNorForASuperWithoutHurtableTargets) {
  auto target = foe(600);
  auto monsterCrane = foe(200, 200, BATTLE_SIDE::LEFT, 7);
  attack(*monsterCrane, "atk0", {target.get()});
  stepSeconds(0.2);
  EXPECT_TRUE(std::none_of(played.begin(), played.end(), [](const Played& p) {
    return p.zorder == HeroScript::kPortraitZOrder;
  }));

  auto crane = this->crane();
  auto a = foe(600), b = foe(650);
  a->playAnimation("death");
  b->setHurtable(false);
  int before = static_cast<int>(played.size());
  attack(*crane, "atk0", {a.get(), b.get()});
  stepSeconds(2);
  for (std::size_t i = static_cast<std::size_t>(before); i < played.size(); ++i) {
    EXPECT_NE(played[i].zorder, HeroScript::kPortraitZOrder);
  }
  EXPECT_TRUE(landed.empty());
  EXPECT_EQ(crane->getSkillAtkCount(crane->getSkill(SkillSlot::skillid0)), 0);  // no hurt made
}

TEST_F(CraneTest, TheEffectCacheLoadsOnlyWhenSkillOneIsLearned) {
  struct Case {
    const char* levels;
    bool loaded;
  };
  for (const Case c : {Case{"1#1#1#0#1#1", false}, Case{"1#1#1#2#0#0", true}}) {
    auto crane = this->crane(c.levels);
    engine::SkeletonCache::reset();
    std::size_t nodes = countNodes(scene());
    crane->_initCache();
    EXPECT_EQ(countNodes(scene()), nodes);  // nothing kept
    auto& cache = engine::SkeletonCache::getInstance();
    EXPECT_EQ(cache.contains("res/effect/007/atk1/atk1.json", crane->getScaleY()), c.loaded)
        << c.levels;
    EXPECT_EQ(cache.contains("res/effect/dazhao/dazhao.json", 1), c.loaded);
    EXPECT_EQ(cache.contains("res/effect/dazhao/dazhao-skillname.json", 1), c.loaded);
  }
  // Not loaded ahead, the portrait still shows when its time comes.
  auto crane = this->crane("1#1#1#0#1#1");
  auto target = foe(600);
  engine::SkeletonCache::reset();
  crane->_initCache();
  attack(*crane, "atk0", {target.get()});
  stepSeconds(0.15);
  EXPECT_TRUE(std::any_of(played.begin(), played.end(),
                          [](const Played& p) { return p.zorder == HeroScript::kPortraitZOrder; }));
}

// Frames from the start of each step to its end: a dart's landing, the mark's removal, the
// portrait's removal.
struct Timings {
  int dart = 0, mark = 0, portrait = 0;
};

TEST_F(CraneTest, DoubleBattleSpeedHalvesEveryScriptTiming) {
  auto measure = [&](double speed) {
    director().setTimeScale(speed);
    Timings t;
    auto crane = this->crane();
    auto target = foe(900);
    landed.clear();
    played.clear();
    attack(*crane, "atk", {target.get()});
    t.dart = framesUntil([&] { return !landed.empty(); });

    crane->playAnimation("idle");
    attack(*crane, "atk1", {target.get()});
    framesUntil([&] { return !effectsOn(*target, "root").empty(); });
    t.mark = framesUntil([&] { return effectsOn(*target, "root").empty(); });

    crane->playAnimation("idle");
    played.clear();
    attack(*crane, "atk0", {target.get()});
    framesUntil([&] { return !liveEffects().empty() && played.back().zorder == 100; });
    auto portrait = played.back().node;
    t.portrait = framesUntil([&] { return portrait.expired() || !portrait.lock()->getParent(); });
    drop(crane);
    drop(target);
    return t;
  };
  Timings normal = measure(1);
  Timings doubled = measure(2);
  director().setTimeScale(1);
  EXPECT_GT(normal.dart, 60);
  EXPECT_NEAR(doubled.dart, normal.dart / 2.0, 1);
  EXPECT_NEAR(normal.mark, 20, 1);
  EXPECT_NEAR(doubled.mark, normal.mark / 2.0, 1);
  EXPECT_NEAR(normal.portrait, 90, 1);
  EXPECT_NEAR(doubled.portrait, normal.portrait / 2.0, 1);
}

TEST_F(CraneTest, TheRecordedDrawsAndHitsDoNotDependOnTheFrameRate) {
  auto run = [&](double frame) {
    auto crane = this->crane();
    auto a = foe(500), b = foe(700), c = foe(900);
    hub->queries.clear();
    landed.clear();
    attack(*crane, "atk", {c.get(), a.get(), b.get()});
    for (double t = 0; t < 2; t += frame) director().step(frame);
    std::vector<std::string> out;
    for (const auto& q : hub->queries) out.push_back("draw " + std::to_string(q.heroid));
    for (const auto& l : landed) {
      const char* who = l.target == a.get() ? "a" : l.target == b.get() ? "b" : "c";
      out.push_back(std::string("hit ") + who + " " + std::to_string(l.hurt));
    }
    for (auto* u : {&crane, &a, &b, &c}) drop(*u);
    return out;
  };
  auto at60 = run(1.0 / 60);
  auto at20 = run(1.0 / 20);
  EXPECT_EQ(at60.size(), 6u);
  EXPECT_EQ(at60, at20);
}

TEST_F(CraneTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  auto crane = this->crane();
  auto a = foe(500), b = foe(560), c = foe(620);
  // Slot nodes are made on first use and kept; make them before counting.
  for (Animal* unit : {crane.get(), a.get(), b.get(), c.get()}) {
    for (auto slot : {"root", "midPoint", "firePoint", "hpBarPoint"}) unit->getNodeForSlot(slot);
  }
  stepSeconds(0.5);
  std::size_t baseline = countNodes(scene());
  for (const char* animation : {"atk", "atk1", "atk2", "atk0", "atk"}) {
    attack(*crane, animation, {a.get(), b.get(), c.get()});
    stepSeconds(2.5);
    EXPECT_EQ(crane->getStatus(), BATTLE_STATUS::IDLE) << animation;
  }
  EXPECT_FALSE(landed.empty());
  stepSeconds(
      12);  // floating numbers, hit effects and the skills' buffs (10 s at most) run out too
  EXPECT_TRUE(liveEffects().empty());
  EXPECT_EQ(countNodes(scene()), baseline);
}

}  // namespace
}  // namespace vxtest
