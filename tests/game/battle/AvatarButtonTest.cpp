/*
 * Runs avatar buttons in a stepped scene and checks how they show a unit's hp and mp, feed it mp
 * over time and ask for its super. Buttons talk to the battle through the event bus: they send
 * queries whose payload the listener fills in, and they receive refreshes under a name built from
 * the hero id. The fixture plays the battle's part, recording super requests and answering with
 * accept and guide. Bars and effects follow with a short delay, so tests step time before reading
 * them.
 */
#include "src/battle/AvatarButton.h"

#include <gtest/gtest.h>

#include "src/battle/BattleEvent.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/BattleUnitFixture.h"

namespace {

using namespace BattleEvent;

class AvatarButtonTest : public vxtest::BattleUnitTest {
 protected:
  void SetUp() override {
    BattleUnitTest::SetUp();
    vx::addEventListener({.name = EVENT_NAME_PLAY_SUPER_ACT,
                          .callback =
                              [this](engine::EventCustom& e) {
                                auto* q = payloadOf<PlaySuperQuery>(e);
                                // The copy is taken before the answer is written, so a recorded
                                // request holds what the button sent.
                                requests.push_back(*q);
                                // The answer goes back through the payload itself, so it has to be
                                // written while the event is being dispatched.
                                q->isPlaySuper = accept;
                              },
                          .owner = this});
    vx::addEventListener({.name = EVENT_NAME_BATTLE_GETGUIDESTATE,
                          .callback =
                              [this](engine::EventCustom& e) {
                                payloadOf<GuideStateQuery>(e)->guideState = guide;
                              },
                          .owner = this});
  }
  void TearDown() override {
    // The listeners capture this. Left registered, they would be called on a destroyed fixture by
    // a later test's events.
    vx::removeEventListenersOfOwner(this);
    BattleUnitTest::TearDown();
  }
  AvatarButton& buttonFor(Animal& unit) {
    auto b = AvatarButton::createWithParams({.animal = &unit});
    b->setPosition(400, 100);
    // The scene keeps the button alive once the local pointer is gone, so the returned reference
    // is good until the button is removed from its parent.
    scene().addChild(b);
    return *b;
  }
  std::shared_ptr<Animal> readyHero(long long id = 1, int standId = 1) {
    auto unit = hero(id);
    unit->setStandId(standId);
    unit->setPosition(-500, 0);
    // The mp is full before a button exists, so the button finds its unit ready without any
    // refresh event.
    unit->setMp(unit->getMpMax());
    return unit;
  }
  std::vector<PlaySuperQuery> requests;
  bool accept = true;
  int guide = -1;
};

TEST_F(AvatarButtonTest, FiftyMpEveryFiveSecondsRestartingWithEachWave) {
  auto unit = hero(1);
  unit->setPosition(-500, 0);
  auto& button = buttonFor(*unit);
  button.start();
  stepSeconds(4.9);
  EXPECT_DOUBLE_EQ(unit->getMp(), 0);
  // 4.9 + 0.2 = 5.1 s, just past the five second tick.
  stepSeconds(0.2);
  EXPECT_DOUBLE_EQ(unit->getMp(), 50);
  stepSeconds(3);
  // The old count stood at 3.1 s and would tick again 1.9 s from now. Still having 50 mp after
  // another 4.9 s shows that start() replaced the timer and did not add a second one.
  button.start();  // the next wave: the count starts again
  stepSeconds(4.9);
  EXPECT_DOUBLE_EQ(unit->getMp(), 50);
  stepSeconds(0.2);
  EXPECT_DOUBLE_EQ(unit->getMp(), 100);
  stepSeconds(0.2);
  EXPECT_NEAR(button.mpPercent(), 100 * 100 / unit->getMpMax(), 0.01);
}

TEST_F(AvatarButtonTest, AFullUnitShowsReadyAndATapWithinFifteenPointsAsksForItsSuper) {
  auto unit = readyHero(1, 2);
  auto& button = buttonFor(*unit);
  tap(button);  // before the ready effect shows
  EXPECT_TRUE(requests.empty());
  stepSeconds(0.15);
  EXPECT_TRUE(button.isReadyShown());
  // 16 points of movement is one too many for a tap, while 15 is still accepted.
  drag(button, {16, 0});
  EXPECT_TRUE(requests.empty());
  drag(button, {0, 15});
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].heroid, 1);
  EXPECT_EQ(requests[0].side, BATTLE_SIDE::LEFT);
  EXPECT_EQ(requests[0].standId, 2);
  EXPECT_NE(findByName("superBurst"), nullptr);
  // Without its touch callback the button sends no further request, so the count stays at one.
  button.setTouchEndedCallback(nullptr);
  tap(button);
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(AvatarButtonTest, TheHandShowsOnlyForLowLevelsOutsideTutorials) {
  struct Case {
    int level, guide;
    bool hand;
  };
  // Level 20 is the last to show the hand. A guide state other than -1 hides it even at level 5,
  // while the ready effect shows in all three cases.
  for (const Case c : {Case{20, -1, true}, Case{21, -1, false}, Case{5, 2, false}}) {
    SCOPED_TRACE(c.level);
    gameUser().setLevel(c.level);
    guide = c.guide;
    auto unit = readyHero();
    auto& button = buttonFor(*unit);
    stepSeconds(0.15);
    EXPECT_TRUE(button.isReadyShown());
    EXPECT_EQ(button.isHandShown(), c.hand);
    // The button was built on a raw pointer to unit, which dies at the end of this pass, so it
    // must leave the scene first.
    button.removeFromParent();
  }
}

