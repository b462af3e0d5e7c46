// Fixture of the battle scene suites: the battle-unit fixture plus battles built from authored
// parameters onto the running scene, with their delivered results collected.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/battle/BattleLayer.h"
#include "src/battle/animals/HeroScript.h"
#include "tests/game/battle/BattleUnitFixture.h"

namespace vxtest {

class BattleSceneTest : public BattleUnitTest {
 protected:
  void TearDown() override {
    for (auto& b : battles) b->removeFromParent();
    battles.clear();
    director().setTimeScale(1);
    BattleUnitTest::TearDown();
  }

  static std::vector<UnitParams> heroes(std::initializer_list<long long> ids) {
    std::vector<UnitParams> team;
    for (auto id : ids) team.push_back({.id = id});
    return team;
  }
  static std::vector<UnitParams> monsters(std::initializer_list<long long> ids) {
    std::vector<UnitParams> team;
    for (auto id : ids) team.push_back({.id = id, ._type = ANIMAL_TYPE::MONSTER});
    return team;
  }
  // A PVE battle of 90 s: the heroes against the waves, results collected in `results`.
  BattleParams params(std::vector<UnitParams> left, std::vector<std::vector<UnitParams>> waves) {
    BattleParams p;
    p.battleTime = 90;
    p.teamListLeft = {std::move(left)};
    for (auto& w : waves) p.teamListRight.push_back({.team = std::move(w)});
    p.battleEndCallback = [this](const BattleResult& r) { results.push_back(r); };
    return p;
  }
  // The scene on the running scene, set up with `p`.
  BattleLayer& battle(const BattleParams& p, BattleSetup* setup = nullptr, std::uint32_t seed = 7) {
    auto b = BattleLayer::create();
    b->setSeed(seed);
    scene().addChild(b);
    auto s = b->initWithParams(p);
    if (setup) *setup = s;
    battles.push_back(b);
    return *b;
  }

  // The scene's own replay of its battle, from `p` with an end callback of its own, stepped
  // until it ends: the record it ended with; none when it stopped short (or never ended).
  const std::optional<BattleResult>& ownReplay(BattleLayer& scene, BattleParams p,
                                               double maxSeconds = 900) {
    auto ended = std::make_shared<bool>(false);
    p.replayEndCallback = [ended] { *ended = true; };
    scene.replay(std::move(p));
    for (long long frame = 0; !*ended && frame < maxSeconds * 60; ++frame)
      director().step(1.0 / 60);
    EXPECT_TRUE(*ended) << "the replay never ended";
    return scene.lastResult();
  }

  static std::size_t countNodes(const engine::Node& node) {
    std::size_t n = 1;
    for (const auto& c : node.getChildren()) n += countNodes(*c);
    return n;
  }
  // What a whole battle showed: each unit's node count when it first stood in the unit layer,
  // and, by hero id, how often each animation of a left-side unit started.
  struct WholeBattle {
    std::map<const Animal*, std::size_t> built;
    std::map<long long, std::map<std::string, int>> starts;
  };
  // Steps frames of 1/60 s until the battle delivers its result or `maxSeconds` have passed,
  // adding what it shows to `seen`.
  void playToTheEnd(BattleLayer& b, WholeBattle& seen, double maxSeconds = 150) {
    std::map<const Animal*, std::string> last;
    for (long long frame = 0; results.empty() && frame < maxSeconds * 60; ++frame) {
      director().step(1.0 / 60);
      for (const auto& child : b.unitLayer()->getChildren()) {
        auto* unit = dynamic_cast<Animal*>(child.get());
        if (unit && !seen.built.contains(unit)) seen.built[unit] = countNodes(*unit);
      }
      for (const auto& unit : b.leftAnimals()) {
        const std::string& name = unit->getNowAniName();
        if (name != last[unit.get()]) ++seen.starts[unit->getHeroId()][name];
        last[unit.get()] = name;
      }
    }
  }

  // After a battle's result: every left-side unit fights with a script of its own and, once the
  // last effects have had 12 s to run out, is in reach, not hiding and not caught.
  void expectHeroesGivenBack(BattleLayer& b, std::uint32_t seed) {
    for (const auto& unit : b.leftAnimals()) {
      EXPECT_TRUE(dynamic_cast<HeroScript*>(unit.get())) << seed << " " << unit->getHeroId();
    }
    for (int i = 0; i < 60 * 12; ++i) director().step(1.0 / 60);
    for (const auto& unit : b.leftAnimals()) {
      EXPECT_TRUE(unit->isTargetable()) << seed << " " << unit->getHeroId();
      EXPECT_TRUE(unit->isHurtable()) << seed << " " << unit->getHeroId();
      EXPECT_FALSE(unit->isHiding()) << seed << " " << unit->getHeroId();
      EXPECT_FALSE(unit->isBeCatched()) << seed << " " << unit->getHeroId();
    }
  }

  std::vector<std::shared_ptr<BattleLayer>> battles;
  std::vector<BattleResult> results;
};

}  // namespace vxtest
