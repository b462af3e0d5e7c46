// Heroes 6 and 47: the super's lift by cosmetic heights, its hold through the volley and its
// drop at "down" or at any status change of the hero; the world boss never lifted; MP only from
// the lift's hit; skill 1's leap, its reach, its effect and its strikes; the strikes that need a
// living first target; the same record at any frame rate; and a clean scene afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "src/battle/animals/Tiger.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

class TigerTest : public HeroScriptTest {
 protected:
  void SetUp() override {
    HeroScriptTest::SetUp();
    answerCosmeticDraws([this]() -> std::optional<int> {
      if (liftHeights.empty()) return std::nullopt;
      int h = liftHeights.front();
      liftHeights.erase(liftHeights.begin());
      return h;
    });
  }

  static float tigerHeight(Animal& unit) {
    return unit.getSlotPositionInWorld("root").y - static_cast<float>(unit.getDefualtRootY());
  }
  // On its ground line and let go.
  static bool tigerLetGo(Animal& unit) {
    return std::abs(tigerHeight(unit)) < 0.5f && !unit.isBeCatched() && unit.isHurtable();
  }
  static std::vector<BattleSkeleton*> tigerSlotEffects(Animal& unit, const std::string& anim) {
    std::vector<BattleSkeleton*> out;
    for (const auto& c : unit.getNodeForSlot("midPoint")->getChildren()) {
      auto* s = dynamic_cast<BattleSkeleton*>(c.get());
      if (s && s->getNowAniName() == anim) out.push_back(s);
    }
    return out;
  }

  std::vector<int> liftHeights;
};

TEST_F(TigerTest, TheSuperLiftsByCosmeticHeightsHoldsThroughTheVolleyAndDropsAtDown) {
  for (long long id : {6, 47}) {
    played.clear();
    cosmeticAsked.clear();
    hub->logHeroEvents(id);
    hub->mpEvents.clear();
    auto tiger = hero(id);
    auto a = foe(400), b = foe(460);
    auto boss = foe(520, 200, BATTLE_SIDE::RIGHT, 801);
    float bossY = boss->getPositionY();
    liftHeights = {183, 199};
    attack(*tiger, "atk0", {a.get(), b.get(), boss.get()});
    stepSeconds(0.2);
    ASSERT_FALSE(placed("dazhao" + std::to_string(id)).empty()) << id;
    std::size_t beforeUp = hub->queries.size();
    stepSeconds(0.35);  // "up" at 0.5 s
    std::size_t upDraws = hub->queries.size() - beforeUp;
    EXPECT_NEAR(tigerHeight(*a), 183, 0.5) << id;
    EXPECT_NEAR(tigerHeight(*b), 199, 0.5) << id;
    EXPECT_EQ(cosmeticAsked, (std::vector<std::pair<int, int>>{{180, 200}, {180, 200}})) << id;
    for (Animal* u : {a.get(), b.get()}) {
      EXPECT_TRUE(u->isBeCatched()) << id;
      EXPECT_TRUE(u->isHurtable()) << id;
      EXPECT_TRUE(u->isTargetable()) << id;
    }
    EXPECT_EQ(boss->getPositionY(), bossY) << id;
    EXPECT_FALSE(boss->isBeCatched()) << id;
    for (Animal* u : {a.get(), b.get(), boss.get()}) {
      EXPECT_EQ(tigerSlotEffects(*u, "atk0_1").size(), 1u) << id;
    }
    EXPECT_EQ(placed("atk0").size(), 2u) << id;  // at the feet of the lifted two only
    // The lift heights are not among the battle's recorded draws: the lifting hit draws as many
    // as the volley's first hit of the same three targets.
    std::size_t beforeVolley = hub->queries.size();
    stepSeconds(0.3);  // the first "onAtk0Done" at 0.8 s
    EXPECT_EQ(hub->queries.size() - beforeVolley, upDraws) << id;
    // Each volley hit makes every living target react, held or not.
    for (Animal* u : {a.get(), b.get(), boss.get()}) EXPECT_EQ(u->getNowAniName(), "atkd") << id;
    EXPECT_GT(upDraws, 0u) << id;

    std::vector<float> trace;
    while (landedOn(a.get()).size() < 5 && trace.size() < 200) {
      stepFrames(1);
      trace.push_back(tigerHeight(*a));
    }
    // Held up through the volley, down on its line at "down" (1.7 s).
    ASSERT_EQ(landedOn(a.get()).size(), 5u) << id;
    EXPECT_TRUE(std::all_of(trace.begin(), trace.end() - 1, [](float h) {
      return std::abs(h - 183) < 0.5;
    })) << id;
    for (Animal* u : {a.get(), b.get()}) EXPECT_TRUE(tigerLetGo(*u)) << id;
    EXPECT_EQ(landedOn(boss.get()).size(), 5u) << id;
    EXPECT_EQ(boss->getPositionY(), bossY) << id;
    for (Animal* u : {a.get(), b.get(), boss.get()}) {
      EXPECT_TRUE(tigerSlotEffects(*u, "atk0_1").empty()) << id;
    }
    EXPECT_EQ(placed("atk0").size(), 2u) << id;  // the ground effects play on
    stepSeconds(1.5);
    EXPECT_TRUE(placed("atk0").empty()) << id;
    EXPECT_EQ(tiger->getStatus(), BATTLE_STATUS::IDLE) << id;
    // Only the lift's hit gives MP: 90 over the super's hit split.
    const SkillRow& super = tiger->getSkill(SkillSlot::skillid0);
    EXPECT_EQ(hub->mpEvents,
              std::vector<double>{BATTLE_MP::ATTACKER / super.attacktimes.entryCount()})
        << id;
    for (auto* u : {&tiger, &a, &b, &boss}) drop(*u);
    landed.clear();
  }
}

