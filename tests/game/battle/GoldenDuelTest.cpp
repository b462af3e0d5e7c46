// A scripted duel from the shipped tables with a fixed roll queue: every draw, damage record,
// HP and MP, tip and death lands in a trace that must match the checked-in golden file. A change
// of any formula, number or draw order of the combat rules shows here. To regenerate the file on
// purpose, run the test with VX_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "tests/game/battle/CombatFixture.h"
#include "tests/support/TempDir.h"

namespace {

using vxtest::CombatTest;
using Value = engine::json::Value;

// Plays out a fight between one hero and one monster and compares the text it yields with a stored
// one. The engine steps a frame, decide lets each unit start an attack, and the entries the hub
// gained since the last frame become lines. The path points into the source tree, so regenerating
// replaces the checked-in file itself.
const std::string kGolden =
    (engine::FileUtils::sourceResourceRoot().parent_path() / "tests/game/battle/golden/duel.txt")
        .string();

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

class GoldenDuel : public CombatTest {
 protected:
  // Attacks in process order whenever the unit stands idle and its cooldown has passed; the
  // first attack does not wait.
  void decide(Animal& unit, Animal& foe, double dt) {
    if (!unit.isAlive() || !foe.isAlive()) return;
    // Time is added before the idle check, so the cooldown also runs while an attack is still
    // playing.
    unit.setLastAttackTime(unit.getLastAttackTime() + dt);
    if (unit.getStatus() != BATTLE_STATUS::IDLE) return;
    int index = unit.getProcessIndex();
    const auto& process = unit.getAttackProcess();
    std::optional<char> code;
    // The index counts from 1, and -1 means no attack yet: -1 and 1 both read entry 0, 3 reads
    // entry 2. An empty process leaves the code unset.
    if (!process.empty()) code = process[static_cast<std::size_t>(index == -1 ? 0 : index - 1)];
    std::string animation(Animal::getAtkAnimNameByProcessId(code));
    const SkillRow& skill = unit.getSkillByAction(animation);
    // The cooldown is in milliseconds and the unit's clock in seconds, so 1.5 s counts as 1500.
    if (index != -1 && unit.getSkillCdByAction(skill) > unit.getLastAttackTime() * 1000) return;
    unit.setSelectedTargets(animation, {&foe});
    unit.playAnimation(animation);
    unit.setLastAttackTime(0);
    unit.gotoNextAttackProcessIndex();
  }

  std::string line(int frame, const std::string& what) {
    return std::to_string(frame) + " " + what + "\n";
  }
};

TEST_F(GoldenDuel, ScriptedDuelReproducesTheGoldenTrace) {
  hub->targetsFoes = true;
  unsigned seed = 20261226;
  for (int i = 0; i < 4000; ++i) {
    // Unsigned arithmetic wraps, so the sequence repeats in each run. The shift drops the low
    // bits, which have short cycles in this kind of generator, and % 101 gives rolls from 0 to 100
    // inclusive.
    seed = seed * 1103515245u + 12345u;
    hub->rolls.push_back(static_cast<int>((seed >> 8) % 101));
  }
  Value record{{"level", 40},
               {"star", 4},
               {"phase", 5},
               {"property", Value{{"200", 30000},
                                  {"201", 900},
                                  {"202", 300},
                                  {"203", 400},
                                  {"204", 250},
                                  {"300", 100},
                                  {"301", 10},
                                  {"302", 20},
                                  {"303", 160},
                                  {"311", 5}}},
               {"skill", Value::array({1, 3, 3, 3, 3, 3})}};
  auto hero = build({.id = 41, .data = record});
  Value foeRow = gameData().getRowByPrimaryKey("MonsterList", "1001");
  // Four values of the table row are replaced, so the trace does not follow the shipped ones; the
  // other columns still count.
  foeRow["hp"] = 60000;
  foeRow["physicalattack"] = 1500;
  foeRow["physicaldefence"] = 200;
  foeRow["crit"] = 25;
  auto foe = build({.id = 1001, ._type = ANIMAL_TYPE::MONSTER, .monster = foeRow});
  ASSERT_TRUE(hero && foe);
  hero->setPosition(400, 200);
  foe->setPosition(600, 200);
  foe->setSide(BATTLE_SIDE::RIGHT);
  foe->setFaceDirection(BATTLE_DIRECTION::LEFT);
  hub->left = {hero.get()};
  hub->right = {foe.get()};
  hero->changeToIdel();
  foe->changeToIdel();

  std::string trace;
  // Read positions in the hub's growing logs: each entry is written once, under the frame that
  // produced it.
  std::size_t queries = 0, hurts = 0, deaths = 0;
  constexpr int kSeen = 7301;  // a tip already in the trace
  auto name = [&](const Animal* u) {
    return u == hero.get() ? std::string("hero") : std::string("foe");
  };
  const double dt = 1.0 / 60;
  // At most 3600 frames, one minute. The frame of a death still runs to its end, so its last
  // entries reach the trace.
  for (int frame = 1; frame <= 60 * 60 && hero->isAlive() && foe->isAlive(); ++frame) {
    stepFrames(1);
    decide(*hero, *foe, dt);
    decide(*foe, *hero, dt);
    for (; queries < hub->queries.size(); ++queries) {
      const auto& q = hub->queries[queries];
      trace += line(frame, "draw " + std::string(toText(q.side)) + " " + std::to_string(q.heroid));
    }
    // HP and MP are read after the whole frame, so two hits in one frame print the same values.
    for (; hurts < hub->hurts.size(); ++hurts) {
      const auto& h = hub->hurts[hurts];
      trace += line(frame, "hurt " + name(h.attacker) + ">" + name(h.target) + " " + fmt(h.hurt) +
                               " | hero " + fmt(hero->getHpNow()) + " mp " + fmt(hero->getMp()) +
                               " | foe " + fmt(foe->getHpNow()) + " mp " + fmt(foe->getMp()));
    }
    for (; deaths < hub->deaths.size(); ++deaths)
      trace += line(frame, "dead " + name(hub->deaths[deaths]));
    for (const auto& child : scene().getChildren()) {
      if (child->getName().empty() || child->getTag() == kSeen) continue;
      child->setTag(kSeen);
      trace += line(frame, "tip " + child->getName());
    }
  }
  trace += "end hero " + fmt(hero->getHpNow()) + " foe " + fmt(foe->getHpNow()) + "\n";
  ASSERT_GT(hub->hurts.size(), 10u) << trace;
  EXPECT_EQ(hub->missingRolls, 0);

  if (std::getenv("VX_UPDATE_GOLDEN")) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // test leaves through the skip.
    std::ofstream(kGolden) << trace;
    GTEST_SKIP() << "golden trace written to " << kGolden;
  }
  std::string golden = vxtest::readFile(kGolden);
  ASSERT_FALSE(golden.empty()) << "no golden trace at " << kGolden;
  EXPECT_EQ(trace, golden);
}

}  // namespace
