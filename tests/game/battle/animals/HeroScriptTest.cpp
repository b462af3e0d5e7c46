// The hero-script contract: the script table, the three construction steps, the order of work
// at each skeleton callback with the swallowing check functions, and the common steps (angle
// rule, slot and placed effects, shake, knock-back guard).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonCache.h"
#include "src/battle/AnimalScripts.h"
#include "src/battle/BattleConst.h"
#include "src/battle/animals/HeroScript.h"
#include "src/helper/Helper.h"
#include "src/helper/NodeHelper.h"
#include "src/macro/Macro.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {
namespace {

// A script that logs what its hooks see, and lets a test call the common steps.
class Probe : public HeroScript {
 public:
  using HeroScript::HeroScript;
  static inline std::vector<std::string>* log = nullptr;

  void ctor(const UnitParams& params) override {
    // The unit is whole when the script's own construction runs.
    bool complete = getSkill(SkillSlot::skillid).skillid == 38 && getNodeForSlot("root") &&
                    getStatus() == BATTLE_STATUS::IDLE && params.id == 7;
    log->push_back(complete ? "ctor on a whole unit" : "ctor on a partial unit");
  }
  void doAnimationStart(const engine::SkeletonEvent& e) override {
    SkillRow& skill = getSkillByAction(e.animation);
    log->push_back("start " + e.animation + " count " + std::to_string(getSkillAtkCount(skill)));
  }
  void doAnimationEvent(const engine::SkeletonEvent& e) override {
    log->push_back("event " + e.name + " dim " + std::to_string(getDimCount()));
  }

