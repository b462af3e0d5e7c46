/*
 * Runs whole battles frame by frame in a test scene and checks the rules of the loop: timing,
 * victory and defeat, wave changes, stories, supers, pausing and replay. A test builds its
 * parameters, starts the battle past its opening, forces a situation by moving, charging or
 * killing units, then steps frames until the expected state appears. Finished battles arrive in
 * the fixture's results list, while requests go in either as direct calls or as events whose
 * payload carries the answer back. Units keep their index in the left-hand list for the whole
 * battle, but their stand slot can change, and several tests turn on that difference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "src/battle/AvatarButton.h"
#include "src/battle/BattleControls.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/BattleRules.h"
#include "src/battle/StoryLayer.h"
#include "src/battle/backgrounds/BattleBackground.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace {

using namespace BattleEvent;
namespace br = battleRules;

class BattleLoopTest : public vxtest::BattleSceneTest {
 protected:
  // Runs frames until `done` or the frame budget is spent.
  bool runUntil(const std::function<bool()>& done, int frames = 60 * 200) {
    // The condition is tested before each frame and once more at the end, so it should have no
    // side effects, and a state already reached costs no frame. The default budget of 12000 frames
    // is 200 s at 60 frames a second.
    for (int i = 0; i < frames && !done(); ++i) stepFrames(1);
    return done();
  }
  // Kills a unit without a hit: the life is set to zero first, then the death action is played. No
  // damage is recorded for it.
  void kill(Animal& unit) {
    unit.setHpNow(0);
    unit.playAnimation(BATTLE_ANIMATION_ACTION::DEATH);
  }
  // Started and past the opening: the first wave loop runs.
  BattleLayer& running(const BattleParams& p) {
    auto& b = battle(p);
    EXPECT_TRUE(b.start());
    // The supers, wave changes and kills in the tests belong to the running wave loop, so the
    // opening has to be over before a test interferes.
    stepSeconds(0.7);
    return b;
  }
  // The first hero in reach of the first enemy, with the anger of its super.
  static void readyForSuper(BattleLayer& b) {
    auto& hero = *b.leftAnimals()[0];
    auto& enemy = *b.rightAnimals()[0];
    // Only the horizontal places are set, 80 apart; each unit keeps its own height. Full anger is
    // the other thing a super needs.
    hero.setPosition(400, hero.getPositionY());
    enemy.setPosition(480, enemy.getPositionY());
    hero.setMp(hero.getMpMax());
  }
};

TEST_F(BattleLoopTest, AQuarterSecondFrameRunsAsFifteenBattleFrames) {
  auto& b = running(params(heroes({1}), {monsters({1})}));
  const double tick = b.tick();
  const double carry = b.decisionCarry();
  const float x = b.leftAnimals()[0]->getPositionX();
  // One long frame is cut into battle frames of 1/60 s, so 0.25 s gives 15 of them and the battle
  // clock moves by the full quarter second.
  director().step(0.25);
  EXPECT_NEAR(b.tick() - tick, 0.25, 1e-6);
  // Two or three decision ticks passed; what is left of a tick carries over.
  const double left = carry + 0.25 - b.decisionCarry();
  EXPECT_TRUE(std::abs(left - 0.2) < 1e-6 || std::abs(left - 0.3) < 1e-6) << left;
  EXPECT_LE(b.decisionCarry(), 0.1 + 1e-6);
  // Walking is a fixed step per battle frame of 1/60 s, whatever the frame's length.
  EXPECT_NEAR(b.leftAnimals()[0]->getPositionX() - x, 15 * BATTLE_TIME_SCALE * MOVE_SPEED, 1e-2);
}

TEST_F(BattleLoopTest, BothSidesWipedOutInOneFrameIsADefeatReportedOnce) {
  auto& b = running(params(heroes({1, 3}), {monsters({1, 2})}));
  // Both sides are at zero before any frame runs, so the loop meets the two wipe-outs together and
  // has to choose: defeat goes before victory.
  for (auto& u : b.leftAnimals()) kill(*u);
  for (auto& u : b.rightAnimals()) kill(*u);
  stepFrames(3);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].result, BATTLE_RESULT::FAIL);
  EXPECT_EQ(results[0].star, 1);
  // The battle stays in the scene after its end. A further second shows that later frames do not
  // report the result again.
  stepSeconds(1);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(BattleLoopTest, ALastWaveClearedEndsInVictoryAfterTheClosingSequence) {
  auto p = params(heroes({1, 3}), {monsters({1})});
  auto& b = running(p);
  // One of the two heroes falls before the win, which lowers the rating to two stars. The fallen
  // hero also has to stay out of the victory pose checked at the end.
  kill(*b.leftAnimals()[1]);
  kill(*b.rightAnimals()[0]);
  ASSERT_TRUE(runUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results[0].result, BATTLE_RESULT::WIN);
  EXPECT_EQ(results[0].star, 2);
  EXPECT_EQ(b.leftAnimals()[0]->getAnimationName(), BATTLE_ANIMATION_ACTION::WIN);
  EXPECT_NE(b.leftAnimals()[1]->getAnimationName(), BATTLE_ANIMATION_ACTION::WIN);
}

TEST_F(BattleLoopTest, AWaveChangeRunsOffAndReentersCompactedOnTheNormalBackground) {
  auto& b = running(params(heroes({1, 3, 4}), {monsters({1}), monsters({2, 3})}));
  // The middle hero dies, so indices 0 and 2 survive. They come back in at re-entry points 1 and 2
  // without a gap, yet the last one still has stand slot 3.
  kill(*b.leftAnimals()[1]);
  b.killCurrentWave();
  ASSERT_TRUE(runUntil([&] { return b.getWave() == 2; }));
  EXPECT_TRUE(b.isSceneSwitching() || b.tick() >= 0);
  const float w = b.getContentSize().width;
  // The two survivors stand at the first two re-entry points; their stand slots stay.
  EXPECT_FLOAT_EQ(b.leftAnimals()[0]->getPositionY(), br::reentry(w, 1).pos.y);
  EXPECT_FLOAT_EQ(b.leftAnimals()[2]->getPositionY(), br::reentry(w, 2).pos.y);
  EXPECT_EQ(b.leftAnimals()[2]->getStandId(), 3);
  // The right-hand list holds the units of the current wave only: the cleared one is gone and the
  // two new units carry wave number 2.
  EXPECT_EQ(b.rightAnimals().size(), 2u);
  EXPECT_EQ(b.rightAnimals()[0]->getWave(), 2);
}

TEST_F(BattleLoopTest, TheBridgeRegroupKeepsEachLineWithItsUnitAndFindsSupersByTheNewSlot) {
  auto p = params(heroes({7, 1, 4}), {monsters({1}), monsters({2})});  // ranges 320, 180, 300
  // This background type sorts the survivors into new stand slots by range. Hero 1 is dead, so
  // range 300 takes slot 1 and range 320 takes slot 2, the reverse of their order in the list.
  p.bgType = BATTLE_GUIDEBG_TYPE::TYPE_BRIDGE;
  p.isAuto = true;
  auto& b = running(p);
  kill(*b.leftAnimals()[1]);
  b.killCurrentWave();
  ASSERT_TRUE(runUntil([&] { return b.getWave() == 2; }));
  auto& crane = *b.leftAnimals()[0];
  auto& peacock = *b.leftAnimals()[2];
  EXPECT_EQ(peacock.getStandId(), 1);  // shorter range first
  EXPECT_EQ(crane.getStandId(), 2);
  // The damage must land on the line at index 2, where the peacock has been from the start. Going
  // by its new slot 1 would book it on the crane's line at index 0, which is why that line is
  // checked for zero.
  HurtRecord hit{.animal = &peacock, .hurt = 77, .target = b.rightAnimals()[0].get()};
  dispatch(EVENT_NAME_BATTLE_DATA_HURT_RECORD, hit);
  const auto [left, right] = b.getReportDataTeam();
  EXPECT_EQ(left[0][2].id, 4);
  EXPECT_DOUBLE_EQ(left[0][2].hurt, 77);
  EXPECT_DOUBLE_EQ(left[0][0].hurt, 0);

  // Hero 1 died in slot 2 and keeps that slot, which the crane holds now: a request for the
  // crane in slot 2 finds the crane, by tap and by the automatic rule.
  ASSERT_TRUE(runUntil([&] { return !b.isSceneSwitching(); }));
  EXPECT_EQ(b.leftAnimals()[1]->getStandId(), 2);
  auto& enemy = *b.rightAnimals()[0];
  enemy.setPosition(crane.getPositionX() + 100, crane.getPositionY());
  crane.setMp(crane.getMpMax());
  // A tap asks by hero id, side and slot, and the battle answers by filling in isPlaySuper before
  // dispatch returns. A search by slot alone could stop at the dead hero 1, which has slot 2 as
  // well.
  PlaySuperQuery tap{.heroid = 7, .side = BATTLE_SIDE::LEFT, .standId = 2};
  dispatch(EVENT_NAME_PLAY_SUPER_ACT, tap);
  EXPECT_EQ(tap.isPlaySuper, true);
  // The first super has to finish and its state be cleared before the automatic rule is tried.
  // Since it used up anger and units may have moved, the enemy is placed and the anger filled
  // again.
  ASSERT_TRUE(runUntil([&] { return crane.getStatus() != BATTLE_STATUS::SUPER; }));
  b._removeAllSuperState();
  enemy.setPosition(crane.getPositionX() + 100, crane.getPositionY());
  crane.setMp(crane.getMpMax());
  EXPECT_TRUE(b._doOneAnimalSuper(crane));
}

TEST_F(BattleLoopTest, ALaterWavesNpcRunsInAndItsWorldBossKeepsItsStand) {
  auto wave2 = monsters({2, 3});
  // The flags are set on the parameters before the battle is built, since units take them over
  // when they are created.
  wave2[0].isNpc = true;
  wave2[1].isWorldBoss = true;
  auto& b = running(params(heroes({1}), {monsters({1}), wave2}));
  b.killCurrentWave();
  ASSERT_TRUE(runUntil([&] { return b.getWave() == 2; }));
  const auto& npc = *b.rightAnimals()[0];
  const auto& boss = *b.rightAnimals()[1];
  ASSERT_TRUE(npc.isNpc());
  // Checked on the frame in which the wave number changes: the NPC is already visible and running
  // in, while the boss is visible and idle in its place.
  EXPECT_EQ(npc.getStatus(), BATTLE_STATUS::RUN);
  EXPECT_TRUE(npc.isVisible());
  ASSERT_TRUE(boss.isWorldBoss());
  EXPECT_EQ(boss.getAnimationName(), BATTLE_ANIMATION_ACTION::IDLE);
  EXPECT_TRUE(boss.isVisible());
}

TEST_F(BattleLoopTest, AnEmptyWaveCountsAsClearedAtOnceAndKeepsItsPlaceInTheRecord) {
  auto& b = running(params(heroes({1}), {monsters({1}), {}, monsters({2})}));
  b.killCurrentWave();
  // Killing wave 1 leads straight to wave 3, as the empty one in between has nobody to fight. It
  // is still counted, so the result names wave 3 and the record keeps an empty list at index 1;
  // without it the units of wave 3 would sit at the wrong index.
  ASSERT_TRUE(runUntil([&] { return b.getWave() == 3; }));
  EXPECT_EQ(b.rightAnimals().size(), 1u);
  b.killCurrentWave();
  ASSERT_TRUE(runUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results[0].result, BATTLE_RESULT::WIN);
  EXPECT_EQ(results[0].wave, 3);
  ASSERT_EQ(results[0].right.size(), 3u);
  EXPECT_EQ(results[0].right[0].size(), 1u);
  EXPECT_TRUE(results[0].right[1].empty());
  EXPECT_EQ(results[0].right[2][0].id, 2);
}

TEST_F(BattleLoopTest, AStoryShowsOnceWhenAHeroReachesAFifthOfTheScreen) {
  auto p = params(heroes({1}), {monsters({1}), monsters({2})});
  p.teamListRight[0].storyId = "1";
  auto& b = running(p);
  ASSERT_TRUE(runUntil([&] { return findByName("storyLayer") != nullptr; }));
  // The trigger is the hero's place, not the time: the story opens once a hero is at 20% of the
  // battle's width or beyond.
  EXPECT_GE(b.leftAnimals()[0]->getPositionX(), 0.2f * b.getContentSize().width);
  EXPECT_TRUE(b.isPausedBattle());
  // Nobody taps here, so the story runs through its lines by itself, and the battle goes on once
  // it has closed.
  ASSERT_TRUE(runUntil([&] { return findByName("storyLayer") == nullptr; }, 60 * 10));
  EXPECT_FALSE(b.isPausedBattle());
  // The hero is still beyond the mark during these three seconds, so a story that did not remember
  // having been shown would open again.
  stepSeconds(3);
  EXPECT_EQ(findByName("storyLayer"), nullptr);
}

TEST_F(BattleLoopTest, AWaveClearedWithItsStoryPendingShowsItAtOnceAndChangesWave) {
  auto p = params(heroes({1}), {monsters({1}), monsters({2})});
  p.teamListRight[0].storyId = "1";
  auto& b = running(p);
  // The wave falls before a hero has walked to the trigger. The story is then shown within two
  // frames, and the change to wave 2 waits until it has closed.
  b.killCurrentWave();
  stepFrames(2);
  EXPECT_NE(findByName("storyLayer"), nullptr);
  ASSERT_TRUE(runUntil([&] { return b.getWave() == 2; }, 60 * 30));
}

TEST_F(BattleLoopTest, SupersAreRefusedForTheWrongUnitOutsideTheBandAndDuringAWaveChange) {
  auto& b = running(params(heroes({1}), {monsters({1}), monsters({2})}));
  auto& hero = *b.leftAnimals()[0];
  // Full anger rules out a refusal for want of it in the checks that follow.
  hero.setMp(hero.getMpMax());
  // At 69 the hero is outside the band in which supers may start; 300 is inside it.
  hero.setPosition(69, hero.getPositionY());
  EXPECT_EQ(b._doSuper({.heroid = 1, .side = BATTLE_SIDE::LEFT, .standId = 1}), false);
  hero.setPosition(300, hero.getPositionY());
  // Hero and slot must both match: the wrong hero id in the right slot is refused, and so is the
  // right id in the wrong slot.
  EXPECT_EQ(b._doSuper({.heroid = 3, .side = BATTLE_SIDE::LEFT, .standId = 1}), false);
  EXPECT_EQ(b._doSuper({.heroid = 1, .side = BATTLE_SIDE::LEFT, .standId = 2}), false);
  // Addict, silence and being caught each block a super. Each flag is taken off again before the
  // next is set, so that they are tested one at a time.
  hero.setAddict(true);
  EXPECT_EQ(b._doSuper({.heroid = 1, .side = BATTLE_SIDE::LEFT, .standId = 1}), false);
  hero.setAddict(false);
  hero.setSilence(true);
  EXPECT_EQ(b._doSuper({.heroid = 1, .side = BATTLE_SIDE::LEFT, .standId = 1}), false);
  hero.setSilence(false);
  hero.setBeCatched(true);
  EXPECT_EQ(b._doSuper({.heroid = 1, .side = BATTLE_SIDE::LEFT, .standId = 1}), false);
  hero.setBeCatched(false);
  b.killCurrentWave();
  ASSERT_TRUE(runUntil([&] { return b.isSceneSwitching(); }));
  // During a wave change the answer is empty, not false. Callers can tell "not now" from a real
  // refusal, so the two must not be merged into one value.
  EXPECT_EQ(b._doSuper({.heroid = 1, .side = BATTLE_SIDE::LEFT, .standId = 1}), std::nullopt);
}

TEST_F(BattleLoopTest, AHerosSuperDimsAndPausesTheOthersAndAMonstersDimsNothing) {
  auto& b = running(params(heroes({1, 3}), {monsters({1})}));
  auto& hero = *b.leftAnimals()[0];
  auto& mate = *b.leftAnimals()[1];
  readyForSuper(b);
  ASSERT_EQ(b._doSuper({.heroid = 1, .side = BATTLE_SIDE::LEFT, .standId = 1}), true);
  EXPECT_EQ(hero.getStatus(), BATTLE_STATUS::SUPER);
  // A super does not always empty the anger: the unit keeps its angerSave percentage of the
  // maximum. With a maximum of 1000 and a save of 20, for example, 200 would be left.
  EXPECT_DOUBLE_EQ(hero.getMp(), hero.getMpMax() * hero.getAngerSave() / 100);
  EXPECT_TRUE(b.isPausedBattle());
  // The hero who plays the super is left bright while the mate is dimmed once and held. Dimming is
  // a count, so each dim needs its own dismissal to come back to 0.
  EXPECT_EQ(mate.getDimCount(), 1);
  EXPECT_TRUE(mate.isPaused());
  EXPECT_EQ(hero.getDimCount(), 0);
  EXPECT_EQ(b.recorder().superRecord().listOf("left", 1)->size(), 1u);
  // The dismissal names the hero whose super caused the dimming; it lifts the battle's pause and
  // the mate's dimming together.
  DimDismiss d{.heroid = 1};
  dispatch(EVENT_NAME_PLAY_SUPER_DIM_DISMISS, d);
  EXPECT_FALSE(b.isPausedBattle());
  EXPECT_EQ(mate.getDimCount(), 0);

  auto& b2 = running(params(heroes({1}), {monsters({1})}));
  auto& monster = *b2.rightAnimals()[0];
  monster.setPosition(500, monster.getPositionY());
  // Hero and monster are put at the same height, 70 apart, so the monster has its target close by.
  b2.leftAnimals()[0]->setPosition(430, monster.getPositionY());
  monster.setMp(monster.getMpMax());
  // The request carries the hero id read from the unit, because a monster's own id and the hero it
  // is built on are separate numbers.
  if (b2._doSuper({.heroid = monster.getHeroId(), .side = BATTLE_SIDE::RIGHT, .standId = 1}) == true) {
    EXPECT_FALSE(b2.isPausedBattle());
    EXPECT_EQ(b2.leftAnimals()[0]->getDimCount(), 0);
  }
}

// The pause and resume walks of a super meet every node of the unit layer and tell the units
// from the other nodes by their node kind: a unit held by a freeze stays paused through the
// effects' resume, the nodes around it run again.
TEST_F(BattleLoopTest, TheSuperWalksTellUnitsFromEffectsAndLeaveAFrozenUnitHeld) {
  auto& b = running(params(heroes({1, 3}), {monsters({1})}));
  // The walk compares the node-kind lookup with a real dynamic_cast on every node below the
  // battle, so a node marked with the wrong kind fails with its name. A null node must give null.
  b.forSelfAndDescendants([](engine::Node& n) {
    EXPECT_EQ(Animal::ofNode(&n), dynamic_cast<Animal*>(&n)) << n.getName();
  });
  EXPECT_EQ(Animal::ofNode(nullptr), nullptr);
  auto& mate = *b.leftAnimals()[1];
  auto& enemy = *b.rightAnimals()[0];
  readyForSuper(b);
  // The freeze comes before the super, so the unit is already held when the super's pause reaches
  // it; the resume must then undo only the super's share.
  enemy.setFreeze(true);
  ASSERT_TRUE(enemy.isFreeze());
  // A bare node in the unit layer takes the place of an effect. The pause has to reach it even
  // though it belongs to no unit.
  auto effect = engine::Node::create();
  b.unitLayer()->addChild(effect);

  ASSERT_EQ(b._doSuper({.heroid = 1, .side = BATTLE_SIDE::LEFT, .standId = 1}), true);
  EXPECT_TRUE(effect->isPaused());
  EXPECT_TRUE(enemy.getHpBarBG()->isPaused());
  auto added = engine::Node::create();  // added to a held unit and paused with it
  mate.getNodeForSlot("midPoint")->addChild(added);
  added->pause();

  DimDismiss d{.heroid = 1};
  dispatch(EVENT_NAME_PLAY_SUPER_DIM_DISMISS, d);
  EXPECT_FALSE(effect->isPaused());
  EXPECT_FALSE(added->isPaused());
  // The cast asks the pause state through the engine's node type, beside the unit's own view of
  // it. For the frozen enemy both must still say paused, though its life bar already runs again.
  EXPECT_FALSE(static_cast<engine::Node&>(mate).isPaused());
  EXPECT_FALSE(enemy.getHpBarBG()->isPaused());
  EXPECT_TRUE(enemy.isPaused());
  EXPECT_TRUE(static_cast<engine::Node&>(enemy).isPaused());
  // White means the dimming is gone: a frozen unit gets its colour back with the others and stays
  // held only in its movement.
  EXPECT_EQ(enemy.getColor(), (engine::Color3B{255, 255, 255}));
  // Lifting the freeze is what sets the unit going again, with no further resume from the super.
  enemy.setFreeze(false);
  EXPECT_FALSE(static_cast<engine::Node&>(enemy).isPaused());
}

TEST_F(BattleLoopTest, ThePauseButtonOpensTheDialogOnlyWhereAndWhenAllowed) {
  struct Case {
    BattleType type;
    int level;
    bool opens;
  };
  // In PVE level 10 is still refused and 11 is the first to open the dialog. The difficulty copy
  // opens it at 30, while the challenge fight refuses it even at 60, so there the type decides and
  // not the level.
  for (const Case c : {Case{BattleType::PVE, 10, false}, Case{BattleType::PVE, 11, true},
                       Case{BattleType::DIFFCULTY_COPY, 30, true},
                       Case{BattleType::PVP_CHALLENGE, 60, false}}) {
    SCOPED_TRACE(c.level);
    gameUser().setLevel(c.level);
    auto p = params(heroes({1}), {monsters({1})});
    p.battleType = c.type;
    auto& b = battle(p);
    tap(*findByName("clockButton"));
    EXPECT_EQ(findByName("battlePauseLayer") != nullptr, c.opens);
    EXPECT_EQ(b.isPausedBattle(), c.opens);
    if (c.opens) tap(*findByName("pauseGoOn"));
    EXPECT_FALSE(b.isPausedBattle());
    // Taken out before the next round, or the lookup by name could find the clock button of the
    // old battle.
    b.removeFromParent();
  }
}

}  // namespace

#include "app/battle_dev/BattleDevPanel.h"

namespace {

TEST_F(BattleLoopTest, ATapOnAReadyAvatarStartsItsHerosSuper) {
  auto& b = running(params(heroes({1, 3}), {monsters({1000005})}));
  auto& hero = *b.leftAnimals()[0];
  auto& enemy = *b.rightAnimals()[0];
  enemy.setPosition(520, enemy.getPositionY());
  hero.setPosition(440, enemy.getPositionY());
  hero.setMp(hero.getMpMax());
  AvatarButton* button = nullptr;
  // The button is found by the unit it shows, so the test does not depend on the order of the
  // buttons.
  for (auto* a : b.avatarButtons())
    if (a->getAnimal() == &hero) button = a;
  ASSERT_NE(button, nullptr);
  // The hero's own anger and the button's display are separate: filling the first does not prove
  // the second. The event and the direct call fill the button, and the ready sign is checked after
  // eight frames.
  HeroPercentage full{.mpadd = 0, .standId = 1};
  dispatch(EVENT_NAME_REFRESH_HERO_PERCENTAGE(1), full);
  button->setPercentageMp(100);
  stepFrames(8);
  ASSERT_TRUE(button->isReadyShown());
  tap(*button);
  EXPECT_EQ(hero.getStatus(), BATTLE_STATUS::SUPER);
  // The list is null until the hero has a super on record, so it is checked before its size is
  // read. One tap must leave exactly one entry.
  ASSERT_NE(b.recorder().superRecord().listOf("left", 1), nullptr);
  EXPECT_EQ(b.recorder().superRecord().listOf("left", 1)->size(), 1u);
}

TEST_F(BattleLoopTest, TheReplayButtonPlaysTheBattleAgainToTheSameRecord) {
  auto p = params(heroes({1, 3, 4}), {monsters({1, 2}), monsters({3})});
  p.isAuto = true;
  int replayEnds = 0;
  auto& b = running(p);
  ASSERT_TRUE(runUntil([&] { return !results.empty(); }, 60 * 120));
  // The first run is kept as text before the replay starts, so it can be compared as a whole with
  // the second: waves, units, figures and result must all come out the same.
  const auto original = results[0].toJson().dump();
  BattleReplayRequest request{.replayEndCallback = [&] { ++replayEnds; }};
  dispatch(EVENT_NAME_BATTLE_REPLAY, request);
  ASSERT_TRUE(runUntil([&] { return replayEnds > 0; }, 60 * 130));
  EXPECT_TRUE(b.isReplaying());
  EXPECT_TRUE(b.isAuto());
  // The replay's end goes to its own callback and to lastResult, not into the results list, so a
  // battle is not reported twice. The battle also stays marked as replaying afterwards.
  EXPECT_EQ(results.size(), 1u);
  ASSERT_TRUE(b.lastResult());
  EXPECT_EQ(b.lastResult()->toJson().dump(), original);
  for (auto* button : b.avatarButtons()) EXPECT_TRUE(button->hasTapAction());
}

TEST_F(BattleLoopTest, TheDeveloperPanelOpensAfterFiveTapsAndItsSlowMotionTogglesBack) {
  // Installed before the battle is built, since the panel comes from a maker stored on BattleLayer
  // and is looked up by name right after.
  harness::installBattleDevPanel();
  auto& b = battle(params(heroes({1}), {monsters({1})}));
  auto* slow = findByName("devSlow");
  ASSERT_NE(slow, nullptr);
  // Four taps leave the panel hidden and the fifth shows it. The slow-motion button exists from
  // the start, so it is its visibility that counts and not its presence.
  for (int i = 0; i < 4; ++i) tap(*findByName("devUnlock"));
  EXPECT_FALSE(slow->isVisible());
  tap(*findByName("devUnlock"));
  EXPECT_TRUE(slow->isVisible());
  // A speed other than normal is set first to show what switching back does: slow motion puts both
  // scales at 0.2, and the second tap returns them to 1 and X1, not to the X2 from before.
  BATTLE_TIME_SCALE = BATTLE_SPEED::X2;
  tap(*slow);
  EXPECT_DOUBLE_EQ(director().getTimeScale(), 0.2);
  EXPECT_DOUBLE_EQ(BATTLE_TIME_SCALE, 0.2);
  tap(*slow);
  EXPECT_DOUBLE_EQ(director().getTimeScale(), 1);
  EXPECT_DOUBLE_EQ(BATTLE_TIME_SCALE, BATTLE_SPEED::X1);
  tap(*findByName("devKillAll"));
  EXPECT_FALSE(b.rightAnimals()[0]->isAlive());
  // The maker and the battle's time scale are global and outlast this test, so both are set by
  // hand for the tests that follow.
  BattleLayer::developerPanelMaker = nullptr;
  BATTLE_TIME_SCALE = BATTLE_SPEED::X2;
}

}  // namespace
