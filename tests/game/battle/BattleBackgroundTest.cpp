/*
 * Checks the battle backgrounds, which step from wave to wave, and the world buffs they may bring
 * along. A background is built from plain parameters, creates the buff for the wave it has just
 * entered and puts loose effects such as bubbles into a separate layer that it must clear itself.
 * A world buff runs through start, pause and over, and its strike takes hp within given bounds and
 * reports through the event bus. One seeded random source is shared by everything a test builds.
 */
#include "src/battle/backgrounds/BattleBackground.h"

#include <gtest/gtest.h>

#include "src/battle/BattleEvent.h"
#include "src/battle/BattleRecord.h"
#include "src/battle/worldBuffs/WorldBuff.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/BattleUnitFixture.h"
#include "tests/support/NodeQuery.h"

namespace {

using namespace BattleEvent;

class BattleBackgroundTest : public vxtest::BattleUnitTest {
 protected:
  void SetUp() override {
    BattleUnitTest::SetUp();
    effects = addNode("worldEffLayer");
  }
  std::shared_ptr<BattleBackground> make(BattleBgParams p) {
    // The background gets raw pointers to the layer and the random source, both members of the
    // fixture, so they outlive every test body.
    p.worldEffLayer = effects.get();
    p.random = &random;
    auto bg = BattleBackground::createWithParams(p);
    // An unknown type yields null, which is handed back for the test to check. The order of -1
    // draws the background behind the scene's other children.
    if (bg) scene().addChild(bg, -1);
    return bg;
  }
  // Bubbles are counted in the effect layer, because they are not children of the background.
  std::size_t bubbles() { return vxtest::findAllByName(effects.get(), "bubble").size(); }

  std::shared_ptr<engine::Node> effects;
  BattleRandom random{3};
};

TEST_F(BattleBackgroundTest, KindsAndTheirSteps) {
  auto normal = make({.bgList = {"res/background/bg_1.jpg", "res/background/bg_2.jpg"}});
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->getBgType(), BATTLE_GUIDEBG_TYPE::TYPE_NORMAL);
  EXPECT_FALSE(make({._type = 3}));
  EXPECT_TRUE(make({._type = BATTLE_GUIDEBG_TYPE::TYPE_BRIDGE}));
  int calls = 0;
  auto ship = make({._type = BATTLE_GUIDEBG_TYPE::TYPE_SHIP, .bgList = {"res/background/bg_3.jpg"}});
  ship->startGuide(nullptr, [&] { ++calls; });
  // The step has already advanced when startGuide() returns. The callbacks are checked only after
  // both phases have had time to finish.
  EXPECT_EQ(ship->getCurStep(), 1);
  stepSeconds(1);
  ship->startFightEnd(nullptr, [&] { ++calls; });
  stepSeconds(2);
  EXPECT_EQ(calls, 2);
}

