// One headless battle of five against five over a three-wave stage, from start to result, on the
// virtual clock; the counter gives simulated battle seconds per wall second. And the frame of a
// running battle: ten units fighting with their effects, the set-up left out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "app/battle_dev/HarnessParams.h"
#include "app/battle_dev/HeadlessBattle.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "src/battle/BattleLayer.h"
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

// One frame of 1/60 s of a battle of five heroes against five monsters, measured from the
// second second on (the units have come in); every 8 battle seconds, or when it ends, a new
// battle is set up outside the measured time.
void BM_StageBattleFrame(benchmark::State& state) {
  gameData().firstInit();
  gameUser().initWithData(engine::json::Value{{"id", 1}, {"level", 30}});
  auto* director = engine::Director::getInstance();
  director->runWithScene(engine::Scene::create());
  constexpr int kWarmUpFrames = 60;
  constexpr int kFramesPerBattle = 8 * 60;
  std::shared_ptr<BattleLayer> battle;
  bool ended = true;
  int frames = 0;
  std::uint32_t seed = 7;
  auto newBattle = [&] {
    if (battle) battle->removeFromParent();
    auto params = harness::manualParams({1, 3, 4, 5, 6}, {1, 2, 3, 4, 5});
    params.battleEndCallback = [&](const BattleResult&) { ended = true; };
    battle = BattleLayer::create();
    battle->setSeed(seed++);
    director->getRunningScene()->addChild(battle);
    ended = !battle->initWithParams(params) || !battle->start();
    for (int i = 0; i < kWarmUpFrames && !ended; ++i) director->step(1.0 / 60);
    frames = 0;
  };
  for (auto _ : state) {
    if (ended || frames == kFramesPerBattle) {
      state.PauseTiming();
      newBattle();
      state.ResumeTiming();
    }
    director->step(1.0 / 60);
    ++frames;
  }
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
  if (battle) battle->removeFromParent();
  battle.reset();
  engine::Director::reset();
  GameData::reset();
}
BENCHMARK(BM_StageBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
