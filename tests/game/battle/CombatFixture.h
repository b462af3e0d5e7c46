// Fixture of the combat-rule suites: units built from monster records whose values the test
// chooses, skills written out field by field, and the fake hub answering every battle query.
#pragma once

#include <functional>
#include <memory>

#include "src/battle/Animal.h"
#include "tests/game/battle/BattleUnitFixture.h"
#include "tests/game/battle/FakeBattleHub.h"

namespace vxtest {

class CombatTest : public BattleUnitTest {
 protected:
  void SetUp() override {
    BattleUnitTest::SetUp();
    hub = std::make_unique<FakeBattleHub>();
  }
  void TearDown() override {
    hub.reset();
    BattleUnitTest::TearDown();
  }

  // A level-1 unit with 1000 HP and MP maximum, 100 hit, crit multiplier 150 and every other
  // stat 0, with `over` on top; `model` picks its skeleton, skills and talent.
  std::shared_ptr<Animal> fighter(Value over = Value::object(),
                                  BATTLE_SIDE side = BATTLE_SIDE::LEFT, long long model = 302) {
    Value record{{"monsterid", 1},
                 {"heroid", model},
                 {"level", 1},
                 {"star", 1},
                 {"rank", 1},
                 {"scale", 1},
                 {"hp", 1000},
                 {"powermax", 1000},
                 {"attackrange", 200},
                 {"attackprocess", "#0"},
                 {"skilllevel", "1#1#1#1#1#1"},
                 {"hit", 100},
                 {"crittimes", 150}};
    for (auto column : UnitStats::kColumns) {
      if (!record.contains(std::string(column))) record[std::string(column)] = 0;
    }
    record.update(over);
    auto unit = build({.id = 1, ._type = ANIMAL_TYPE::MONSTER, .monster = record});
    unit->setSide(side);
    unit->setPosition(side == BATTLE_SIDE::LEFT ? 300.f : 600.f, 200.f);
    (side == BATTLE_SIDE::LEFT ? hub->left : hub->right).push_back(unit.get());
    return unit;
  }

  // A physical skill at level 1 that always hits for 100 % of physical attack, without buffs,
  // sounds or hit effect; `edit` changes what the case needs.
  static SkillRow strike(const std::function<void(SkillRow&)>& edit = {}) {
    SkillRow s;
    s.skillid = 90001;
    s.level = 1;
    s.targettype = 2;
    s.hittype = 2;
    s.calculatetype = 1;
    s.datatype = 3;
    s.basedata = 10000;
    s.attacktimes = HitSplit::parse(1);
    s.hit_effect = "-1";
    if (edit) edit(s);
    return s;
  }
  // Gives a skill a buff row of the shipped table in slot k (0 to 2).
  static void withBuff(SkillRow& s, std::size_t k, long long buffId, int targetType) {
    s.buffSlots[k].id = buffId;
    s.buffSlots[k].targettype = targetType;
    s._buffData[k] =
        BuffRow::parse(gameData().getRowByPrimaryKey("SkillBuffList", std::to_string(buffId)));
  }

  void hit(Animal& caster, SkillRow& skill, Animal::UnitList targets,
           Animal::HurtParams extra = {}) {
    extra.skill = &skill;
    extra.targets = std::move(targets);
    caster.doHurt(std::move(extra));
  }

  std::unique_ptr<FakeBattleHub> hub;
};

}  // namespace vxtest
