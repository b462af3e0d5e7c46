// Fixture of the hero-script suites: the combat fixture's fake hub (rolls, alive teams), plus a
// unit layer that takes the effects the scripts hand to the scene (the running scene itself) and
// logs of the effects, shakes and damage records in the order they came, each with the frame it
// came in.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/battle/Animal.h"
#include "src/battle/BattleSkeleton.h"
#include "src/battle/BattleEvent.h"
#include "src/vx/EventBus.h"
#include "tests/game/battle/CombatFixture.h"

namespace vxtest {

class HeroScriptTest : public CombatTest {
 protected:
  struct Played {
    std::weak_ptr<engine::Node> node;
    std::optional<int> zorder;
    std::uint64_t frame;
  };
  struct Landed {
    Animal* target;
    double hurt;
    std::uint64_t frame;
  };

  void SetUp() override {
    CombatTest::SetUp();
    on(EVENT_NAME_BATTLE_PLAY_EFFECT, [this](engine::EventCustom& e) {
      auto* p = BattleEvent::payloadOf<BattleEvent::PlayEffect>(e);
      if (!p || !p->node) return;
      scene().addChild(p->node, p->zorder.value_or(p->node->getLocalZOrder()));
      played.push_back({p->node, p->zorder, director().getTotalFrames()});
    });
    on(EVENT_NAME_SHAKE_SCREEN, [this](engine::EventCustom& e) {
      auto* s = BattleEvent::payloadOf<BattleEvent::ShakeScreen>(e);
      shakes.push_back(s ? *s : BattleEvent::ShakeScreen{});
    });
    on(EVENT_NAME_BATTLE_DATA_HURT_RECORD, [this](engine::EventCustom& e) {
      auto* r = BattleEvent::payloadOf<BattleEvent::HurtRecord>(e);
      landed.push_back({r->target, r->hurt, director().getTotalFrames()});
    });
  }
  void TearDown() override {
    vx::removeEventListenersOfOwner(this);
    CombatTest::TearDown();
  }

  // A player-side hero 7 standing at (200, 200) with every skill at the given levels and attacks
  // high enough that every hit shows in the damage records.
  std::shared_ptr<Animal> crane(const std::string& levels = "1#1#1#1#1#1") {
    return hero(7, levels);
  }
  // The same for any hero id.
  std::shared_ptr<Animal> hero(long long id, const std::string& levels = "1#1#1#1#1#1") {
    Value helps{{"heroid", id},       {"skilllevel", levels}, {"physicalattack", 5000},
                {"manaattack", 5000}, {"hit", 100},           {"crit", 0}};
    auto unit = build({.id = id, .helps = helps});
    unit->setSide(BATTLE_SIDE::LEFT);
    unit->setPosition(200, 200);
    unit->setDefualtRootY();
    hub->left.push_back(unit.get());
    return unit;
  }
  // Hero `id` whose super's first buff lasts `ms` (none: the super has no first buff row).
  std::shared_ptr<Animal> heroWithSuperBuff(long long id, std::optional<double> ms) {
    auto unit = hero(id);
    auto& buff = unit->getSkill(SkillSlot::skillid0)._buffData[0];
    if (ms) {
      buff = BuffRow{.buffid = 1, .duration = *ms};
    } else {
      buff.reset();
    }
    return unit;
  }
  // A monster of `model` (scale 1, plenty of HP, no dodge) standing at (x, y) on `side`, facing
  // its foes.
  std::shared_ptr<Animal> foe(float x, float y = 200, BATTLE_SIDE side = BATTLE_SIDE::RIGHT,
                              long long model = 302) {
    auto unit = fighter(Value{{"hp", 10000000}}, side, model);
    unit->setPosition(x, y);
    unit->setDefualtRootY();
    unit->setFaceDirection(side == BATTLE_SIDE::RIGHT ? BATTLE_DIRECTION::LEFT
                                                      : BATTLE_DIRECTION::RIGHT);
    return unit;
  }
  // The scene's way of starting an attack: the targets first, then the animation.
  static void attack(Animal& unit, const std::string& animation, Animal::UnitList targets) {
    unit.setSelectedTargets(animation, std::move(targets));
    unit.playAnimation(animation);
  }
  // Takes a unit out of the battle for good.
  void drop(std::shared_ptr<Animal>& unit) {
    std::erase(hub->left, unit.get());
    std::erase(hub->right, unit.get());
    // A unit made later may take this one's address: its hits must not count for it.
    std::erase_if(landed, [&](const Landed& l) { return l.target == unit.get(); });
    unit->removeFromParent();
    unit.reset();
  }
  // The effects handed to the scene that are still in it.
  std::vector<engine::Node*> liveEffects() const {
    std::vector<engine::Node*> out;
    for (const auto& p : played) {
      if (auto n = p.node.lock(); n && n->getParent()) out.push_back(n.get());
    }
    return out;
  }
  // The skeleton effects handed to the scene, still in it and playing `animation`, in the
  // order they came.
  std::vector<BattleSkeleton*> placed(const std::string& animation) const {
    std::vector<BattleSkeleton*> out;
    for (const auto& p : played) {
      auto* s = dynamic_cast<BattleSkeleton*>(p.node.lock().get());
      if (s && s->getParent() && s->getNowAniName() == animation) out.push_back(s);
    }
    return out;
  }
  std::vector<Landed> landedOn(const Animal* target) const {
    std::vector<Landed> out;
    for (const auto& l : landed) {
      if (l.target == target) out.push_back(l);
    }
    return out;
  }
  static std::size_t countNodes(const engine::Node& node) {
    std::size_t n = 1;
    for (const auto& c : node.getChildren()) n += countNodes(*c);
    return n;
  }

