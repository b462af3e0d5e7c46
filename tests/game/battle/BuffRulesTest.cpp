// Which buffs a hit lands, how many draws that costs, what a stack does over its life, and when a
// talent fires: each changes the battle record, and each must undo exactly what it did.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Json.h"
#include "tests/game/battle/CombatFixture.h"

namespace {

using vxtest::CombatTest;
using Value = engine::json::Value;
using vx::action::type;

TEST_F(CombatTest, TimingTwoLandsEnemyBuffsOnTheFirstHitAndSelfBuffsOnTwo) {
  auto a = fighter({{"physicalattack", 100}});
  auto b = fighter({{"hp", 100000}}, BATTLE_SIDE::RIGHT);
  SkillRow s = strike([](SkillRow& k) { k.timing = 2; });
  withBuff(s, 0, 2, 2);  // antiattack down on the target
  withBuff(s, 1, 6, 1);  // physical attack up on the caster
  std::vector<std::size_t> draws;
  for (int i = 0; i < 3; ++i) {
    hub->queries.clear();
    hub->rolls = {0, 0, 0};
    hit(*a, s, {b.get()});
    draws.push_back(hub->queries.size());
  }
  // hit roll + enemy buff + self buff; hit roll + self buff; hit roll.
  EXPECT_EQ(draws, (std::vector<std::size_t>{3, 2, 1}));
  EXPECT_EQ(b->getAntiattackNow(), -15);
  EXPECT_NEAR(a->getAttackWuLiNow(), 115, 1e-9);  // one stack: the second replaced the first

  // Any other timing applies on every hit.
  SkillRow every = s;
  every.timing = 1;
  hub->queries.clear();
  hub->rolls = {0, 0, 0, 0, 0, 0};
  hit(*a, every, {b.get()});
  hit(*a, every, {b.get()});
  EXPECT_EQ(hub->queries.size(), 6u);
}

TEST_F(CombatTest, EveryLivingTargetCostsOneBuffDraw) {
  auto a = fighter({{"level", 1}});
  auto low = fighter({{"level", 2}}, BATTLE_SIDE::RIGHT);
  auto high = fighter({{"level", 3}}, BATTLE_SIDE::RIGHT);
  SkillRow s = strike([](SkillRow& k) { k.basedata = 1; });  // buff only
  withBuff(s, 0, 36, 2);  // stun: 40 % up to twice the skill level, 20 % above
  hub->rolls = {30, 30};
  hit(*a, s, {low.get(), high.get()});
  EXPECT_EQ(hub->queries.size(), 2u);
  EXPECT_EQ(low->getStatus(), BATTLE_STATUS::DIZZ);
  EXPECT_NE(high->getStatus(), BATTLE_STATUS::DIZZ);

  // Buff 249 lands whatever its draw says, and still draws.
  SkillRow always = strike([](SkillRow& k) { k.basedata = 1; });
  withBuff(always, 0, 249, 2);
  hub->queries.clear();
  hub->rolls = {100};
  hit(*a, always, {high.get()});
  EXPECT_EQ(hub->queries.size(), 1u);
  EXPECT_EQ(high->getAntiattackNow(), -20);
  // A target that cannot be hurt takes none, after its draw.
  high->setHurtable(false);
  SkillRow sure = strike([](SkillRow& k) { k.basedata = 1; });
  withBuff(sure, 0, 6, 2);
  hub->queries.clear();
  hub->rolls = {0};
  hit(*a, sure, {high.get()});
  EXPECT_EQ(hub->queries.size(), 1u);
  EXPECT_EQ(high->getAttackWuLiNow(), 0);
}

TEST_F(CombatTest, BuffAmounts) {
  auto caster = fighter({{"physicalattack", 200}});
  auto target = fighter({{"physicalattack", 500}, {"hp", 4000}}, BATTLE_SIDE::RIGHT);
  SkillRow s = strike([](SkillRow& k) { k.level = 3; });
  struct Case {
    const char* name;
    int code, argumenttype;
    double argument, pg, bg;
    std::optional<double> skillHurt;
    double amount;
  };
  const Case cases[] = {
      {"flat", 40, 1, 50, 0, 10, std::nullopt, 70},
      {"share of the hit", 2, 2, 3000, 500, 5, 1000, 1000 * (0.3 + 0.1) + 10},
      {"share of the raw damage now", 2, 2, 3000, 0, 0, std::nullopt, 200 * 0.3},
      {"of maximum HP", 2, 3, 400, 0, 0, std::nullopt, 160},
      {"of origin attack", 3, 3, 1500, 0, 0, std::nullopt, 75},
      {"percent points", 9, 3, 1500, 100, 0, std::nullopt, 17},
      {"attack speed is always type 3", 24, 1, 1000, 0, 0, std::nullopt, 0.1},
      {"shield type 3 reads as 2", 29, 3, 5000, 0, 0, 400, 200},
      {"other argument type", 3, 7, 1500, 0, 0, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    BuffRow b{.buffid = 1,
              .type = 1,
              .buffeffect = c.code,
              .argumenttype = c.argumenttype,
              .argument = c.argument,
              .buffprobabilitygrow = c.pg,
              .buffbasicgrow = c.bg};
    EXPECT_NEAR(caster->_getBuffHurt(s, b, target.get(), c.skillHurt), c.amount, 1e-9) << c.name;
  }
}

TEST_F(CombatTest, StackLimitsAndEachStopRunsOnce) {
  auto a = fighter();
  auto b = fighter({{"physicaldefence", 100}});
  SkillRow self = strike([](SkillRow& k) { k.targettype = 1; });
  withBuff(self, 0, 8, 1);  // physical defence +20 %, one stack
  for (int i = 0; i < 2; ++i) {
    hub->rolls = {0};
    hit(*b, self, {});
  }
  EXPECT_EQ(b->getBuffCount(*self._buffData[0]), 1);
  EXPECT_NEAR(b->getDefenseWuLiNow(), 120, 1e-9);
  stepSeconds(8.1);  // the first stack's timer was taken with its node
  EXPECT_NEAR(b->getDefenseWuLiNow(), 100, 1e-9);
  EXPECT_EQ(b->getBuffCount(*self._buffData[0]), 0);

  SkillRow speed = strike([](SkillRow& k) { k.targettype = 1; });
  withBuff(speed, 0, 1, 1);  // attack speed +0.1, three stacks
  for (int i = 0; i < 4; ++i) {
    hub->rolls = {0};
    hit(*a, speed, {});
    stepSeconds(1);
  }
  EXPECT_EQ(a->getBuffCount(*speed._buffData[0]), 3);
  EXPECT_NEAR(a->getSpeedScale(), 1.1, 1e-9);  // set, not added
  // The first of the three to end puts the scale back to 1 while two still live; the server
  // computes it so.
  stepSeconds(12.1);
  EXPECT_EQ(a->getBuffCount(*speed._buffData[0]), 2);
  EXPECT_EQ(a->getSpeedScale(), 1);
}

TEST_F(CombatTest, CountedControlsEndWithTheirLastStack) {
  auto a = fighter();
  auto b = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  SkillRow stun1 = strike([](SkillRow& k) { k.basedata = 1; });
  withBuff(stun1, 0, 36, 2);
  SkillRow stun2 = stun1;
  withBuff(stun2, 0, 74, 2);
  SkillRow root1 = stun1;
  withBuff(root1, 0, 44, 2);
  SkillRow root2 = stun1;
  withBuff(root2, 0, 82, 2);
  hub->rolls = {0, 0};
  hit(*a, stun1, {b.get()});
  hit(*a, root1, {b.get()});
  stepSeconds(1);
  hub->rolls = {0, 0};
  hit(*a, stun2, {b.get()});
  hit(*a, root2, {b.get()});
  stepSeconds(1.5);  // the first stun has ended
  EXPECT_EQ(b->getStatus(), BATTLE_STATUS::DIZZ);
  stepSeconds(1);
  EXPECT_EQ(b->getStatus(), BATTLE_STATUS::IDLE);
  EXPECT_TRUE(b->isCannotMove());  // the first root ended at 3 s
  stepSeconds(1.1);
  EXPECT_FALSE(b->isCannotMove());

  // Refused where the unit is immune.
  auto boss = monster(8001001);
  hub->rolls = {0};
  hit(*a, stun1, {boss.get()});
  EXPECT_NE(boss->getStatus(), BATTLE_STATUS::DIZZ);
}

TEST_F(CombatTest, BurnTicksFourTimes) {
  auto a = fighter({{"physicalattack", 1000}});
  auto b = fighter({{"hp", 100000}}, BATTLE_SIDE::RIGHT);
  SkillRow burn = strike([](SkillRow& k) { k.timing = 1; });
  withBuff(burn, 0, 5, 2);
  hub->rolls = {50, 0};
  hit(*a, burn, {b.get()});
  double start = b->getHpNow();
  auto lostAt = [&](double seconds) {
    stepSeconds(seconds);
    return start - b->getHpNow();
  };
  EXPECT_EQ(lostAt(2.4), 0);
  EXPECT_NEAR(lostAt(0.2), 300, 1e-9);
  EXPECT_NEAR(lostAt(2.5), 600, 1e-9);
  EXPECT_NEAR(lostAt(2.5), 900, 1e-9);
  EXPECT_NEAR(lostAt(2.5), 1200, 1e-9);
  EXPECT_NEAR(lostAt(5), 1200, 1e-9);
  EXPECT_EQ(b->getBuffCount(*burn._buffData[0]), 0);
}

// The death ends the target's buffs while the killing stack is still starting; the stack then
// lands in the target's list and ends there. (Dropping the lists at the death left the stack to
// be written into freed memory: the sanitizer build reports it, and whole battles crashed.)
TEST_F(CombatTest, ABuffThatKillsItsTargetAsItStartsEndsOnTheDeadTarget) {
  auto a = fighter({{"physicalattack", 100000}});
  auto b = fighter({{"hp", 2}}, BATTLE_SIDE::RIGHT);
  auto c = fighter({{"hp", 100000}}, BATTLE_SIDE::RIGHT);
  SkillRow s = strike([](SkillRow& k) { k.basedata = 1; });  // buff only
  withBuff(s, 0, 98, 2);  // damage at once: 30 % of the skill's hurt, 3 here
  SkillRow slow = strike([](SkillRow& k) { k.basedata = 1; });
  withBuff(slow, 0, 6, 2);  // a lasting stack the death ends
  hub->rolls = {0, 0, 0, 0, 0, 0};
  hit(*a, slow, {b.get()});
  ASSERT_EQ(b->getBuffCount(*slow._buffData[0]), 1);
  hit(*a, s, {b.get(), c.get()});
  ASSERT_FALSE(b->isAlive());
  EXPECT_EQ(b->getBuffCount(*slow._buffData[0]), 0);
  EXPECT_EQ(b->getBuffCount(*s._buffData[0]), 0);
  EXPECT_NEAR(c->getHpNow(), 100000 - 3, 1e-9);  // the next target still takes its share
  stepSeconds(2);
  EXPECT_EQ(b->getBuffCount(*slow._buffData[0]), 0);
}

TEST_F(CombatTest, HealOverTimeScalesByBothHealStats) {
  auto healer = fighter({{"heal", 20}});
  auto friendUnit = fighter({{"behealed", 10}});
  friendUnit->setHpNow(100);
  SkillRow heal = strike([](SkillRow& k) {
    k.targettype = 2;
    k.basedata = 1;
  });
  withBuff(heal, 0, 97, 2);  // 4 % of maximum HP every 2 s, never at once
  hub->rolls = {0};
  hit(*healer, heal, {friendUnit.get()});
  EXPECT_EQ(friendUnit->getHpNow(), 100);
  stepSeconds(2.05);
  EXPECT_NEAR(friendUnit->getHpNow(), 100 + 40 * 1.2 * 1.1, 1e-6);
}

TEST_F(CombatTest, SilenceEndsASuperButNotANormalAttack) {
  auto a = fighter();
  auto b = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  SkillRow silence = strike([](SkillRow& k) { k.basedata = 1; });
  withBuff(silence, 0, 38, 2);
  b->playAnimation("atk");
  hub->rolls = {0};
  hit(*a, silence, {b.get()});
  EXPECT_TRUE(b->isSilence());
  EXPECT_EQ(b->getStatus(), BATTLE_STATUS::ATTACK);
  auto c = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  c->playAnimation("atk0");
  c->setDimCount(1);
  hub->rolls = {0};
  hit(*a, silence, {c.get()});
  EXPECT_EQ(c->getStatus(), BATTLE_STATUS::IDLE);
  EXPECT_EQ(c->getDimCount(), 0);
}

TEST_F(CombatTest, FreezeEndingWhileDimmedLeavesTheUnitForTheSuper) {
  auto a = fighter();
  auto b = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  SkillRow freeze = strike([](SkillRow& k) { k.basedata = 1; });
  withBuff(freeze, 0, 37, 2);  // 2.5 s
  hub->rolls = {0};
  hit(*a, freeze, {b.get()});
  ASSERT_TRUE(b->isFreeze());
  b->setDimCount(1);  // another unit's super dims it (its buff nodes keep running)
  stepSeconds(2.6);
  EXPECT_FALSE(b->isFreeze());
  EXPECT_TRUE(b->isPaused());
}

TEST_F(CombatTest, ShieldsReplaceAndTheStrongOneBlocks) {
  auto a = fighter({{"physicalattack", 1000}});
  SkillRow shield = strike([](SkillRow& k) { k.targettype = 1; });
  withBuff(shield, 0, 7, 1);  // 60 % of the hit
  SkillRow strong = strike([](SkillRow& k) { k.targettype = 1; });
  withBuff(strong, 0, 275, 1);  // 90 %
  hub->rolls = {0};
  hit(*a, shield, {});
  EXPECT_NEAR(a->getHpExtra(), 600, 1e-9);
  hub->rolls = {0};
  hit(*a, strong, {});
  EXPECT_NEAR(a->getHpExtra(), 900, 1e-9);
  EXPECT_FALSE(a->getBuffNodesById(7));
  hub->rolls = {0};
  hit(*a, shield, {});  // refused while 275 lives
  EXPECT_NEAR(a->getHpExtra(), 900, 1e-9);
  // Using the shield up ends its buff.
  a->runActionTip({.blood = -900, ._type = type::wuligongji});
  EXPECT_FALSE(a->getBuffNodesById(275));

  // An older shield's expiry empties a newer one; the server computes it so.
  auto b = fighter({{"physicalattack", 1000}});
  SkillRow older = strike([](SkillRow& k) { k.targettype = 1; });
  withBuff(older, 0, 267, 1);  // 50 % for 6 s
  hub->rolls = {0};
  hit(*b, older, {});
  stepSeconds(1);
  hub->rolls = {0};
  hit(*b, shield, {});  // 60 % for 8 s; 267 is not one of the shields it ends
  EXPECT_NEAR(b->getHpExtra(), 600, 1e-9);
  stepSeconds(5.1);
  EXPECT_TRUE(b->getBuffNodesById(7));
  EXPECT_EQ(b->getHpExtra(), 0);
}

TEST_F(CombatTest, TalentsFireOnlyForTheirHeroesAndNeverInsideThemselves) {
  // Hero 41's talent strikes whenever it deals damage; its own strike does not raise it again.
  auto kangaroo = fighter({{"physicalattack", 100}}, BATTLE_SIDE::LEFT, 41);
  auto enemy = fighter({{"hp", 100000}}, BATTLE_SIDE::RIGHT);
  hub->attackable = Animal::UnitList{enemy.get()};
  SkillRow s = strike();
  hub->rolls = {50, 50, 50};
  hit(*kangaroo, s, {enemy.get()});
  EXPECT_NEAR(100000 - enemy->getHpNow(), 100 + 30, 1e-9);
  EXPECT_EQ(hub->queries.size(), 2u);

  // A unit of another model never fires, whatever the trigger.
  auto plain = fighter();
  hub->targetQueries = 0;
  for (int t = 100; t <= 105; ++t) plain->doTalent(t, enemy.get());
  EXPECT_EQ(hub->targetQueries, 0);
}

TEST_F(CombatTest, NormalHitCountTalentFiresEveryThirdHit) {
  auto ape = fighter({{"physicalattack", 100}}, BATTLE_SIDE::LEFT, 34);
  auto enemy = fighter({{"hp", 100000}}, BATTLE_SIDE::RIGHT);
  hub->attackable = Animal::UnitList{enemy.get()};
  SkillRow& normal = ape->getSkill(SkillSlot::skillid);
  normal.hittype = 2;
  std::vector<int> talentHits;
  for (int i = 0; i < 6; ++i) {
    double before = enemy->getHpNow();
    hub->rolls = {50, 50};
    hit(*ape, normal, {enemy.get()});
    talentHits.push_back(before - enemy->getHpNow() > 100 + 1e-9 ? 1 : 0);
  }
  EXPECT_EQ(talentHits, (std::vector<int>{0, 0, 1, 0, 0, 1}));
}

TEST_F(CombatTest, LowHpTalentAndItsLock) {
  auto goat = fighter({{"physicaldefence", 100}}, BATTLE_SIDE::LEFT, 46);
  hub->attackable = Animal::UnitList{goat.get()};
  goat->runActionTip({.blood = -600, ._type = type::wuligongji});  // 40 %: not yet
  EXPECT_EQ(goat->getDefenseWuLiNow(), 100);
  hub->rolls = {0};
  goat->runActionTip({.blood = -150, ._type = type::wuligongji});  // 25 %
  EXPECT_NEAR(goat->getDefenseWuLiNow(), 130, 1e-9);
  EXPECT_TRUE(goat->hasTalentLock());
  hub->targetQueries = 0;
  goat->runActionTip({.blood = -10, ._type = type::wuligongji});  // locked for 5 s
  EXPECT_EQ(hub->targetQueries, 0);
  stepSeconds(5.1);
  EXPECT_FALSE(goat->hasTalentLock());
  hub->rolls = {0};
  goat->runActionTip({.blood = -10, ._type = type::wuligongji});
  EXPECT_TRUE(goat->hasTalentLock());
}

TEST_F(CombatTest, AttackerTargetTalentNeedsTheAttacker) {
  auto pangolin = fighter({{"physicaldefence", 1000}, {"hp", 100000}}, BATTLE_SIDE::RIGHT, 22);
  auto attacker = fighter({{"physicalattack", 100}, {"hp", 100000}});
  pangolin->doTalent(BATTLE_TALENT_TYPE::TYPE_BEHURT);  // no attacker, no rule 18 in the scene
  EXPECT_EQ(attacker->getHpNow(), 100000);
  SkillRow s = strike();
  hub->rolls = {50, 50, 0};
  hit(*attacker, s, {pangolin.get()});
  // 50 % of its defence struck back, and its buff's 50 % of that at once, which locks the
  // talent.
  EXPECT_NEAR(100000 - attacker->getHpNow(), 500 + 250, 1e-9);
  EXPECT_TRUE(pangolin->hasTalentLock());
}

TEST_F(CombatTest, WaveRestHealsRefillsAndClearsBuffs) {
  auto u = fighter({{"hprecover", 500}, {"angerrecover", 200}});
  SkillRow self = strike([](SkillRow& k) { k.targettype = 1; });
  withBuff(self, 0, 6, 1);
  hub->rolls = {0};
  hit(*u, self, {});
  u->setHpNow(300);
  u->setMp(900);
  u->setBeCatched(true);
  u->setHurtable(false);
  u->setFaceDirection(BATTLE_DIRECTION::LEFT);
  u->waveRest(true);
  EXPECT_EQ(u->getHpNow(), 800);
  EXPECT_EQ(u->getMp(), 1000);
  EXPECT_EQ(u->getAttackWuLiNow(), u->getAttackWuLiOrigin());
  EXPECT_FALSE(u->isBeCatched());
  EXPECT_TRUE(u->isHurtable());
  EXPECT_EQ(u->getFaceDirection(), BATTLE_DIRECTION::RIGHT);
  EXPECT_EQ(u->getStatus(), BATTLE_STATUS::RUN);
  EXPECT_TRUE(u->isMoving());
  EXPECT_EQ(u->getProcessIndex(), -1);
  auto enemy = fighter({{"hprecover", 500}}, BATTLE_SIDE::RIGHT);
  enemy->setHpNow(100);
  enemy->waveRest(false);
  EXPECT_EQ(enemy->getHpNow(), 100);
}

}  // namespace

namespace {

// Ticks, expiries and frame events count time, not frames: the same at any frame rate.
TEST_F(CombatTest, TimelinesDoNotDependOnTheFrameRate) {
  for (double dt : {1.0 / 120, 1.0 / 30, 1.0 / 20, 0.25}) {
    auto a = fighter({{"physicalattack", 1000}});
    auto b = fighter({{"hp", 100000}}, BATTLE_SIDE::RIGHT);
    SkillRow burn = strike([](SkillRow& k) { k.timing = 1; });
    withBuff(burn, 0, 5, 2);
    a->getSkill(SkillSlot::skillid).hittype = 2;
    a->setSelectedTargets("atk", {b.get()});
    hub->rolls = {50, 50, 0};
    hit(*a, burn, {b.get()});
    a->playAnimation("atk");  // one hit at 0.4 s
    for (double t = 0; t < 12; t += dt) director().step(dt);
    std::string hurts;
    for (const auto& h : hub->hurts) hurts += engine::json::numberText(h.hurt) + " ";
    hub->hurts.clear();
    // The strike, the normal attack (its roll of 0 crits at 1.5) and four burn ticks.
    EXPECT_EQ(hurts, "1000 1500 300 300 300 300 ") << dt;
    EXPECT_NEAR(100000 - b->getHpNow(), 1000 + 1500 + 1200, 1e-6) << dt;
    EXPECT_EQ(b->getBuffCount(*burn._buffData[0]), 0) << dt;
    EXPECT_EQ(hub->queries.size(), 3u) << dt;
    hub->queries.clear();
  }
}

}  // namespace
