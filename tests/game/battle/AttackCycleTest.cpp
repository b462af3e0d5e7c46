// The status a unit shows, the attack it takes next, its cooldown, its walking and the units its
// hit lands on are what the scene's decisions read every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle/CombatFixture.h"

namespace {

using vxtest::CombatTest;
using Value = engine::json::Value;

TEST_F(CombatTest, StatusMachine) {
  auto u = fighter();
  u->playAnimation("atk");
  EXPECT_EQ(u->getStatus(), BATTLE_STATUS::ATTACK);
  // setStatus changes the status and leaves the remembered animation name alone. The second "atk"
  // is therefore dropped as a repeat, and the unit stays IDLE instead of going back to ATTACK.
  u->setStatus(BATTLE_STATUS::IDLE);
  u->playAnimation("atk");  // the name last asked for: nothing
  EXPECT_EQ(u->getStatus(), BATTLE_STATUS::IDLE);
  u->playAnimation("walk");
  EXPECT_EQ(u->getStatus(), BATTLE_STATUS::WALK);
  EXPECT_TRUE(u->isMoving());
  EXPECT_EQ(u->getAnimationName(), "walk");
  // A name the skeleton lacks must not replace the remembered one. If it did, the next request for
  // "walk" would no longer count as a repeat.
  u->playAnimation("no_such_animation");
  EXPECT_EQ(u->getAnimationName(), "walk");
  // Status and movement are separate: "win" stops the walk, yet the status still reads WALK. Code
  // that needs to know whether a unit is moving has to ask isMoving().
  u->playAnimation("win");  // no status of its own
  EXPECT_EQ(u->getStatus(), BATTLE_STATUS::WALK);
  EXPECT_FALSE(u->isMoving());

  // Stunned stays stunned through a hit-react and even death.
  u->playAnimation("vertigo", true);
  u->playAnimation("atkd");
  EXPECT_EQ(u->getStatus(), BATTLE_STATUS::DIZZ);
  stepSeconds(0.5);  // the hit-react completes: back to the stun loop
  EXPECT_EQ(u->getNowAniName(), "vertigo");
  // Death clears isAlive() but cannot displace DIZZ, so a dead unit is recognised by isAlive() and
  // not by its status.
  u->playAnimation("death");
  EXPECT_EQ(u->getStatus(), BATTLE_STATUS::DIZZ);
  EXPECT_FALSE(u->isAlive());

  // This monster takes the RUN status, but neither the run animation nor changeToMove() sets it
  // moving.
  auto boss = monster(8001001);
  boss->playAnimation("run", true);
  EXPECT_FALSE(boss->isMoving());
  boss->changeToMove();
  EXPECT_FALSE(boss->isMoving());
  EXPECT_EQ(boss->getStatus(), BATTLE_STATUS::RUN);
}

TEST_F(CombatTest, GlowFollowsTheAnimation) {
  auto star = build({.id = 1, .star = 6});
  // Each attack is followed by idle, so every name is tested from a glowing state: the glow and
  // the shader state must both go away and both come back.
  for (const char* name : {"atk0", "atk1", "atk2", "atk3"}) {
    star->playAnimation(name);
    EXPECT_FALSE(star->getGlow()->isVisible()) << name;
    EXPECT_EQ(star->getGLProgramState(), nullptr) << name;
    star->playAnimation("idle", true);
    EXPECT_TRUE(star->getGlow()->isVisible());
    EXPECT_EQ(star->getGlow()->getNowAniName(), "idle");
    EXPECT_NE(star->getGLProgramState(), nullptr);
  }
}

TEST_F(CombatTest, CompletionsReturnToIdleAndResetTheClock) {
  auto u = fighter();
  u->playAnimation("atk");
  // Set after the attack has started, so only its completion can bring the value back to 0.
  u->setLastAttackTime(5);
  stepSeconds(0.9);
  EXPECT_EQ(u->getStatus(), BATTLE_STATUS::IDLE);
  EXPECT_EQ(u->getNowAniName(), "idle");
  EXPECT_EQ(u->getLastAttackTime(), 0);
  u->playAnimation("atkd");
  u->setLastAttackTime(5);
  stepSeconds(0.5);
  EXPECT_EQ(u->getLastAttackTime(), 5);  // a hit-react leaves the clock running
  // The predicate is asked when an animation completes. Returning true claims the completion, so
  // the usual return to idle is skipped and the status stays ATK1.
  u->setDoOtherAnimationCompleteCheckFunction(
      [](const engine::SkeletonEvent& e) { return e.animation == "atk1"; });
  u->playAnimation("atk1");
  stepSeconds(1.2);
  EXPECT_EQ(u->getStatus(), BATTLE_STATUS::ATK1);  // the script handled it
}

TEST_F(CombatTest, AttackProcessIndexAndCooldown) {
  auto u = build({.id = 8001001, ._type = ANIMAL_TYPE::MONSTER});  // "0123"
  std::vector<int> indices;
  std::vector<std::string> anims;
  for (int i = 0; i < 6; ++i) {
    // The index is -1 until the first advance and counts from 1 afterwards. Reading the process
    // string therefore needs index - 1, with -1 standing for the first entry.
    int index = u->getProcessIndex();
    indices.push_back(index);
    anims.emplace_back(Animal::getAtkAnimNameByProcessId(
        u->getAttackProcess()[static_cast<std::size_t>(index == -1 ? 0 : index - 1)]));
    // Since -1 already stood for entry 1, the first advance goes to 2. With four entries the index
    // then runs 3, 4, and wraps to 1.
    u->gotoNextAttackProcessIndex();
  }
  EXPECT_EQ(indices, (std::vector<int>{-1, 2, 3, 4, 1, 2}));
  EXPECT_EQ(anims, (std::vector<std::string>{"atk", "atk1", "atk2", "atk3", "atk", "atk1"}));
  // Six advances from -1 left the index at 3 (2, 3, 4, 1, 2, 3), so one step back gives 2.
  u->gotoBackAttackProcessIndex();
  EXPECT_EQ(u->getProcessIndex(), 2);
  u->resetProcessIndex();
  // Stepping back straight after a reset stops at 1, which keeps index - 1 a valid subscript.
  u->gotoBackAttackProcessIndex();
  EXPECT_EQ(u->getProcessIndex(), 1);

  auto single = monster(1);  // "#0"
  // With a single entry there is no 2 to go to, so the first advance wraps to 1.
  single->gotoNextAttackProcessIndex();
  EXPECT_EQ(single->getProcessIndex(), 1);
  // A missing id and an unknown one both fall back to the plain attack, so the caller always has
  // an animation to play.
  EXPECT_EQ(Animal::getAtkAnimNameByProcessId(std::nullopt), "atk");
  EXPECT_EQ(Animal::getAtkAnimNameByProcessId('x'), "atk");

  SkillRow s = strike([](SkillRow& k) { k.coldtime = 3000; });
  struct Cd {
    double scale, ms;
  };
  // The cooldown is coldtime * (2 - scale), held at zero or above: 3000 * 0.5 = 1500, 3000 * 1.9 =
  // 5700, and scale 3 would give -3000 but yields 0.
  for (auto c : {Cd{1, 3000}, {1.5, 1500}, {0.1, 5700}, {2, 0}, {3, 0}}) {
    u->setSpeedScale(c.scale);
    EXPECT_NEAR(u->getSkillCdByAction(s), c.ms, 1e-9) << c.scale;
  }
}

TEST_F(CombatTest, SkillsByAnimationAndFrameEvent) {
  auto fox = build({.id = 12});
  // For hero 12 "atk0_1" belongs to skillid0, while the ordinary fighter below gets skillid for
  // the same name. Addresses are compared because two slots could hold equal rows.
  EXPECT_EQ(&fox->getSkillByAction("atk0_1"), &fox->getSkill(SkillSlot::skillid0));
  auto u = fighter();
  EXPECT_EQ(&u->getSkillByAction("atk0_1"), &u->getSkill(SkillSlot::skillid));
  EXPECT_EQ(&u->getSkillByAction("atk2"), &u->getSkill(SkillSlot::skillid2));
  // The digit after "onAtk" picks the slot. The digit after "Done" does not, so a second hit in
  // the same animation still uses skillid0. A name that fits no pattern falls back to skillid.
  EXPECT_EQ(&u->getSkillByAtkDone("onAtk0Done2"), &u->getSkill(SkillSlot::skillid0));
  EXPECT_EQ(&u->getSkillByAtkDone("onAtk3Done"), &u->getSkill(SkillSlot::skillid3));
  EXPECT_EQ(&u->getSkillByAtkDone("whatever"), &u->getSkill(SkillSlot::skillid));
}

TEST_F(CombatTest, WalkingEdgesAndWhoMayWalk) {
  struct Case {
    const char* name;
    float x;
    BATTLE_DIRECTION facing;
    // Passed to move(). When false, the unit is neither stopped at the edge nor turned round.
    bool toCheck;
    float expectX;
    BATTLE_DIRECTION expectFacing;
  };
  const float w = 1136;
  // A step here is 6 at move scale 1.5, and the walkable strip ends 20 short of each side. From 22
  // a step left would reach 16, so x is held at 20 and the unit turns right. Without the check, w
  // - 22 simply becomes w - 16.
  const Case cases[] = {
      {"plain step right", 500, BATTLE_DIRECTION::RIGHT, true, 506, BATTLE_DIRECTION::RIGHT},
      {"plain step left", 500, BATTLE_DIRECTION::LEFT, true, 494, BATTLE_DIRECTION::LEFT},
      {"right edge", w - 22, BATTLE_DIRECTION::RIGHT, true, w - 20, BATTLE_DIRECTION::LEFT},
      {"left edge", 22, BATTLE_DIRECTION::LEFT, true, 20, BATTLE_DIRECTION::RIGHT},
      {"no check", w - 22, BATTLE_DIRECTION::RIGHT, false, w - 16, BATTLE_DIRECTION::RIGHT},
  };
  for (const auto& c : cases) {
    auto u = fighter();
    u->setPositionX(c.x);
    u->setFaceDirection(c.facing);
    u->setMoveSpeedScale(1.5);
    // move() does nothing for a unit that has not been set walking, as the idle fighter below
    // shows, so this call has to come first.
    u->changeToMove();
    u->move(std::nullopt, c.toCheck);
    EXPECT_FLOAT_EQ(u->getPositionX(), c.expectX) << c.name;
    EXPECT_EQ(u->getFaceDirection(), c.expectFacing) << c.name;
    // Facing left is drawn by a negative x scale, so a turn at the edge must flip the sprite as
    // well as the direction.
    EXPECT_EQ(u->getScaleX() < 0, c.expectFacing == BATTLE_DIRECTION::LEFT) << c.name;
  }
  auto caught = fighter();
  caught->changeToMove();
  caught->setBeCatched(true);
  // Being caught blocks walking along x only. moveY() still works, and it carries the unit's root
  // height along from 200 to 205.
  caught->move(10);
  EXPECT_FLOAT_EQ(caught->getPositionX(), 300);
  caught->moveY(5);
  EXPECT_FLOAT_EQ(caught->getPositionY(), 205);
  EXPECT_EQ(caught->getDefualtRootY(), 205);
  auto idle = fighter();
  idle->move(10);
  EXPECT_FLOAT_EQ(idle->getPositionX(), 300);
  auto boss = monster(8001001);
  boss->setStatus(BATTLE_STATUS::RUN);
  // The running monster refuses both axes, unlike the caught fighter, and stays at its origin.
  boss->move(10);
  boss->moveY(10);
  EXPECT_EQ(boss->getPosition(), (engine::Vec2{0, 0}));
}

TEST_F(CombatTest, HurtableTargetsWithSplash) {
  auto a = fighter();
  auto first = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  auto near = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  auto far = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  auto hidden = fighter(Value::object(), BATTLE_SIDE::RIGHT);
  near->setPositionX(660);
  far->setPositionX(1000);
  hidden->setPositionX(640);
  hidden->setHurtable(false);
  SkillRow single = strike();
  // The range of 40 lets the hit spread from the chosen target to near at 660 but not to far at
  // 1000. The hidden unit must stay out because it is not hurtable.
  SkillRow splash = strike([](SkillRow& k) { k.attackrange = 40; });
  using L = Animal::UnitList;

  L one{first.get()};
  EXPECT_EQ(a->getHurtableTargets(&one, single), (L{first.get()}));
  EXPECT_EQ(a->getHurtableTargets(&one, splash), (L{first.get(), near.get()}));
  L none;
  // An empty list and a null one both give nullopt rather than an empty list, so callers must test
  // the result before reading it.
  EXPECT_EQ(a->getHurtableTargets(&none, single), std::nullopt);
  EXPECT_EQ(a->getHurtableTargets(nullptr, single), std::nullopt);
  first->runActionTip({.blood = -5000, ._type = vx::action::type::wuligongji});
  ASSERT_FALSE(first->isAlive());
  EXPECT_EQ(a->getHurtableTargets(&one, single), (L{first.get()}));  // one chosen: kept
  // With more than one target chosen the dead are filtered out, so only near is left.
  L two{first.get(), near.get()};
  EXPECT_EQ(a->getHurtableTargets(&two, single), (L{near.get()}));

  a->setSelectedTargets("atk", {near.get()});
  ASSERT_TRUE(a->getSelectedTargets("atk"));
  EXPECT_EQ(*a->getSelectedTargets("atk"), (L{near.get()}));
  // Targets are remembered per animation name. A name with nothing stored gives null, not the
  // targets of another attack.
  EXPECT_EQ(a->getSelectedTargets("atk1"), nullptr);
  // The targets stored for "atk" do not answer this call: near is still remembered there, but the
  // hub's far is what comes back.
  hub->attackable = L{far.get()};
  EXPECT_EQ(a->getNowSkillTarges(single), (L{far.get()}));
}

TEST_F(CombatTest, FrameEventsHurtTheRememberedTargetsOfTheAnimation) {
  auto a = fighter({{"physicalattack", 100}});
  auto b = fighter({{"hp", 100000}}, BATTLE_SIDE::RIGHT);
  a->getSkill(SkillSlot::skillid).hittype = 2;
  // Stored under "atk" before that animation plays. The frame event looks the targets up by the
  // playing animation's name, so a different key here would not reach b.
  a->setSelectedTargets("atk", {b.get()});
  hub->rolls = {50};
  a->playAnimation("atk");
  stepSeconds(0.45);  // "onAtkDone" at 0.4 s
  EXPECT_LT(b->getHpNow(), 100000);
  EXPECT_EQ(hub->queries.size(), 1u);
}

}  // namespace
