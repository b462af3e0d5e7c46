// Fixture of the battle scene suites: the battle-unit fixture plus battles built from authored
// parameters onto the running scene, with their delivered results collected.
#pragma once

#include <memory>
#include <vector>

#include "src/battle/BattleLayer.h"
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

  std::vector<std::shared_ptr<BattleLayer>> battles;
  std::vector<BattleResult> results;
};

}  // namespace vxtest
