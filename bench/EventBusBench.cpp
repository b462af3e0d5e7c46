// The owner registry of the event bus: registering 10,000 owned listeners that stay alive (the
// units of a large team) and removing them owner by owner. Linear in the count.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "src/vx/EventBus.h"

namespace {

void BM_OwnedListenersRegisteredAndRemoved(benchmark::State& state) {
  engine::Director::reset();
  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  const int count = static_cast<int>(state.range(0));
  std::vector<int> owners(static_cast<std::size_t>(count));
  for (auto _ : state) {
    for (auto& owner : owners) vx::addEventListener({"E", [](engine::EventCustom&) {}, &owner});
    for (auto& owner : owners) vx::removeEventListenersOfOwner(&owner);
  }
  state.SetItemsProcessed(state.iterations() * count);
  engine::Director::reset();
}
BENCHMARK(BM_OwnedListenersRegisteredAndRemoved)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