TEST_F(TigerTest, AnyStatusChangeOfTheHeroDropsEveryHeldUnitAtOnceAndEndsTheVolley) {
  struct CutCase {
    const char* name;
    std::function<void(Animal&)> cut;
  };
  const CutCase cases[] = {
      {"hit reaction", [](Animal& t) { t.playAnimation("atkd"); }},
      {"stun loop", [](Animal& t) { t.playAnimation("vertigo", true); }},
      {"death", [](Animal& t) { t.playAnimation("death"); }},
      {"idle", [](Animal& t) { t.changeToIdel(); }},
      {"wave rest", [](Animal& t) { t.waveRest(true); }},
  };
  for (const CutCase& c : cases) {
    const char* cut = c.name;
    played.clear();
    auto tiger = hero(6);
    auto a = foe(400), b = foe(460);
    attack(*tiger, "atk0", {a.get(), b.get()});
    stepSeconds(0.9);  // lifted, hit twice
    ASSERT_TRUE(a->isBeCatched()) << cut;
    ASSERT_EQ(placed("atk0").size(), 2u) << cut;
    c.cut(*tiger);
    for (Animal* u : {a.get(), b.get()}) {
      EXPECT_TRUE(tigerLetGo(*u)) << cut;
      EXPECT_TRUE(tigerSlotEffects(*u, "atk0_1").empty()) << cut;
    }
    EXPECT_TRUE(placed("atk0").empty()) << cut;  // the ground effects go too
    stepSeconds(3);
    EXPECT_EQ(landedOn(a.get()).size(), 2u) << cut;
    for (Animal* u : {a.get(), b.get()}) EXPECT_TRUE(tigerLetGo(*u)) << cut;
    for (auto* u : {&tiger, &a, &b}) drop(*u);
    landed.clear();
  }
}

TEST_F(TigerTest, AHeldUnitThatDiesIsLoweredByItsOwnDeathAndSkippedByTheRelease) {
  auto tiger = hero(6);
  auto a = foe(400), b = foe(460);
  attack(*tiger, "atk0", {a.get(), b.get()});
  stepSeconds(0.9);
  ASSERT_GT(tigerHeight(*a), 170);
  a->playAnimation("death");
  EXPECT_FALSE(a->isBeCatched());
  std::vector<float> trace;
  for (int i = 0; i < 60 * 2; ++i) {
    stepFrames(1);
    trace.push_back(tigerHeight(*a));
  }
  // Down at 300 points per second, not at once.
  EXPECT_GT(trace[10], 100);
  EXPECT_NEAR(trace.back(), 0, 0.5);
  EXPECT_TRUE(tigerLetGo(*b));
  EXPECT_EQ(landedOn(a.get()).size(), 2u);  // the dead take no more hits
}

TEST_F(TigerTest, TheLeapStopsInFrontOfTheTargetAndShowsItsEffectOnlyBeyond200Points) {
  struct LeapCase {
    const char* name;
    float tigerX;
    float scale;
    BATTLE_DIRECTION facing;
    float targetX;
    float landedX;
    bool effect;
    bool mirrored;
  };
  // Reach: 160 + half of each box (90 points wide at scale 1).
  const LeapCase cases[] = {
      {"200 points", 200, 1, BATTLE_DIRECTION::RIGHT, 650, 400, false, false},
      {"201 points", 200, 1, BATTLE_DIRECTION::RIGHT, 651, 401, true, false},
      {"within reach", 200, 1, BATTLE_DIRECTION::RIGHT, 420, 200, false, false},
      {"grown, facing right", 200, 1.2f, BATTLE_DIRECTION::RIGHT, 900, 900 - 259, true, true},
      {"grown, facing left", 900, 1.2f, BATTLE_DIRECTION::LEFT, 200, 200 + 259, true, false},
  };
  for (const LeapCase& c : cases) {
    played.clear();
    auto tiger = hero(6);
    tiger->setScale(c.scale);
    tiger->setPositionX(c.tigerX);
    tiger->setFaceDirection(c.facing);
    auto target = foe(c.targetX);
    attack(*tiger, "atk1", {target.get()});
    stepSeconds(0.32);  // the leap at 0.3 s
    ASSERT_TRUE(tiger->getAnimationName() == "atk_2" || tiger->getAnimationName() == "atk_3")
        << c.name;
    EXPECT_EQ(tiger->getStatus(), BATTLE_STATUS::ATK1) << c.name;
    std::vector<BattleSkeleton*> effects = placed("atk1");
    ASSERT_EQ(effects.size(), c.effect ? 1u : 0u) << c.name;
    if (c.effect) {
      EXPECT_EQ(effects[0]->getScaleX() < 0, c.mirrored) << c.name;
      EXPECT_EQ(effects[0]->getLocalZOrder(), tiger->getLocalZOrder() - 1) << c.name;
    }
    stepSeconds(0.2);
    EXPECT_NEAR(tiger->getPositionX(), c.landedX, 0.5) << c.name;
    EXPECT_EQ(tiger->getAnimationName(), "atk_3") << c.name;
    stepSeconds(0.5);  // the strikes at 0.2 and 0.5 s of "atk_3"
    EXPECT_EQ(landedOn(target.get()).size(), 2u) << c.name;
    stepSeconds(0.5);
    EXPECT_EQ(tiger->getStatus(), BATTLE_STATUS::IDLE) << c.name;
    EXPECT_EQ(tiger->getLastAttackTime(), 0) << c.name;
    EXPECT_TRUE(placed("atk1").empty()) << c.name;
    drop(tiger);
    drop(target);
    landed.clear();
  }
}

