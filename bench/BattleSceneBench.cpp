// One headless battle of five against five over a three-wave stage, from start to result, on the
// virtual clock; the counter gives simulated battle seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/battle_dev/HarnessParams.h"
#include "app/battle_dev/HeadlessBattle.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"

namespace {

void BM_StageBattleFiveAgainstFive(benchmark::State& state) {
  gameData().firstInit();
  gameUser().initWithData(engine::json::Value{{"id", 1}, {"level", 30}});
  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    // Stage 3's backgrounds and stories with three waves of five monsters each.
    auto params = harness::stageParams({1, 3, 4, 5, 6}, "3");
    params.teamListRight.resize(3);
    for (auto& wave : params.teamListRight) {
      wave.team.clear();
      for (long long id = 1; id <= 5; ++id) wave.team.push_back({.id = id, ._type = ANIMAL_TYPE::MONSTER});
    }
    const auto start = std::chrono::steady_clock::now();
    auto run = harness::runHeadless(std::move(params), 7);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += run.frames / 60.0;
    benchmark::DoNotOptimize(run.result);
  }
  state.counters["battle_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
  engine::Director::reset();
  GameData::reset();
}
BENCHMARK(BM_StageBattleFiveAgainstFive)->Unit(benchmark::kMillisecond);

}  // namespace
