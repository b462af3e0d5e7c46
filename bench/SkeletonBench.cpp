// Skeleton runtime costs: parsing a unit-sized descriptor, and one frame of a battle's worth of
// animation states (looping attacks with frame events and moving slots).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationState.h"

namespace {

// A descriptor shaped like a hero's: a dozen animations, a few moving slots, several events.
std::string unitDescriptor() {
  std::string slots = R"([{"name": "root"}, {"name": "midPoint", "y": 50},
    {"name": "firePoint", "x": 30, "y": 60}, {"name": "hpBarPoint", "y": 120}])";
  std::string anims;
  const char* names[] = {"idle", "run",  "atk",   "atk0", "atk1",    "atk2",
                         "atk3", "atkd", "death", "win",  "vertigo", "walk"};
  for (const char* n : names) {
    if (!anims.empty()) anims += ",";
    anims += std::string("\"") + n + R"(": {"duration": 1.2, "events": [
      {"name": "onAtkDone", "time": 0.3}, {"name": "onAtkDone", "time": 0.6},
      {"name": "onAtk0Done", "time": 0.9}],
      "slots": {"firePoint": [{"time": 0, "x": 30}, {"time": 0.6, "x": 80}, {"time": 1.2, "x": 30}],
                "midPoint": [{"time": 0, "y": 50}, {"time": 1.2, "y": 60}]}})";
  }
  return R"({"slots": )" + slots + R"(, "bounds": {"x": -40, "width": 80, "height": 140},
    "animations": {)" +
         anims + "}}";
}

void BM_ParseUnitDescriptor(benchmark::State& state) {
  std::string text = unitDescriptor();
  std::string error;
  for (auto _ : state) {
    auto data = engine::SkeletonData::parse(text, 1, error);
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_ParseUnitDescriptor);

void BM_FrameOfAnimationStates(benchmark::State& state) {
  std::string error;
  auto data = std::make_shared<const engine::SkeletonData>(
      *engine::SkeletonData::parse(unitDescriptor(), 1, error));
  std::vector<std::unique_ptr<engine::AnimationState>> states;
  int events = 0;
  for (int i = 0; i < state.range(0); ++i) {
    auto s = std::make_unique<engine::AnimationState>(data);
    s->setListener(engine::SkeletonEventType::Event,
                   [&](const engine::SkeletonEvent&) { ++events; });
    s->setAnimation(0, "atk", true);
    s->update(i * 0.01);  // spread the phases
    states.push_back(std::move(s));
  }
  for (auto _ : state) {
    for (auto& s : states) s->update(1.0 / 60);
  }
  benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_FrameOfAnimationStates)->Arg(60);

}  // namespace