TEST_F(TigerTest, ALeapCutByAHitReactionNeverStrikesAndEndsWithTheReaction) {
  auto tiger = hero(6);
  auto target = foe(1000);
  attack(*tiger, "atk1", {target.get()});
  stepSeconds(0.31);
  ASSERT_EQ(tiger->getAnimationName(), "atk_2");
  ASSERT_TRUE(tiger->getActionByTag(animals::Tiger::kLeapTag));
  tiger->playAnimation("atkd");
  stepSeconds(0.3);
  EXPECT_FALSE(tiger->getActionByTag(animals::Tiger::kLeapTag));
  EXPECT_NE(tiger->getAnimationName(), "atk_3");
  stepSeconds(2);
  EXPECT_EQ(tiger->getStatus(), BATTLE_STATUS::IDLE);
  EXPECT_TRUE(landedOn(target.get()).empty());
}

TEST_F(TigerTest, StrikesThatNeedALivingFirstTargetDoNothingWhenItIsDead) {
  struct StrikeCase {
    const char* animation;
    SkillSlot slot;
    const char* effect;
    bool hurtsAnyway;
  };
  const StrikeCase cases[] = {
      {"atk", SkillSlot::skillid, "atk", false},
      {"atk1", SkillSlot::skillid1, "atk1_1", false},
      {"atk2", SkillSlot::skillid2, "atk2", true},  // "onAtk2Done" hurts without the test
  };
  for (const StrikeCase& c : cases) {
    auto tiger = hero(6);
    tiger->getSkill(c.slot).attackrange = 300;  // the splash reaches the living neighbour
    auto dead = foe(500), alive = foe(540);
    dead->playAnimation("death");
    attack(*tiger, c.animation, {dead.get()});
    stepSeconds(2);
    EXPECT_TRUE(tigerSlotEffects(*dead, c.effect).empty()) << c.animation;
    EXPECT_TRUE(tigerSlotEffects(*alive, c.effect).empty()) << c.animation;
    EXPECT_EQ(landedOn(alive.get()).empty(), !c.hurtsAnyway) << c.animation;
    // With the first target alive the same strike shows its effect and hurts.
    landed.clear();
    attack(*tiger, c.animation, {alive.get()});
    bool shown = false;
    for (int i = 0; i < 120; ++i) {
      stepFrames(1);
      shown = shown || !tigerSlotEffects(*alive, c.effect).empty();
    }
    EXPECT_TRUE(shown) << c.animation;
    EXPECT_FALSE(landedOn(alive.get()).empty()) << c.animation;
    for (auto* u : {&tiger, &dead, &alive}) drop(*u);
    landed.clear();
  }
}

TEST_F(TigerTest, TheRecordedDrawsAndHitsDoNotDependOnTheFrameRate) {
  auto at60 = recordAtFrameRate(6, {"atk0", "atk1", "atk"}, 1.0 / 60, 3);
  auto at20 = recordAtFrameRate(6, {"atk0", "atk1", "atk"}, 1.0 / 20, 3);
  EXPECT_GT(at60.size(), 10u);
  EXPECT_EQ(at60, at20);
}

TEST_F(TigerTest, ABattleOfEverySkillLeavesTheNodeCountAtItsBaseline) {
  for (long long id : {6, 47}) {
    NodeCounts counts = everySkillOnThreeFoes(
        id, 3, 12, [&](Animal&, const Animal::UnitList& foes, const char* animation) {
          for (Animal* unit : foes) EXPECT_TRUE(tigerLetGo(*unit)) << id << animation;
        });
    EXPECT_EQ(counts.after, counts.before) << id;
  }
}

}  // namespace
}  // namespace vxtest
