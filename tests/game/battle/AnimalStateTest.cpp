// A unit's flags, pauses, dimming and numbers are read by every rule of the battle; refusals and
// the pause combinations decide whether a unit can be stopped at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "src/battle/BattleEvent.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/BattleUnitFixture.h"

namespace {

using vxtest::BattleUnitTest;
using Value = engine::json::Value;

// Supplies units that resist control for different reasons: a flag set on a hero, being a world
// boss, and an immunity carried by the monster's row. Keeping the reasons apart lets the tests
// show which setter listens to which.
class AnimalStateTest : public BattleUnitTest {
 protected:
  std::shared_ptr<Animal> immune() {
    auto u = hero(1);
    u->setImmuneControl(true);
    return u;
  }
  std::shared_ptr<Animal> worldBoss() { return monster(8001001); }  // 801, also res 1
  std::shared_ptr<Animal> immunised() { return monster(50); }       // res 1, model 306
};

TEST_F(AnimalStateTest, ControlSettersRefuseAsTheUnitsImmunitiesSay) {
  using Setter = std::function<void(Animal&, bool)>;
  using Getter = std::function<bool(const Animal&)>;
  // The setters and getters are held as callables taking the unit, so one loop can drive all the
  // flags. The three booleans say which kind of immunity refuses the flag.
  struct Flag {
    const char* name;
    Setter set;
    Getter get;
    bool refusedByImmunity, refusedByWorldBoss, refusedByMonsterImmunity;
  };
  // Silence and charm still work on a monster that is immune only through its row, while the three
  // that stop a unit do not. Being unable to move is refused by nobody.
  const Flag flags[] = {
      {"silence", &Animal::setSilence, &Animal::isSilence, true, true, false},
      {"charm", &Animal::setAddict, &Animal::isAddict, true, true, false},
      {"freeze", &Animal::setFreeze, &Animal::isFreeze, true, true, true},
      {"frozen", &Animal::setFrozen, &Animal::isFrozen, true, true, true},
      {"petrified", &Animal::setPetrifaction, &Animal::isPetrifaction, true, true, true},
      {"cannot move", &Animal::setCannotMove, &Animal::isCannotMove, false, false, false},
  };
  for (const auto& f : flags) {
    struct Unit {
      std::shared_ptr<Animal> unit;
      bool refused;
    };
    // The units are made anew for each flag, so a pause left by one flag cannot colour the next.
    // The world boss is immune through its row as well, so it refuses when either reason does.
    const Unit units[] = {{hero(3), false},
                          {immune(), f.refusedByImmunity},
                          {worldBoss(), f.refusedByWorldBoss || f.refusedByMonsterImmunity},
                          {immunised(), f.refusedByMonsterImmunity}};
    for (const auto& u : units) {
      f.set(*u.unit, true);
      EXPECT_EQ(f.get(*u.unit), !u.refused) << f.name << " on " << u.unit->getId();
      // Clearing must work on every unit, also on one that refused the flag, and leave it false.
      f.set(*u.unit, false);
      EXPECT_FALSE(f.get(*u.unit)) << f.name;
    }
  }
}

TEST_F(AnimalStateTest, PauseStatesHoldTheUnitUntilTheLastEnds) {
  auto unit = hero(1);
  unit->setFreeze(true);
  EXPECT_TRUE(unit->isPaused());
  // The pause has to reach the slot nodes too, as children keep their own pause state.
  EXPECT_TRUE(unit->isPaused() && unit->getNodeForSlot("root")->isPaused());
  unit->setFreeze(true);  // the current value: nothing more
  unit->setFrozen(true);
  // One clear ends the freeze although it was set twice: the states are flags, not counters.
  unit->setFreeze(false);
  EXPECT_TRUE(unit->isPaused());  // still frozen
  unit->setFrozen(false);
  EXPECT_FALSE(unit->isPaused());
  EXPECT_FALSE(unit->getNodeForSlot("root")->isPaused());

  // Petrification is shown grey and holds through freeze; its end lets the unit go.
  unit->setPetrifaction(true);
  // Petrification sets the freeze flag along with its own, so code that asks only for freeze also
  // sees a petrified unit as stopped.
  EXPECT_TRUE(unit->isFreeze());
  ASSERT_TRUE(unit->getGLProgramState());
  unit->setPetrifaction(false);
  EXPECT_FALSE(unit->isFreeze());
  EXPECT_FALSE(unit->isPaused());
  // The grey is a program state on the unit, and it has to be taken off again or the unit would
  // stay grey after it moves.
  EXPECT_EQ(unit->getGLProgramState(), nullptr);

  // Petrification over a frozen unit ends without resuming it.
  unit->setFrozen(true);
  unit->setPetrifaction(true);
  unit->setPetrifaction(false);
  // Ending petrification clears the freeze it brought, but frozen is a separate flag and still
  // holds the unit.
  EXPECT_TRUE(unit->isPaused());
  unit->setFrozen(false);
  EXPECT_FALSE(unit->isPaused());
}

// Two independent reasons can pause a unit: a control state and the scene. The unit runs only when
// both are gone, and the buff nodes wait only for the scene.
TEST_F(AnimalStateTest, NormalAndBuffPausesTogether) {
  auto unit = hero(1);
  auto buffNode = engine::Node::create();
  unit->getBuffAddNode(2)->addChild(buffNode);
  // Being a child of a buff node is not enough for this test's purpose: the mark is what names the
  // node as one to be spared by a control pause.
  unit->markBuffNode(buffNode.get(), true);

  unit->setFrozen(true);  // a control pause spares the buff nodes and the HP bar
  EXPECT_FALSE(buffNode->isPaused());
  EXPECT_FALSE(unit->getHpBarBG()->isPaused());
  EXPECT_FALSE(unit->getUnPauseNode()->isPaused());
  EXPECT_TRUE(unit->getNodeForSlot("midPoint")->isPaused());

  unit->pauseSelf();  // the scene pauses it: now buff nodes wait too
  EXPECT_TRUE(buffNode->isPaused());
  unit->setFrozen(false);  // the buff's end does not resume a scene-paused unit
  EXPECT_TRUE(unit->isPaused());
  unit->setFrozen(true);
  unit->resumeSelf();  // the scene's resume leaves a frozen unit paused
  EXPECT_TRUE(unit->isPaused());
  // The scene's own pause is over at this point although the unit still stands, so the two
  // questions have different answers.
  EXPECT_FALSE(unit->isNormalPaused());
  unit->setFrozen(false);
  EXPECT_FALSE(unit->isPaused());
  EXPECT_FALSE(buffNode->isPaused());
}

// Buffs end by timers on their nodes. If freeze stopped those timers as well, a freeze could never
// run out by itself.
TEST_F(AnimalStateTest, BuffNodesKeepTheirTimersDuringAControlPauseOnly) {
  auto unit = hero(1);
  auto buffNode = engine::Node::create();
  unit->getBuffAddNode(1)->addChild(buffNode);
  unit->markBuffNode(buffNode.get(), true);
  int fired = 0;
  buffNode->runAction(engine::Sequence::create(
      {engine::DelayTime::create(2), engine::CallFunc::create([&] { ++fired; })}));
  unit->setFreeze(true);
  // Steps slightly past the two seconds, so that the result does not hang on the exact frame.
  stepSeconds(2.1);
  EXPECT_EQ(fired, 1);

  fired = 0;
  buffNode->runAction(engine::Sequence::create(
      {engine::DelayTime::create(2), engine::CallFunc::create([&] { ++fired; })}));
  // The freeze from above is still on, so both pauses hold now, and the scene's is the one that
  // stops the timer.
  unit->pauseSelf();
  stepSeconds(3);
  EXPECT_EQ(fired, 0);
  unit->setFreeze(false);
  unit->resumeSelf();
  // The waiting action was kept, not dropped: it fires once after the unit is released.
  stepSeconds(2.1);
  EXPECT_EQ(fired, 1);
}

TEST_F(AnimalStateTest, DimmingAndItsCount) {
  auto unit = hero(1);
  std::vector<long long> dismissed;
  // The listener writes into a local vector by reference, so it is removed again before the test
  // ends.
  vx::addEventListener({EVENT_NAME_PLAY_SUPER_DIM_DISMISS, [&](engine::EventCustom& e) {
                          dismissed.push_back(
                              BattleEvent::payloadOf<BattleEvent::DimDismiss>(e)->heroid);
                        }});
  unit->showDim(true);
  EXPECT_TRUE(unit->isDim());
  // Dimming colours the slot nodes as well, so what hangs in the slots darkens with the unit.
  EXPECT_EQ(unit->getNodeForSlot("midPoint")->getColor(), BATTLE_DIM_COLOR);
  unit->setDimCount(2);
  EXPECT_EQ(unit->getDimCount(), 2);
  // A negative count and an absent one both become 0, so readers never meet a count below zero.
  unit->setDimCount(-1);
  EXPECT_EQ(unit->getDimCount(), 0);
  unit->setDimCount(std::nullopt);
  EXPECT_EQ(unit->getDimCount(), 0);
  unit->setDimCount(3);
  // Ends the dimming whatever the count, here 3, and sends one dismissal carrying the hero id. The
  // count changes above send none.
  unit->_removeSelfDim();
  EXPECT_FALSE(unit->isDim());
  EXPECT_EQ(unit->getDimCount(), 0);
  EXPECT_EQ(unit->getColor(), (engine::Color3B{255, 255, 255}));
  EXPECT_EQ(dismissed, (std::vector<long long>{1}));
  vx::removeEventListener(EVENT_NAME_PLAY_SUPER_DIM_DISMISS);
}

TEST_F(AnimalStateTest, NumbersRepairedOrBounded) {
  struct Quality {
    int advance;
    int grade;
  };
  // The rows sit on the edges of the grades: 3 is still grade 2 and 4 is grade 3, 10 is grade 4
  // and 11 grade 5, 15 is grade 5 and 16 grade 6. Zero and negative phases are held at grade 1.
  for (auto q : {Quality{0, 1},
                 {1, 1},
                 {3, 2},
                 {4, 3},
                 {6, 3},
                 {10, 4},
                 {11, 5},
                 {15, 5},
                 {16, 6},
                 {20, 6},
                 {-2, 1}}) {
    Value record{{"level", 1},
                 {"star", 1},
                 {"phase", q.advance},
                 {"skill", Value::array({1, 1, 1, 1, 1, 1})}};
    EXPECT_EQ(build({.id = 1, .data = record})->getQuality(), q.grade) << q.advance;
  }
  Value noRank = gameData().getRowByPrimaryKey("MonsterList", "1");
  noRank.erase("rank");
  EXPECT_EQ(build({.id = 1, ._type = ANIMAL_TYPE::MONSTER, .monster = noRank})->getQuality(), 1);

  struct Ground {
    double y;
    int line;
  };
  // For positive heights the switch lies at .4, not at .5: 100.4 goes up to 101, 100.39 down to
  // 100. Both negative rows go to the line below, so -3.2 gives -4.
  for (auto g : {Ground{100.4, 101}, {100.39, 100}, {100, 100}, {0.4, 1}, {-3.6, -4}, {-3.2, -4}}) {
    EXPECT_EQ(Animal::roundGroundLine(g.y), g.line) << g.y;
  }
  auto unit = hero(1);
  EXPECT_EQ(unit->getDefualtRootY(), 0);
  EXPECT_EQ(unit->getLineNum(), 0);
  unit->setPosition(10, 225.5);
  unit->setDefualtRootY();  // from the root slot
  // The fraction .5 is past the .4 switch, so 225.5 becomes 226.
  EXPECT_EQ(unit->getDefualtRootY(), 226);
  unit->setDefualtRootY(180);
  EXPECT_EQ(unit->getDefualtRootY(), 180);
  // Not a number is answered differently by each setter: the line becomes 0, the move speed goes
  // back to 1, and the speed scale keeps its last value, 1.5.
  unit->setLineNum(std::nan(""));
  EXPECT_EQ(unit->getLineNum(), 0);
  unit->setLineNum(7);
  EXPECT_EQ(unit->getLineNum(), 7);

  // A move speed of 0 is raised to 0.1, so a slowed unit still gets somewhere.
  unit->setMoveSpeedScale(0);
  EXPECT_EQ(unit->getMoveSpeedScale(), 0.1);
  unit->setMoveSpeedScale(std::nan(""));
  EXPECT_EQ(unit->getMoveSpeedScale(), 1);
  unit->setSpeedScale(1.5);
  unit->setSpeedScale(std::nan(""));
  EXPECT_EQ(unit->getSpeedScale(), 1.5);

  unit->setHpNow(-5);
  EXPECT_EQ(unit->getHpNow(), 0);
  unit->setMp(99999);
  EXPECT_EQ(unit->getMp(), 1500);
  unit->setMp(-1);
  EXPECT_EQ(unit->getMp(), 0);
  Value noMax = gameData().getRowByPrimaryKey("MonsterList", "1");
  noMax.erase("powermax");
  EXPECT_EQ(build({.id = 1, ._type = ANIMAL_TYPE::MONSTER, .monster = noMax})->getMpMax(), 1000);
}

TEST_F(AnimalStateTest, StatsMoveWithBuffsAndOriginsStay) {
  auto unit = hero(1);  // physical attack 60
  // The first argument is a code that picks the stat: 3 is physical attack, 9 is crit. An unknown
  // code is ignored without touching another stat.
  unit->setAttributesByBuff(3, 25);
  unit->setAttributesByBuff(9, 10);
  unit->setAttributesByBuff(22, 1000);  // no stat of that code
  EXPECT_EQ(unit->getAttackWuLiNow(), 85);
  EXPECT_EQ(unit->getAttackWuLiOrigin(), 60);
  EXPECT_EQ(unit->getCritNow(), 10);
  // A buff is ended by applying its negative, so the sum has to come back exactly: 60 + 25 - 25 =
  // 60.
  unit->setAttributesByBuff(3, -25);
  EXPECT_EQ(unit->getAttackWuLiNow(), 60);
  unit->setAttributesByBuff(21, 30);
  EXPECT_EQ(unit->getAntiangercostNow(), 30);
  EXPECT_EQ(unit->getAngerSave(), 0);  // the fixed copy ignores buffs
}

TEST_F(AnimalStateTest, EnemyMpTimerRunsOnTheVirtualClock) {
  auto enemy = monster(1);
  // The timer needs the right side and a running fight. It then adds 50 every 5 seconds.
  enemy->setSide(BATTLE_SIDE::RIGHT);
  enemy->setInFight(true);
  stepSeconds(4.9);
  EXPECT_EQ(enemy->getMp(), 0);
  stepSeconds(0.2);
  EXPECT_EQ(enemy->getMp(), 50);
  enemy->setInFight(true);  // replaces the timer: the next gain is 5 s from now
  stepSeconds(4.8);
  EXPECT_EQ(enemy->getMp(), 50);
  // This is 10.2 s from the first start. Had the old timer survived, both would have fired by now
  // and the sum would be 150.
  stepSeconds(0.3);
  EXPECT_EQ(enemy->getMp(), 100);
  enemy->pauseSelf();
  stepSeconds(10);
  EXPECT_EQ(enemy->getMp(), 100);
  enemy->resumeSelf();
  enemy->setInFight(false);
  stepSeconds(10);
  EXPECT_EQ(enemy->getMp(), 100);

  auto player = hero(1);
  // A hero on the default left side gets no such timer.
  player->setInFight(true);
  stepSeconds(10);
  EXPECT_EQ(player->getMp(), 0);
}

// Moves each value away from its start first, since a value already at its start would pass
// without being reset.
TEST_F(AnimalStateTest, ResetRestoresTheBattleStartButKeepsAngerShieldAndPlace) {
  auto unit = hero(1);
  unit->setSide(BATTLE_SIDE::RIGHT);
  unit->setStandId(3);
  unit->setWave(2);
  unit->setMp(400);
  unit->setHpExtra(120);
  unit->setHpNow(10);
  unit->setSilence(true);
  unit->setCannotMove(true);
  unit->setFrozen(true);
  unit->setAddict(true);
  unit->setTargetable(false);
  unit->setHurtable(false);
  unit->setBeCatched(true);
  // Comes after the control flags on purpose: an immune unit would refuse silence, frozen and
  // charm, and the test would then reset nothing.
  unit->setImmuneControl(true);
  unit->setMoveSpeedScale(2);
  unit->setSpeedScale(0.5);
  unit->setAttributesByBuff(4, 50);
  unit->setNormalAtkCount(4);
  unit->gotoNextAttackProcessIndex();
  unit->setLastAttackTime(3);
  unit->setOpacity(10);
  unit->getNodeForSlot("firePoint")->addChild(engine::Node::create());
  unit->getNodeForSlot("root")->setVisible(false);

  unit->reset();

  // Hp goes back to what the unit began with, which can be less than its total.
  EXPECT_EQ(unit->getHpNow(), unit->getHpBegin());
  EXPECT_FALSE(unit->isSilence() || unit->isCannotMove() || unit->isFrozen() || unit->isAddict() ||
               unit->isBeCatched() || unit->isImmuneControl());
  EXPECT_TRUE(unit->isTargetable() && unit->isHurtable() && unit->isAlive());
  EXPECT_FALSE(unit->isPaused());
  EXPECT_EQ(unit->getMoveSpeedScale(), 1);
  EXPECT_EQ(unit->getSpeedScale(), 1);
  // The 50 added by the buff above is gone, and the stat is back at its origin.
  EXPECT_EQ(unit->getDefenseWuLiNow(), unit->getDefenseWuLiOrigin());
  EXPECT_EQ(unit->getNormalAtkTimes(), 0);
  EXPECT_EQ(unit->getProcessIndex(), -1);
  EXPECT_EQ(unit->getLastAttackTime(), 0);
  EXPECT_EQ(unit->getOpacity(), 255);
  EXPECT_EQ(unit->getStatus(), BATTLE_STATUS::IDLE);
  EXPECT_EQ(unit->getNowAniName(), "idle");
  EXPECT_EQ(unit->getNodeForSlot("firePoint")->getChildrenCount(), 0u);
  EXPECT_TRUE(unit->getNodeForSlot("root")->isVisible());
  EXPECT_FLOAT_EQ(unit->getHpBar()->getPercentage(), 100);
  // Kept as they were.
  EXPECT_EQ(unit->getMp(), 400);
  EXPECT_EQ(unit->getHpExtra(), 120);
  EXPECT_EQ(unit->getSide(), BATTLE_SIDE::RIGHT);
  EXPECT_EQ(unit->getStandId(), 3);
  EXPECT_EQ(unit->getWave(), 2);
}

TEST_F(AnimalStateTest, RemovingBuffsEndsHidingAndCaughtAndTheSpeedScale) {
  auto unit = hero(1);
  // Hiding is shown through a program state, so removing the buffs has to clear both the flag and
  // the look.
  unit->setHiding(true);
  ASSERT_TRUE(unit->getGLProgramState());
  unit->setBeCatched(true);
  unit->setSpeedScale(1.8);
  unit->getBuffAddNode(2)->addChild(engine::Node::create());
  unit->getBuffAddNode(7)->addChild(engine::Node::create());  // a kind made on demand
  unit->removeBuffEffect();
  EXPECT_FALSE(unit->isHiding());
  EXPECT_EQ(unit->getGLProgramState(), nullptr);
  EXPECT_FALSE(unit->isBeCatched());
  EXPECT_EQ(unit->getSpeedScale(), 1);
  EXPECT_EQ(unit->getBuffAddNode(2)->getChildrenCount(), 0u);
  EXPECT_EQ(unit->getBuffAddNode(7)->getChildrenCount(), 1u);  // not looked into
}

}  // namespace
