// The hit roll, damage formula, hit split, anger gains and HP change decide every number of the
// battle record the server checks, so each rule is pinned by a table of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/battle/CombatFixture.h"

namespace {

using vxtest::CombatTest;
using Value = engine::json::Value;
using vx::action::type;

// Checks the combat rules by exact numbers, from the damage of a single hit to immunity and death.
// Units come from fighter with a few properties set, the skill row from strike, and hit sends one
// attack event through the real rules, while the fake hub hands out queued rolls and logs draws,
// hurts and deaths. A roll must be queued before the hit that draws it. The logs carry on within a
// test, so they are cleared where a count or list must start afresh.
TEST_F(CombatTest, DamageFormula) {
  struct Case {
    const char* name;
    Value attacker, target;
    int roll;
    int calculatetype;
    double damage;
  };
  // Base damage is attack minus defence x (1 - break)^2: 1000 - 400 x 0.25 = 900. Then come the
  // factors: 600 x 1.2 = 720 for the higher level, 600 x 1.3 = 780 for a crit. The two anti-damage
  // values add up: 600 x (1 - 0.2 - 0.3) = 300. The floor applies after the level factor, as 600 x
  // 0.1 = 60 still deals 150. A roll equal to the crit value is a crit, so 50 passes and 49 does
  // not.
  const Case cases[] = {
      {"defence taken off", {{"physicalattack", 1000}}, {{"physicaldefence", 400}}, 50, 1, 600},
      {"break scales defence twice",
       {{"physicalattack", 1000}, {"attackbreak", 50}},
       {{"physicaldefence", 400}},
       50,
       1,
       900},
      // A break above 100 % lets defence back in: (1 - 2)^2; the server computes it so.
      {"break of 200 %",
       {{"physicalattack", 1000}, {"attackbreak", 200}},
       {{"physicaldefence", 400}},
       50,
       1,
       600},
      {"15 % floor", {{"physicalattack", 1000}}, {{"physicaldefence", 5000}}, 50, 1, 150},
      {"negative defence counts 0",
       {{"physicalattack", 1000}},
       {{"physicaldefence", -100}},
       50,
       1,
       1000},
      {"level factor 1.2",
       {{"physicalattack", 1000}, {"level", 11}},
       {{"physicaldefence", 400}},
       50,
       1,
       720},
      {"level factor 0.1 meets the floor",
       {{"physicalattack", 1000}},
       {{"physicaldefence", 400}, {"level", 46}},
       50,
       1,
       150},
      {"crit 1.5 - 0.2",
       {{"physicalattack", 1000}, {"crit", 50}},
       {{"physicaldefence", 400}, {"anticrit", 20}},
       50,
       1,
       780},
      {"crit multiplier raised to 1",
       {{"physicalattack", 1000}, {"crit", 50}},
       {{"physicaldefence", 400}, {"anticrit", 80}},
       50,
       1,
       600},
      {"roll above crit",
       {{"physicalattack", 1000}, {"crit", 49}},
       {{"physicaldefence", 400}},
       50,
       1,
       600},
      {"anti-damage",
       {{"physicalattack", 1000}},
       {{"physicaldefence", 400}, {"antiattack", 20}, {"antiphysicalattack", 30}},
       50,
       1,
       300},
      {"magic",
       {{"manaattack", 1000}, {"manaattackbreak", 50}},
       {{"manadefence", 400}, {"physicaldefence", 9999}},
       50,
       2,
       900},
  };
  for (const auto& c : cases) {
    auto a = fighter(c.attacker);
    Value t = c.target;
    // Far more HP than any case takes, so the loss is never cut short by death.
    t["hp"] = 100000;
    auto b = fighter(t, BATTLE_SIDE::RIGHT);
    SkillRow s = strike([&](SkillRow& k) {
      k.calculatetype = c.calculatetype;
      // The two fields change together: the physical cases use 1 with 3, the magic case 2 with 5.
      k.datatype = c.calculatetype == 1 ? 3 : 5;
    });
    hub->rolls = {c.roll};
    hit(*a, s, {b.get()});
    EXPECT_NEAR(100000 - b->getHpNow(), c.damage, 1e-6) << c.name;
    // One draw per hit: hit and crit do not roll separately.
    EXPECT_EQ(hub->queries.size(), 1u) << c.name;
    hub->queries.clear();
  }
}

TEST_F(CombatTest, HitRollAgainstTheHitChance) {
  struct Case {
    const char* name;
    int hittype;
    Value attacker, target;
    int skillLevel, roll;
    bool hits;
  };
  // Type 1 hits when the roll is at most hit minus dodge, so 20 - 20 = 0 still hits on roll 0,
  // while 15 - 20 = -5 misses even then. Type 2 ignores both values. Type 3 compares the target's
  // level with the skill's: at skill level 10, level 50 is hit on roll 100, and level 51 drops the
  // chance to 75.
  const Case cases[] = {
      {"chance 0 on roll 0", 1, {{"hit", 20}}, {{"dodge", 20}}, 1, 0, true},
      {"chance 0 on roll 1", 1, {{"hit", 20}}, {{"dodge", 20}}, 1, 1, false},
      {"chance -5 never", 1, {{"hit", 15}}, {{"dodge", 20}}, 1, 0, false},
      {"chance above 100", 1, {{"hit", 150}}, Value::object(), 1, 100, true},
      {"always", 2, {{"hit", 0}}, {{"dodge", 100}}, 1, 100, true},
      {"level 50 under skill 10", 3, Value::object(), {{"level", 50}}, 10, 100, true},
      {"level 51 at 75", 3, Value::object(), {{"level", 51}}, 10, 75, true},
      {"level 51 at 76", 3, Value::object(), {{"level", 51}}, 10, 76, false},
  };
  for (const auto& c : cases) {
    auto a = fighter(c.attacker);
    auto b = fighter(c.target, BATTLE_SIDE::RIGHT);
    SkillRow s = strike([&](SkillRow& k) {
      k.hittype = c.hittype;
      k.level = c.skillLevel;
      k.basedata = 1000;  // 10 % of a zero attack: the floor keeps damage above 0
    });
    hub->rolls = {c.roll};
    // The roll comes back with the verdict, and is drawn even for the type that hits whatever it
    // shows.
    auto [hits, roll] = a->isSkillMingzhong(s, b.get());
    EXPECT_EQ(hits, c.hits) << c.name;
    EXPECT_EQ(roll, c.roll) << c.name;
  }
  // No roll for an own-side skill or a dead target.
  auto a = fighter();
  auto dead = fighter({{"hp", 1}}, BATTLE_SIDE::RIGHT);
  SkillRow kill = strike([](SkillRow& k) {
    k.datatype = 7;
    k.basedata = 50000;
  });
  hub->rolls = {0};
  hit(*a, kill, {dead.get()});
  ASSERT_FALSE(dead->isAlive());
  // The killing blow drew a roll itself, so the log is emptied before the check that nothing more
  // is drawn.
  hub->queries.clear();
  EXPECT_EQ(a->isSkillMingzhong(kill, dead.get()).second, std::nullopt);
  SkillRow own = strike([](SkillRow& k) { k.targettype = 1; });
  EXPECT_EQ(a->isSkillMingzhong(own, a.get()).second, std::nullopt);
  EXPECT_TRUE(hub->queries.empty());
}

TEST_F(CombatTest, OneRollPerLivingTargetAndAGivenRollServesAll) {
  auto a = fighter({{"physicalattack", 100}, {"crit", 15}});
  auto b = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  auto c = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  auto d = fighter({{"hp", 1}}, BATTLE_SIDE::RIGHT);
  d->setHpNow(0);
  d->runActionTip({.blood = -5, ._type = type::wuligongji});  // dies
  ASSERT_FALSE(d->isAlive());
  SkillRow s = strike();
  hub->rolls = {3, 4};
  // The dead unit stands between the living ones to show that it is passed over and uses up no
  // roll.
  hit(*a, s, {b.get(), d.get(), c.get()});
  ASSERT_EQ(hub->queries.size(), 2u);
  EXPECT_EQ(hub->queries[0].heroid, a->getHeroId());
  // The draw is logged for the attacker: the targets stand on the right.
  EXPECT_EQ(hub->queries[0].side, BATTLE_SIDE::LEFT);

  // A roll drawn before serves as the crit roll of every target, without new draws.
  hub->queries.clear();
  double before = b->getHpNow();
  // Roll 10 is within the crit of 15, so 100 attack deals 150.
  hit(*a, s, {b.get(), c.get()}, {.isMingzhong = 10});
  EXPECT_TRUE(hub->queries.empty());
  EXPECT_NEAR(before - b->getHpNow(), 150, 1e-9);  // crit at 1.5
}

TEST_F(CombatTest, HitSplitSharesAndTheCastersAnger) {
  auto a = fighter({{"physicalattack", 1000}});
  auto b = fighter({{"hp", 100000}}, BATTLE_SIDE::RIGHT);
  // Each event takes the next share of the 1000 damage: 300, 300, then 400. The attacker counts
  // the events per skill, so the same row must be passed each time.
  SkillRow s = strike([](SkillRow& k) { k.attacktimes = HitSplit::parse("0.3#0.3#0.4"); });
  std::vector<double> losses;
  for (int i = 0; i < 4; ++i) {
    double before = b->getHpNow();
    hub->rolls = {50};
    hit(*a, s, {b.get()}, {.addMingzhongMp = true});
    losses.push_back(before - b->getHpNow());
  }
  EXPECT_NEAR(losses[0], 300, 1e-9);
  EXPECT_NEAR(losses[1], 300, 1e-9);
  EXPECT_NEAR(losses[2], 400, 1e-9);
  EXPECT_EQ(losses[3], 0);  // past the list: no damage
  // The fourth event deals nothing but still gives its 30 anger.
  EXPECT_NEAR(a->getMp(), 4 * 30, 1e-9);

  // With a given hit number the counter follows it; a call without targets moves nothing.
  auto full = strike();
  hit(*a, s, {b.get()}, {.count = 2});
  // Four events came before, so a 2 shows that the counter was set to the given number and not
  // counted on.
  EXPECT_EQ(a->getSkillAtkCount(s), 2);
  a->doHurt({.skill = &s});
  EXPECT_EQ(a->getSkillAtkCount(s), 2);
}

TEST_F(CombatTest, AngerFromHitsKillsAndTheThrottle) {
  auto a = fighter({{"physicalattack", 100}});
  auto v = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  SkillRow s = strike();
  hub->rolls = {50};
  hit(*a, s, {v.get()});
  // 10 / (900 / 1000) + 1000 x 100 / 1000 after the victim's change.
  EXPECT_NEAR(v->getMp(), 10 / 0.9 + 100, 1e-9);
  double mp = v->getMp();
  hub->rolls = {50};
  hit(*a, s, {v.get()});  // within 0.5 s: none
  EXPECT_EQ(v->getMp(), mp);
  // Just past the half second, so the next hit gives anger again.
  stepSeconds(0.55);
  hub->rolls = {50};
  hit(*a, s, {v.get()});
  EXPECT_GT(v->getMp(), mp);

  auto big = fighter({{"physicalattack", 600}});
  auto w = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  hub->rolls = {50};
  hit(*big, s, {w.get()});
  // Uncapped, this hit would give 10 / 0.4 + 600 = 625. A fresh victim is used because the earlier
  // one has lost HP and is throttled.
  EXPECT_EQ(w->getMp(), BATTLE_MAX_HURT_REMP);

  auto x = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  SkillRow foxSuper = strike([](SkillRow& k) { k.skillid = 69; });
  hub->rolls = {50, 50};
  hit(*a, foxSuper, {x.get()});
  // No time passes between these two hits, so a throttle started by the first would block the
  // second.
  hit(*a, s, {x.get()});  // 69 started no throttle
  EXPECT_GT(x->getMp(), 0);

  auto killer = fighter({{"physicalattack", 5000}});
  auto victim = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  // Anger is set on both sides first, so that the victim's loss of it and the killer's limit show:
  // 800 + 300 would be 1100.
  victim->setMp(500);
  killer->setMp(800);
  hub->rolls = {50};
  hit(*killer, s, {victim.get()});
  EXPECT_FALSE(victim->isAlive());
  EXPECT_EQ(victim->getMp(), 0);
  EXPECT_EQ(killer->getMp(), 1000);  // +300, bounded
  EXPECT_EQ(hub->deaths, (std::vector<Animal*>{victim.get()}));
}

TEST_F(CombatTest, LifestealHpCostAndWhatTheRecordCounts) {
  auto a = fighter({{"physicalattack", 1000}, {"suckblood", 10}});
  auto b = fighter({{"hp", 100000}}, BATTLE_SIDE::RIGHT);
  b->setHpExtra(500);
  // Below full HP, so there is room for the heal. The 0.8 share deals 800, the shield takes 500,
  // and a tenth of the remaining 300 gives 30.
  a->setHpNow(500);
  SkillRow s = strike([](SkillRow& k) { k.attacktimes = HitSplit::parse("0.8"); });
  hub->rolls = {50};
  hit(*a, s, {b.get()});
  EXPECT_NEAR(a->getHpNow(), 530, 1e-9);  // 10 % of (800 - 500)

  // The HP cost is paid at every event and recorded as the caster's own damage; the server
  // counts it so.
  auto payer = fighter();
  SkillRow cost = strike([](SkillRow& k) {
    // The cost is a share of full HP, not of what is left: both payments are 100, where 10 % of
    // 900 would be 90. It is paid although the event has no targets.
    k.hpcost = 10;
    k.targettype = 1;
  });
  hub->hurts.clear();
  hit(*payer, cost, {});
  hit(*payer, cost, {});
  EXPECT_EQ(payer->getHpNow(), 800);
  EXPECT_EQ(hub->hurts, (std::vector<vxtest::FakeBattleHub::Hurt>{
                            {payer.get(), payer.get(), 100}, {payer.get(), payer.get(), 100}}));
  payer->setHpNow(80);  // 8 %: nothing paid
  hit(*payer, cost, {});
  EXPECT_EQ(payer->getHpNow(), 80);
  // The single draw in the log belongs to the lifesteal hit above.
  EXPECT_TRUE(hub->queries.size() == 1);  // own-side skills draw nothing
}

TEST_F(CombatTest, HpChangeTable) {
  struct Case {
    const char* name;
    double shield, blood;
    type kind;
    double hpLoss;
    std::string tip;
    std::vector<double> recorded;
    double shieldAfter;
  };
  // HP falls by the exact amount, while tip and record drop the fraction: 57.6 shows and records
  // 57. A tip never shows less than 1, and a loss that comes to 1 is not recorded, 2 is. A shield
  // that takes the whole hit records all 300; one that takes part of it leaves only the remaining
  // 200 in the record.
  const Case cases[] = {
      {"shield absorbs all", 300, -300, type::wuligongji, 0, "shield", {300}, 0},
      {"shield absorbs part", 300, -500, type::wuligongji, 200, "-200", {200}, 0},
      {"small hit", 0, -0.4, type::wuligongji, 0.4, "-1", {}, 0},
      {"rounded up", 0, -1.5, type::wuligongji, 1.5, "-1", {}, 0},
      {"two recorded", 0, -2, type::fashugongji, 2, "-2", {2}, 0},
      {"fraction up", 0, -57.6, type::wulibaoji, 57.6, "-57", {57}, 0},
      {"heal of 0", 0, 0, type::jiaxue, 0, "+1", {}, 0},
      {"text tip", 0, 0, type::buff, 0, "24_1", {}, 0},
  };
  for (const auto& c : cases) {
    auto a = fighter();
    auto u = fighter(Value::object(), BATTLE_SIDE::RIGHT);
    // Below full HP, so a heal of 0 that really gave the 1 it shows would be noticed.
    u->setHpNow(900);
    u->setHpExtra(c.shield);
    hub->hurts.clear();
    auto tip =
        u->runActionTip({.blood = c.blood, ._type = c.kind, .text = "24_1", .attacker = a.get()});
    // Stops here on null, since the tip's name is read below.
    ASSERT_TRUE(tip) << c.name;
    EXPECT_NEAR(900 - u->getHpNow(), c.hpLoss, 1e-9) << c.name;
    EXPECT_EQ(tip->getName(), c.tip) << c.name;
    std::vector<double> recorded;
    for (const auto& h : hub->hurts) recorded.push_back(h.hurt);
    EXPECT_EQ(recorded, c.recorded) << c.name;
    EXPECT_EQ(u->getHpExtra(), c.shieldAfter) << c.name;
  }
}

TEST_F(CombatTest, ImmunityHitReactAndDeath) {
  auto a = fighter();
  auto u = fighter(Value::object(), BATTLE_SIDE::LEFT);
  SkillRow physical = strike();
  u->setWaiImmune(true);
  // The immunity goes by the skill's kind, not by the sign of the change, so it blocks this heal
  // too.
  EXPECT_EQ(u->runActionTip({.blood = 50, ._type = type::jiaxue, .skill = &physical}), nullptr);
  EXPECT_NE(findByName("39_2"), nullptr);
  u->setNeiImmune(true);
  EXPECT_EQ(u->runActionTip({.blood = -50, ._type = type::wuligongji}),
            nullptr);  // no skill: physical
  EXPECT_NE(findByName("immunity"), nullptr);
  EXPECT_EQ(u->getHpNow(), 1000);
  auto boss = monster(8001001);
  // Hits of this monster pass both immunities and, below, the unhurtable state, which still stops
  // the ordinary fighter.
  EXPECT_TRUE(u->runActionTip({.blood = -50, ._type = type::wuligongji, .attacker = boss.get()}));
  u->setHurtable(false);
  EXPECT_TRUE(u->runActionTip({.blood = -50, ._type = type::wuligongji, .attacker = boss.get()}));
  EXPECT_FALSE(u->runActionTip({.blood = -50, ._type = type::wuligongji, .attacker = a.get()}));
  // All protections come off again, or the hits below would be refused.
  u->setHurtable(true);
  u->setWaiImmune(false);
  u->setNeiImmune(false);

  // A heavy hit interrupts an attack.
  u->playAnimation("atk");
  // A non-zero clock makes the reset visible: the interrupted unit has to wait out its cooldown
  // from the start.
  u->setLastAttackTime(2);
  u->runActionTip({.blood = -160, ._type = type::wuligongji, .attacker = a.get()});
  EXPECT_NE(findByName("discrupt"), nullptr);
  EXPECT_EQ(u->getLastAttackTime(), 0);
  EXPECT_EQ(u->getStatus(), BATTLE_STATUS::DEFENSE);
  // From a buff nothing of it.
  u->playAnimation("atk1");
  u->setLastAttackTime(2);
  u->runActionTip({.blood = -160, ._type = type::wuligongji, .isBuffHurt = true});
  // The same damage as before, marked as coming from a buff, leaves both the attack and its clock
  // alone.
  EXPECT_EQ(u->getStatus(), BATTLE_STATUS::ATK1);
  EXPECT_EQ(u->getLastAttackTime(), 2);

  hub->logHeroEvents(u->getHeroId());
  u->setHpNow(5);
  u->runActionTip({.blood = -4.9, ._type = type::wuligongji});
  // 5 - 4.9 leaves 0.1 of 1000 HP. A living unit is thus not reported as 0, the value its death
  // sends below.
  EXPECT_EQ(hub->hpEvents.back(), 1);  // 0.01 % shows as 1
  u->runActionTip({.blood = -50, ._type = type::wuligongji});
  EXPECT_FALSE(u->isAlive());
  EXPECT_EQ(u->getStatus(), BATTLE_STATUS::DEAD);
  EXPECT_EQ(hub->hpEvents.back(), 0);
  EXPECT_EQ(hub->deaths.back(), u.get());
  // A dead unit takes no further HP change, so a heal cannot bring it back.
  EXPECT_EQ(u->runActionTip({.blood = 50, ._type = type::jiaxue}), nullptr);
}

}  // namespace
