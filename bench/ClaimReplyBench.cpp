// A claim reply applied over the main city, as the frame in which it arrives runs it: the body
// decoded, then applied (properties through the store, stacks stored), then one frame. Gold and
// level in turn make every entry raise the city's "build" red point. The arguments are the
// lengths of the property list and of the stack list: 82 and 1,000 are the longest a reply can
// mean and are applied; 1,000 or 100,000 properties (1.9 MB) and 60,000 stacks (2.9 MB, under the
// reply cap) are refused.
// The counter gives the slowest such frame.
#include <benchmark/benchmark.h>

#include "bench/BenchPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/LocalStore.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/manager/LayerManager.h"
#include "src/manager/ReplySync.h"
#include "src/manager/UserDataMgr.h"

namespace {

using Value = engine::json::Value;
constexpr int kBenchUser = 4343;

std::string claimBody(std::size_t propertyCount, std::size_t stackCount) {
  Value properties = Value::array(), stacks = Value::array();
  for (std::size_t i = 0; i < propertyCount; ++i) {
    properties.push_back(i % 2 ? "400," + std::to_string(40 + i % 3) : "402," + std::to_string(1000 + i));
  }
  for (std::size_t i = 0; i < stackCount; ++i) {
    stacks.push_back(Value{{"dbId", 20000 + static_cast<long long>(i)}, {"itemId", 2005}, {"count", 1 + i % 5}});
  }
  return Value{{"result", 0}, {"property", properties}, {"bagItems", stacks}}.dump();
}

void BM_ClaimReplyOverTheCity(benchmark::State& state) {
  bench::CityFixture fixture(kBenchUser, "vxbench-claim");
  auto* director = engine::Director::getInstance();
  const std::string body = claimBody(static_cast<std::size_t>(state.range(0)),
                                     static_cast<std::size_t>(state.range(1)));
  auto page = engine::Node::create();
  double slowest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto reply = engine::json::parse(body);
    activity::applyClaimReply(*reply, {.properties = activity::ClaimProperties::DBUpdateProperty},
                              {.page = page});
    director->step(1.0 / 60);
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start).count());
  }
  state.counters["slowest_frame_ms"] = slowest;
  state.counters["body_kb"] = static_cast<double>(body.size()) / 1024;
}
BENCHMARK(BM_ClaimReplyOverTheCity)
    ->Args({static_cast<std::int64_t>(vx::kMaxPropertyEntries),
            static_cast<std::int64_t>(vx::kMaxItemEntries)})
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({0, 60000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