  using HeroScript::canBeForced;
  using HeroScript::flyProjectile;
  using HeroScript::placedEffect;
  using HeroScript::preloadEffects;
  using HeroScript::shakeScreen;
  using HeroScript::slotEffect;
};

class HeroScriptContractTest : public HeroScriptTest {
 protected:
  void SetUp() override {
    HeroScriptTest::SetUp();
    Probe::log = &log;
  }
  void TearDown() override {
    Probe::log = nullptr;
    HeroScriptTest::TearDown();
  }
  std::shared_ptr<Probe> probe() {
    UnitParams params{
        .id = 7, .helps = Value{{"heroid", 7}, {"skilllevel", "1#1#1#1#1#1"}}, .resourceId = 7};
    auto unit = std::static_pointer_cast<Probe>(HeroScript::create<Probe>(params));
    scene().addChild(unit);
    unit->setSide(BATTLE_SIDE::LEFT);
    unit->setPosition(200, 200);
    return unit;
  }
  std::vector<std::string> log;
};

TEST_F(HeroScriptTest, EveryScriptedHeroIdHasItsModuleAndBuildsAUnit) {
  struct Case {
    long long id;
    const char* script;
  };
  const Case cases[] = {
      {1, "Panda"},     {3, "Monkey"},   {4, "Peacock"},    {5, "Raccoon"},
      {6, "Tiger"},     {7, "Crane"},    {8, "Rhino"},      {9, "SnowLeopard"},
      {12, "Fox"},      {13, "Yak"},     {15, "Tortoise"},  {17, "MechanicalPig"},
      {20, "Walrus"},   {21, "Penguin"}, {22, "Pangolin"},  {24, "Shark"},
      {25, "Koala"},    {26, "Giraffe"}, {27, "Butterfly"}, {28, "Wolf"},
      {29, "Mantis"},   {30, "Rat"},     {31, "Elephant"},  {32, "Horse"},
      {34, "Ape"},      {35, "Deer"},    {36, "Toad"},      {37, "Chameleon"},
      {39, "Snake"},    {40, "Hippo"},   {41, "Kangaroo"},  {42, "SnowMonster"},
      {44, "Hedgehog"}, {46, "Goat"},    {47, "Tiger1"},    {48, "SnowLeopard1"},
      {49, "Fox1"},     {50, "Ape1"},    {51, "Tortoise1"}, {52, "Butterfly1"},
      {53, "Peacock1"}, {54, "Walrus1"}, {55, "Horse1"},    {56, "Snake1"},
      {57, "Goat1"},
  };
  ASSERT_EQ(std::size(cases), 45u);
  // The scripts that have landed build units of their own class.
  const std::set<long long> scripted = {1, 3, 4, 5, 6, 7, 8, 9, 12, 13, 15, 17, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 36, 37, 39, 40, 41, 42, 44, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57};
  for (const auto& c : cases) {
    auto path = vx::battle::getAnimalPathByHeroId(c.id);
    ASSERT_TRUE(path) << c.id;
    EXPECT_EQ(*path, std::string("src/battle/animals/") + c.script);
    EXPECT_TRUE(AnimalScripts::find(*path)) << c.script;
    auto unit = hero(c.id);
    ASSERT_TRUE(unit) << c.id;
    EXPECT_EQ(dynamic_cast<HeroScript*>(unit.get()) != nullptr, scripted.contains(c.id)) << c.id;
  }
  for (long long id : {0LL, 2LL, 10LL, 45LL, 58LL, 300LL, 1007LL}) {
    EXPECT_FALSE(vx::battle::getAnimalPathByHeroId(id)) << id;
  }
}

TEST_F(HeroScriptContractTest, ConstructionRunsTheUnitFirstThenTheScriptsCtorAndNoHook) {
  auto unit = probe();
  EXPECT_EQ(log, (std::vector<std::string>{"ctor on a whole unit"}));
  stepSeconds(0.5);  // the idle loop of a new unit reaches no hook until something starts
  log.clear();
  unit->playAnimation("atk");
  stepSeconds(0.6);
  EXPECT_EQ(log, (std::vector<std::string>{"start atk count 0", "event onAtkDone dim 0"}));
}

TEST_F(HeroScriptContractTest, AUnitWithoutItsHandlersNeverReachesItsHooks) {
  auto unit = probe();
  unit->_unregisterSpineEventHandler();
  log.clear();
  unit->playAnimation("atk0");
  stepSeconds(2.5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(unit->getStatus(), BATTLE_STATUS::SUPER);  // no completion work either
}

TEST_F(HeroScriptContractTest, TheUnitsOwnWorkComesBeforeEachHook) {
  auto unit = probe();
  SkillRow& skill1 = unit->getSkill(SkillSlot::skillid1);
  unit->_doAddSkillAtkCount(skill1, 5);
  log.clear();
  unit->playAnimation("atk1");
  stepFrames(1);
  // The skill's count was zeroed and its circle handed to the scene before the hook ran.
  ASSERT_EQ(log, (std::vector<std::string>{"start atk1 count 0"}));
  EXPECT_EQ(played.size(), 1u);

  unit->stopAllActions();
  unit->setDimCount(3);
  log.clear();
  unit->playAnimation("atk0");
  stepSeconds(0.7);  // "dazhao" at 0.1 s, "onAtk0Begin" at 0.6 s
  EXPECT_EQ(log, (std::vector<std::string>{"start atk0 count 0", "event dazhao dim 3",
                                           "event onAtk0Begin dim 0"}));
}

TEST_F(HeroScriptContractTest, CheckFunctionsSwallowTheUnitsWorkAndTheHook) {
  auto unit = probe();
  auto only = [](std::string_view animation) {
    return [animation](const engine::SkeletonEvent& e) { return e.animation == animation; };
  };
  SkillRow& skill1 = unit->getSkill(SkillSlot::skillid1);

  // Start: no counter reset, no skill circle, no hook.
  unit->setDoOtherAnimationStartCheckFunction(only("atk1"));
  unit->_doAddSkillAtkCount(skill1, 5);
  log.clear();
  unit->playAnimation("atk1");
  stepFrames(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(unit->getSkillAtkCount(skill1), 5);
  EXPECT_TRUE(played.empty());

  // Frame event: no undimming, no hook; the start (no longer checked) still reaches its hook.
  unit->setDoOtherAnimationStartCheckFunction(nullptr);
  unit->setDoOtherAnimationEventCheckFunction(only("atk0"));
  unit->setDimCount(2);
  unit->playAnimation("atk0");
  stepSeconds(1.2);
  EXPECT_EQ(log, (std::vector<std::string>{"start atk0 count 0"}));
  EXPECT_EQ(unit->getDimCount(), 2);

  // Completion: the unit stays in its super instead of going back to idle.
  unit->setDoOtherAnimationCompleteCheckFunction(only("atk0"));
  stepSeconds(1);
  EXPECT_EQ(unit->getStatus(), BATTLE_STATUS::SUPER);
  unit->setDoOtherAnimationCompleteCheckFunction(nullptr);
  unit->setDoOtherAnimationEventCheckFunction(nullptr);
  unit->setAnimation(0, "atk", false);  // a completion no check holds back
  stepSeconds(1);
  EXPECT_EQ(unit->getStatus(), BATTLE_STATUS::IDLE);
}

TEST_F(HeroScriptTest, FlightAngleRule) {
  struct Case {
    engine::Vec2 to;
    float expected;
  };
  const engine::Vec2 from{100, 100};
  const Case cases[] = {
      {{200, 100}, 0},    // right
      {{0, 100}, 180},    // left
      {{200, 200}, -45},  // right and up
      {{200, 0}, 45},     // right and down
      {{0, 200}, 225},    // left and up: 180 minus -45
      {{0, 0}, 135},      // left and down
      {{100, 300}, 17},   // straight up: unchanged
      {{100, 100}, 17},   // the same point: unchanged
  };
  for (const auto& c : cases) {
    auto node = engine::Node::create();
    node->setRotation(17);
    HeroScript::turnAlongFlight(*node, from, c.to);
    EXPECT_NEAR(node->getRotation(), c.expected, 1e-4) << c.to.x << "," << c.to.y;
  }
}

TEST_F(HeroScriptContractTest, FlightTimeTakesTheGapAndFactorAskedForAndArrivalIsTheCallers) {
  auto unit = probe();
  auto target = foe(800, 500);  // far above: the straight distance is well over the gap
  engine::Vec2 from = unit->getSlotPositionInWorld("firePoint");
  engine::Vec2 to = target->getSlotPositionInWorld("midPoint");
  struct Case {
    bool horizontalGap;
    double factor;
    double seconds;
  };
  const Case cases[] = {
      {false, 1, getDistance(from, to) / 800},
      {true, 1, std::fabs(to.x - from.x) / 800},
      {true, 1.5, std::fabs(to.x - from.x) / 800 * 1.5},
  };
  for (const auto& c : cases) {
    std::vector<Animal*> arrivals;
    auto shot = vx::createSprite();
    std::uint64_t start = director().getTotalFrames();
    std::uint64_t arrived = 0;
    bool removedFirst = false;
    unit->flyProjectile({.projectile = shot,
                         .target = target.get(),
                         .speed = 800,
                         .factor = c.factor,
                         .horizontalGap = c.horizontalGap,
                         .onArrival = [&](HeroScript&, Animal* t) {
                           arrivals.push_back(t);
                           arrived = director().getTotalFrames();
                           removedFirst = !shot->getParent();
                         }});
    stepSeconds(c.seconds + 0.1);
    ASSERT_EQ(arrivals, (std::vector<Animal*>{target.get()}));
    EXPECT_NEAR(static_cast<double>(arrived - start), c.seconds * 60, 1.5);
    EXPECT_TRUE(removedFirst);  // the projectile goes before the arrival step runs
  }
  EXPECT_TRUE(landed.empty());  // the caller's arrival replaces the hurt

  // A target gone before arrival reaches the caller's step as null.
  Animal* seen = target.get();
  unit->flyProjectile({.projectile = vx::createSprite(),
                       .target = target.get(),
                       .speed = 800,
                       .onArrival = [&](HeroScript&, Animal* t) { seen = t; }});
  drop(target);
  stepSeconds(2);
  EXPECT_EQ(seen, nullptr);
}

TEST_F(HeroScriptContractTest, SlotEffectFollowsItsUnitAndGoesAtItsDelayOrWithTheSlot) {
  auto unit = probe();
  unit->setScale(2);
  auto target = foe(500);
  target->setScale(1.5f);
  target->setFaceDirection(BATTLE_DIRECTION::LEFT);

  auto effect = unit->slotEffect(*target, "midPoint",
                                 {.path = "res/effect/007/atk1/atk1",
                                  .animation = "atk1",
                                  .removeAfter = 5,
                                  .zorder = 10,
                                  .flipped = true});
  ASSERT_TRUE(effect);
  engine::Node* slot = target->getNodeForSlot("midPoint");
  EXPECT_EQ(effect->getParent(), slot);
  EXPECT_EQ(slot->getLocalZOrder(), 10);
  // Loaded at the caster's size, its node scale divided by the target's; then flipped.
  EXPECT_FLOAT_EQ(effect->getScaleY(), 1 / 1.5f);
  EXPECT_FLOAT_EQ(effect->getScaleX(), -1 / 1.5f);
  EXPECT_EQ(effect->getNowAniName(), "atk1");
  EXPECT_FALSE(unit->slotEffect(*target, "nowhere", {.path = "res/effect/007/atk1/atk1"}));

  // The target's death empties the slot a second later: the effect goes before its delay.
  target->playAnimation("death");
  stepSeconds(1.1);
  EXPECT_FALSE(effect->getParent());

  auto timed = unit->slotEffect(
      *unit, "root", {.path = "res/effect/007/atk1/atk1", .animation = "atk1", .removeAfter = 0.5});
  stepSeconds(0.45);
  EXPECT_TRUE(timed->getParent());
  stepSeconds(0.1);
  EXPECT_FALSE(timed->getParent());
}

TEST_F(HeroScriptContractTest, PlacedEffectStaysWhereItWasPutInTheUnitLayer) {
  auto unit = probe();
  auto effect = unit->placedEffect({320, 240}, {.path = "res/effect/007/atk1/atk1",
                                                .animation = "atk1",
                                                .removeAfter = 0.3,
                                                .scale = 1.0f,
                                                .zorder = 7,
                                                .flipped = true});
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].zorder, 7);
  EXPECT_EQ(effect->getParent(), &scene());
  EXPECT_EQ(effect->getPosition(), (engine::Vec2{320, 240}));
  EXPECT_FLOAT_EQ(effect->getScaleX(), -1);
  unit->playAnimation("death");  // the effect is not the caster's
  stepSeconds(0.25);
  EXPECT_TRUE(effect->getParent());
  stepSeconds(0.1);
  EXPECT_FALSE(effect->getParent());
}

TEST_F(HeroScriptContractTest, PreloadReadsEverySkeletonAtEveryScaleItIsAskedFor) {
  // A unit remembers what it has read; a repeat is not read again, but neither another
  // skeleton nor another scale (the unit's own after it grew, or one given) may be taken for it.
  auto unit = probe();
  auto& cache = engine::SkeletonCache::getInstance();
  const std::string strike = "res/effect/007/atk1/atk1";
  const std::string portrait = "res/effect/dazhao/dazhao";
  for (float scale : {2.5f, 3.5f, 4.5f}) {
    ASSERT_FALSE(cache.contains(strike + ".json", scale)) << scale;
    ASSERT_FALSE(cache.contains(portrait + ".json", scale)) << scale;
  }
  unit->setScale(2.5f);
  unit->preloadEffects({strike});
  unit->preloadEffects({strike, portrait});
  EXPECT_TRUE(cache.contains(strike + ".json", 2.5f));
  EXPECT_TRUE(cache.contains(portrait + ".json", 2.5f));
  unit->setScale(3.5f);
  unit->preloadEffects({strike});
  EXPECT_TRUE(cache.contains(strike + ".json", 3.5f));
  unit->preloadEffects({portrait}, 4.5f);
  EXPECT_TRUE(cache.contains(portrait + ".json", 4.5f));
  EXPECT_FALSE(cache.contains(portrait + ".json", 3.5f));
}

TEST_F(HeroScriptContractTest, ShakeAndKnockBackGuard) {
  Probe::shakeScreen(10);
  Probe::shakeScreen(30, 0.3);
  Probe::shakeScreen();
  ASSERT_EQ(shakes.size(), 3u);
  EXPECT_EQ(shakes[0].delta, 10);
  EXPECT_FALSE(shakes[0].time);
  EXPECT_EQ(shakes[1].time, 0.3);
  EXPECT_FALSE(shakes[2].delta);

  auto plain = foe(500);
  auto immune = foe(520);
  immune->setCannotBeMoved(true);
  auto boss = build({.id = 1, ._type = ANIMAL_TYPE::MONSTER, .isWorldBoss = true});
  EXPECT_TRUE(Probe::canBeForced(*plain));
  EXPECT_FALSE(Probe::canBeForced(*immune));
  EXPECT_TRUE(Probe::canBeForced(*immune, false));
  EXPECT_FALSE(Probe::canBeForced(*boss));
  EXPECT_FALSE(Probe::canBeForced(*boss, false));
}

}  // namespace
}  // namespace vxtest