TEST_F(BattleBackgroundTest, OnlyTheWaveWithAWorldBuffIdGetsItsBuff) {
  auto bg = make({.bgList = {"res/background/bg_1.jpg"},
                  .worldBuff = {"0", "2", "0"},
                  .worldBuffDamage = {"50", "30"}});
  std::vector<bool> has;
  // The first call enters wave 1, so entry "2" belongs to the second. Step 4 is beyond the three
  // entries and gets no buff, just like the entries of "0".
  for (int step = 1; step <= 4; ++step) {
    bg->changeToNext();
    has.push_back(bg->getWorldBuff() != nullptr);
  }
  EXPECT_EQ(has, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(bg->worldBuffBounds(), (std::pair{30, 50}));
}

TEST_F(BattleBackgroundTest, DamageBoundsAreWholeNumbersOfAtLeastZero) {
  struct Case {
    std::vector<std::string> texts;
    std::pair<int, int> bounds;
  };
  // The two texts are put in ascending order, and whatever is not a number, is negative or is
  // missing counts as 0. So {"12"} becomes 12 and 0, which sorts to {0, 12}.
  const Case cases[] = {{{"30", "50"}, {30, 50}}, {{"0", "0"}, {0, 0}}, {{"50", "30"}, {30, 50}},
                        {{"x", "-4"}, {0, 0}},   {{"12"}, {0, 12}},    {{}, {0, 0}}};
  for (const auto& c : cases) {
    auto bg = make({.worldBuffDamage = c.texts});
    EXPECT_EQ(bg->worldBuffBounds(), c.bounds);
  }
}

TEST_F(BattleBackgroundTest, TheSeaFloorRunsOneBubbleSpawnerThatStopsWithTheWorldEffects) {
  auto bg = make({.bgList = {"res/background/bg_53.jpg"}});
  bg->changeToNext();
  // Entering a second wave on the same picture must not start another spawner beside the first.
  bg->changeToNext();
  EXPECT_TRUE(bg->isBubbleSpawning());
  EXPECT_EQ(vxtest::findAllByName(bg.get(), "bubbleSpawner").size(), 1u);
  EXPECT_EQ(bubbles(), 1u);
  const float w = 1136;
  for (auto* b : vxtest::findAllByName(effects.get(), "bubble")) {
    EXPECT_GE(b->getPositionX(), 50);
    EXPECT_LE(b->getPositionX(), w - 50);
  }
  stepSeconds(1.95);
  EXPECT_EQ(bubbles(), 0u);  // a bubble lives 1.89 s; the next comes 2 to 5 s after it
  bool another = false;
  // 60 * 3.1 is 186 frames, which carries the clock from 1.95 s to about 5.05 s and so past the
  // longest gap. The count is taken on each frame because a bubble may have gone again by the end.
  for (int f = 0; f < 60 * 3.1; ++f, stepFrames(1)) another = another || bubbles() > 0;
  EXPECT_TRUE(another);
  bg->cleanWorldEffect();
  EXPECT_FALSE(bg->isBubbleSpawning());
  EXPECT_EQ(bubbles(), 0u);
  // Twice the longest gap between bubbles, so a spawner that was still running would have fired
  // again.
  stepSeconds(10);
  EXPECT_EQ(bubbles(), 0u);
}

TEST_F(BattleBackgroundTest, AWorldBuffEndsOnceAndItsLifetimeWaitsWhilePaused) {
  auto buff = WorldBuff::createWithParams({._type = 1, .time = 2, .random = &random});
  ASSERT_TRUE(buff);
  EXPECT_FALSE(WorldBuff::createWithParams({._type = 0}));
  EXPECT_FALSE(WorldBuff::createWithParams({._type = 4}));
  scene().addChild(buff);
  EXPECT_FALSE(buff->isVisible());
  buff->startUse();
  EXPECT_TRUE(buff->isVisible());
  buff->pauseSelf();
  // Longer than the whole lifetime of 2 s. The buff was paused right after it started, so it still
  // has nearly all of that time left when it resumes.
  stepSeconds(3);
  EXPECT_FALSE(buff->isOver());
  buff->resumeSelf();
  stepSeconds(2.05);
  EXPECT_TRUE(buff->isOver());
  // isOver() turns true first and the picture disappears a little later, so the two must not be
  // treated as the same moment.
  stepSeconds(0.4);
  EXPECT_FALSE(buff->isVisible());
  buff->setOver();
  EXPECT_TRUE(buff->isOver());
}

TEST_F(BattleBackgroundTest, AStrikeTakesAmountsWithinTheBoundsAndTellsTheAvatarOfAKill) {
  auto a = hero(1);
  auto b = hero(3);
  a->setStandId(1);
  b->setStandId(2);
  // Below the lower bound of 30, so any amount drawn kills this hero.
  b->setHpNow(10);
  b->setMp(300);
  int shakes = 0, clears = 0;
  vx::addEventListener({.name = EVENT_NAME_SHAKE_SCREEN,
                        .callback = [&](engine::EventCustom&) { ++shakes; },
                        .owner = &shakes});
  // The event name carries hero id 3, so only the kill of b can raise this count; a survives and
  // has another id.
  vx::addEventListener({.name = EVENT_NAME_BATTLE_CLEAR_MP(3),
                        .callback = [&](engine::EventCustom&) { ++clears; },
                        .owner = &shakes});
  auto buff = WorldBuff::createWithParams({._type = 2, .damage = std::pair{30, 50}, .random = &random});
  scene().addChild(buff);
  const double before = a->getHpNow();
  std::vector<Animal*> targets{a.get(), b.get()};
  buff->doHurt(&targets);
  EXPECT_GE(before - a->getHpNow(), 30);
  EXPECT_LE(before - a->getHpNow(), 50);
  EXPECT_LE(b->getHpNow(), 0);
  EXPECT_DOUBLE_EQ(b->getMp(), 0);
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(shakes, 3);  // one for the strike, one per hero struck
  // A null list means no strike at all, while an empty one is a strike that hits nobody and still
  // shakes the screen once.
  buff->doHurt(nullptr);
  EXPECT_EQ(shakes, 3);
  std::vector<Animal*> none;
  buff->doHurt(&none);
  EXPECT_EQ(shakes, 4);
  // Both callbacks hold references to locals of this test, so they are removed before it returns.
  // They share one owner, so a single call is enough.
  vx::removeEventListenersOfOwner(&shakes);
}

TEST_F(BattleBackgroundTest, ZeroBoundsTakeNoHp) {
  auto a = hero(1);
  auto buff = WorldBuff::createWithParams({._type = 3, .damage = std::pair{0, 0}, .random = &random});
  scene().addChild(buff);
  const double before = a->getHpNow();
  std::vector<Animal*> targets{a.get()};
  buff->doHurt(&targets);
  EXPECT_DOUBLE_EQ(a->getHpNow(), before);
}

}  // namespace
