// Fixture of the suites of heroes 17, 8, 12, 49, 37, 42, 29 and 3: a player-side hero of any id
// with every skill learned, foes with their own stand ids (a sweep keys its record by them), a
// world boss, and the hurts that landed, grouped per target.
#pragma once

#include <memory>
#include <string>

#include "src/battle/UnitStats.h"
#include "tests/game/battle/animals/HeroScriptFixture.h"

namespace vxtest {

class StarterHeroTest : public HeroScriptTest {
 protected:
  // A player-side hero standing at (x, 200), facing RIGHT, with attacks high enough that every
  // hit shows in the damage records and no splash unless a test gives one.
  std::shared_ptr<Animal> heroAt(long long id, float x = 200,
                                 const std::string& levels = "1#1#1#1#1#1") {
    Value helps{{"heroid", id},       {"skilllevel", levels}, {"physicalattack", 5000},
                {"manaattack", 5000}, {"hit", 100},           {"crit", 0}};
    auto unit = build({.id = id, .helps = helps});
    unit->setSide(BATTLE_SIDE::LEFT);
    unit->setPosition(x, 200);
    unit->setDefualtRootY();
    unit->setFaceDirection(BATTLE_DIRECTION::RIGHT);
    for (const SkillRow& row : unit->getSkills()) const_cast<SkillRow&>(row).attackrange = 0;
    hub->left.push_back(unit.get());
    return unit;
  }
  // A foe at (x, y) with the next stand id.
  std::shared_ptr<Animal> foeAt(float x, float y = 200) {
    auto unit = foe(x, y);
    unit->setStandId(++_standIds);
    return unit;
  }
  // A world boss at (x, 200) on the right side.
  std::shared_ptr<Animal> worldBossAt(float x) {
    Value record{{"monsterid", 1},
                 {"heroid", 302},
                 {"level", 1},
                 {"star", 1},
                 {"rank", 1},
                 {"scale", 1},
                 {"hp", 10000000},
                 {"powermax", 1000},
                 {"attackrange", 200},
                 {"attackprocess", "#0"},
                 {"skilllevel", "1#1#1#1#1#1"},
                 {"hit", 100},
                 {"crittimes", 150}};
    for (auto column : UnitStats::kColumns) {
      if (!record.contains(std::string(column))) record[std::string(column)] = 0;
    }
    auto unit =
        build({.id = 1, ._type = ANIMAL_TYPE::MONSTER, .monster = record, .isWorldBoss = true});
    unit->setSide(BATTLE_SIDE::RIGHT);
    unit->setPosition(x, 200);
    unit->setDefualtRootY();
    unit->setFaceDirection(BATTLE_DIRECTION::LEFT);
    unit->setStandId(++_standIds);
    hub->right.push_back(unit.get());
    return unit;
  }
  // Steps frame by frame until `done`, at most `limit` frames; the frames taken.
  template <class F>
  int framesUntil(F done, int limit = 600) {
    int n = 0;
    while (!done() && n < limit) {
      stepFrames(1);
      ++n;
    }
    return n;
  }

 private:
  int _standIds = 0;
};

}  // namespace vxtest