TEST_F(AvatarButtonTest, RefreshesForAnotherUnitOrAddedMpOfTheDeadAreIgnored) {
  auto unit = hero(1);
  unit->setStandId(1);
  unit->setPosition(-500, 0);
  auto& button = buttonFor(*unit);
  // The event name carries only the hero id, so two units of the same hero receive the same event.
  // The standId in the payload tells them apart.
  HeroPercentage other{.hp = 40, .standId = 2};
  dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(1), other);
  stepSeconds(0.6);
  EXPECT_FLOAT_EQ(button.hpPercent(), 100);
  HeroPercentage mine{.hp = 40, .standId = 1};
  dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(1), mine);
  stepSeconds(0.6);
  EXPECT_FLOAT_EQ(button.hpPercent(), 40);
  HeroPercentage gain{.mpadd = unit->getMpMax() / 2};
  dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(1), gain);
  stepSeconds(0.2);
  EXPECT_FLOAT_EQ(button.mpPercent(), 50);
  unit->playAnimation(BATTLE_ANIMATION_ACTION::DEATH);
  ASSERT_FALSE(unit->isAlive());
  // Once the unit is dead a gain is dropped, but the loss below still counts: 50 percent less a
  // quarter of the maximum leaves 25.
  dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(1), gain);
  stepSeconds(0.2);
  EXPECT_FLOAT_EQ(button.mpPercent(), 50);
  HeroPercentage loss{.mpadd = -unit->getMpMax() / 4};
  dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(1), loss);
  stepSeconds(0.2);
  EXPECT_FLOAT_EQ(button.mpPercent(), 25);
}

TEST_F(AvatarButtonTest, AtHpZeroTheButtonGreysStopsItsTimerAndEmptiesItsMp) {
  auto unit = readyHero();
  auto& button = buttonFor(*unit);
  button.start();
  stepSeconds(0.15);
  ASSERT_TRUE(button.isReadyShown());
  unit->setMp(0);
  HeroPercentage dead{.hp = 0};
  dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(1), dead);
  stepSeconds(0.2);
  EXPECT_TRUE(button.isGrey());
  EXPECT_FALSE(button.hasMpTimer());
  EXPECT_FALSE(button.isReadyShown());
  EXPECT_FLOAT_EQ(button.mpPercent(), 0);
  EXPECT_EQ(button.getDisplayedColor(), (engine::Color3B{80, 80, 80}));
  // Longer than one five second tick, so mp would have risen to 50 if the timer were still
  // running.
  stepSeconds(6);
  EXPECT_DOUBLE_EQ(unit->getMp(), 0);
  EXPECT_NE(button.getParent(), nullptr);
}

TEST_F(AvatarButtonTest, ARemovedButtonTakesOnlyItsOwnListeners) {
  // Both heroes have id 1 and so share event names. Removing listeners by name instead of by owner
  // would silence the second button too.
  auto first = hero(1);
  first->setStandId(1);
  auto second = hero(1);
  second->setStandId(2);
  for (auto* u : {first.get(), second.get()}) u->setPosition(-500, 0);
  auto& a = buttonFor(*first);
  auto& b = buttonFor(*second);
  int pauses = 0;
  vx::addEventListener({.name = EVENT_NAME_BATTLE_PAUSE,
                        .callback = [&](engine::EventCustom&) { ++pauses; },
                        .owner = &pauses});
  a.removeFromParent();
  dispatch(EVENT_NAME_BATTLE_PAUSE);
  EXPECT_EQ(pauses, 1);
  EXPECT_TRUE(b.isPaused());
  // The callback holds a reference to a local, so it must be unregistered before the test returns.
  vx::removeEventListenersOfOwner(&pauses);
}

}  // namespace