  // Hero `id` attacks three foes with every skill in turn, `settle` seconds each (then `check`
  // on the hero and the foes), and everything is left to run out for `drain` seconds: the
  // scene's node count before and after, with the units dropped afterwards.
  struct NodeCounts {
    std::size_t before = 0;
    std::size_t after = 0;
  };
  NodeCounts everySkillOnThreeFoes(
      long long id, double settle, double drain,
      const std::function<void(Animal&, const Animal::UnitList&, const char*)>& check = {}) {
    auto caster = hero(id);
    auto a = foe(500), b = foe(560), c = foe(620);
    hub->attackable = Animal::UnitList{a.get(), b.get()};
    // Slot nodes are made on first use and kept; make them before counting.
    for (Animal* unit : {caster.get(), a.get(), b.get(), c.get()}) {
      for (auto slot : {"root", "midPoint", "firePoint", "hpBarPoint"}) unit->getNodeForSlot(slot);
    }
    stepSeconds(0.5);
    NodeCounts counts{.before = countNodes(scene())};
    for (const char* animation : {"atk", "atk1", "atk2", "atk0", "atk"}) {
      attack(*caster, animation, {a.get(), b.get(), c.get()});
      stepSeconds(settle);
      EXPECT_EQ(caster->getStatus(), BATTLE_STATUS::IDLE) << id << " " << animation;
      if (check) check(*caster, {a.get(), b.get(), c.get()}, animation);
    }
    EXPECT_FALSE(landed.empty()) << id;
    stepSeconds(drain);
    EXPECT_TRUE(liveEffects().empty()) << id;
    counts.after = countNodes(scene());
    for (auto* u : {&caster, &a, &b, &c}) drop(*u);
    played.clear();
    landed.clear();
    hub->attackable.reset();
    return counts;
  }

  // Plays each attack of `unit` in turn on three foes, then lets everything run out: the unit is
  // back at idle after each, something was hurt, and the scene ends with no effect left and its
  // node count at the baseline taken before the first attack.
  void expectAttacksLeaveNothing(Animal& unit, std::initializer_list<const char*> animations) {
    auto a = foe(500), b = foe(560), c = foe(620);
    // Slot nodes are made on first use and kept; make them before counting.
    for (Animal* u : {&unit, a.get(), b.get(), c.get()}) {
      for (auto slot : {"root", "midPoint", "firePoint", "hpBarPoint"}) u->getNodeForSlot(slot);
    }
    stepSeconds(0.5);
    std::size_t baseline = countNodes(scene());
    for (const char* animation : animations) {
      attack(unit, animation, {a.get(), b.get(), c.get()});
      stepSeconds(2.5);
      EXPECT_EQ(unit.getStatus(), BATTLE_STATUS::IDLE) << animation;
    }
    EXPECT_FALSE(landed.empty());
    // Floating numbers, hit effects and the skills' buffs (10 s at most) run out too.
    stepSeconds(12);
    EXPECT_TRUE(liveEffects().empty());
    EXPECT_EQ(countNodes(scene()), baseline);
  }

  // Answers the cosmetic draws as the battle scene would, each with `next()` (none leaves it
  // unanswered), and logs the range each one asked for in `cosmeticAsked`.
  void answerCosmeticDraws(std::function<std::optional<int>()> next) {
    on(EVENT_NAME_BATTLE_GET_COSMETIC_RANDOM, [this, next](engine::EventCustom& e) {
      auto* q = BattleEvent::payloadOf<BattleEvent::CosmeticRandomQuery>(e);
      cosmeticAsked.push_back({q->min, q->max});
      q->random = next();
    });
  }

  // Hero `id` plays each animation on two foes standing at 700 and 760, stepping frames of
  // `frame` seconds for `settle` seconds each: the battle's recorded draws (by hero id), the
  // hits (by foe and amount) and where each foe ends (x, and height above its ground line), as
  // lines to compare between frame rates.
  std::vector<std::string> recordAtFrameRate(long long id,
                                             std::initializer_list<const char*> animations,
                                             double frame, double settle) {
    auto caster = hero(id);
    auto a = foe(700), b = foe(760);
    hub->queries.clear();
    landed.clear();
    std::vector<std::string> out;
    for (const char* animation : animations) {
      attack(*caster, animation, {a.get(), b.get()});
      for (double t = 0; t < settle; t += frame) director().step(frame);
    }
    for (const auto& q : hub->queries) out.push_back("draw " + std::to_string(q.heroid));
    for (const auto& l : landed) {
      out.push_back(std::string("hit ") + (l.target == a.get() ? "a " : "b ") +
                    std::to_string(l.hurt));
    }
    for (Animal* u : {a.get(), b.get()}) {
      float height = u->getSlotPositionInWorld("root").y - static_cast<float>(u->getDefualtRootY());
      out.push_back("at " + std::to_string(std::lround(u->getPositionX())) + " " +
                    std::to_string(std::lround(height)));
    }
    for (auto* u : {&caster, &a, &b}) drop(*u);
    return out;
  }

  std::vector<Played> played;
  std::vector<BattleEvent::ShakeScreen> shakes;
  std::vector<Landed> landed;
  std::vector<std::pair<int, int>> cosmeticAsked;

 private:
  void on(std::string_view name, vx::EventCallback fn) {
    vx::addEventListener({name, std::move(fn), this});
  }
};

}  // namespace vxtest
