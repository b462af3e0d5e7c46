// Engine frame costs: one Director step over a scene of 2,000 nodes that each run an eased
// action sequence, and one custom event delivered to 500 listeners; and the list count of a
// 4 MiB reply that opens a list with every byte, with the growth of the process's peak resident
// memory over it (run it alone, --benchmark_filter, for a figure of its own).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Json.h"

namespace {

using namespace engine;

void BM_FrameOf2000AnimatedNodes(benchmark::State& state) {
  Director::reset();
  Director* d = Director::getInstance();
  auto scene = Scene::create();
  d->runWithScene(scene);
  for (int i = 0; i < 2000; ++i) {
    auto n = Node::create();
    n->setPosition(static_cast<float>(i % 100), static_cast<float>(i / 100));
    scene->addChild(n, i % 7);
    n->runAction(RepeatForever::create(Sequence::create({
        EaseOut(MoveBy::create(0.5, {40, 10}), 2),
        ActionEase::create(EaseKind::SineInOut, ScaleTo::create(0.3, 1.2f)),
        EaseIn(MoveBy::create(0.5, {-40, -10}), 2),
        FadeTo::create(0.2, 128),
    })));
  }
  for (auto _ : state) d->step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 2000);
  Director::reset();
}
BENCHMARK(BM_FrameOf2000AnimatedNodes)->Unit(benchmark::kMicrosecond);

void BM_CustomEventTo500Listeners(benchmark::State& state) {
  Director::reset();
  Director* d = Director::getInstance();
  d->runWithScene(Scene::create());
  EventDispatcher& bus = d->getEventDispatcher();
  long heard = 0;
  for (int i = 0; i < 500; ++i)
    bus.addCustomEventListener("REFRESH_TOP_INFO", [&heard](EventCustom&) { ++heard; });
  json::Value data = {{"name", "build"}, {"visible", true}};
  for (auto _ : state) bus.dispatchCustomEvent("REFRESH_TOP_INFO", data);
  benchmark::DoNotOptimize(heard);
  state.SetItemsProcessed(state.iterations() * 500);
  Director::reset();
}
BENCHMARK(BM_CustomEventTo500Listeners)->Unit(benchmark::kMicrosecond);

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

void BM_LongestListOfA4MiBReplyOfBrackets(benchmark::State& state) {
  const std::string reply(4 << 20, '[');
  const double before = peakRssMb();
  for (auto _ : state) benchmark::DoNotOptimize(json::longestList(reply));
  state.counters["peak_rss_growth_mb"] = peakRssMb() - before;
}
BENCHMARK(BM_LongestListOfA4MiBReplyOfBrackets)->Unit(benchmark::kMicrosecond);

}  // namespace
