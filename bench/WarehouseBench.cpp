// The warehouse page on a bag of 1,000 stacks: opening it (reading the store, sorting, building
// the rows in view and the panel), and scrolling its grid from the top to the end and back, one
// frame at a time; the counters give the slowest and the mean scrolled frame and the rows made.
// The same bag of 100,000 stacks (a login reply far past its cap): storing it as the login does
// and opening the page, with the rows built and the memory the open page keeps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <unistd.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonValue.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/DBTableItem.h"
#include "src/db/LocalStore.h"
#include "src/layer/warehouse_layer/WarehouseLayer.h"

namespace {

using Value = engine::json::Value;
constexpr int kBenchUser = 4242;
constexpr float kScrollPerFrame = 40;  // points per frame, a brisk drag

// A bag of `stacks` stacks in turn of consumables, soul stones, equipment and fragments, in
// reply form.
Value bagOf(int stacks) {
  const long long items[] = {2005, 2004, 2000, 2405, 1001, 1003, 110011, 110041, 1110021};
  Value bag = Value::array();
  for (int i = 0; i < stacks; ++i) {
    bag.push_back(Value{{"dbId", 10000 + i}, {"itemId", items[i % 9]}, {"count", 1 + i % 7}});
  }
  return bag;
}

struct BagFixture {
  std::filesystem::path dir;
  explicit BagFixture(int stacks = 1000) {
    dir = std::filesystem::temp_directory_path() /
          ("vxbench-warehouse-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance().setUserDataDir(dir);
    gameData().firstInit();
    gameUser().setUserId(kBenchUser);
    LocalStore::getInstance().use(kBenchUser);
    DBTableItem::replaceBag(kBenchUser, bagOf(stacks));
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
  }
  ~BagFixture() {
    engine::Director::reset();
    LocalStore::reset();
    GameData::reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_WarehouseOpen1000Stacks(benchmark::State& state) {
  BagFixture fixture;
  auto* scene = engine::Director::getInstance()->getRunningScene();
  for (auto _ : state) {
    auto page = WarehouseLayer::create();
    scene->addChild(page);
    benchmark::DoNotOptimize(page->shownCount());
    state.PauseTiming();
    page->removeFromParent();
    page.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WarehouseOpen1000Stacks)->Unit(benchmark::kMillisecond);

void BM_WarehouseScroll1000Stacks(benchmark::State& state) {
  BagFixture fixture;
  auto* director = engine::Director::getInstance();
  auto page = WarehouseLayer::create();
  director->getRunningScene()->addChild(page);
  page->ChangeBtnStatusAndRefreshData(5);  // every stack: 200 rows
  auto* grid = page->grid();
  double slowest = 0, total = 0;
  long frames = 0;
  for (auto _ : state) {
    const float top = grid->minContainerOffset().y;
    const float end = grid->maxContainerOffset().y;
    for (int pass = 0; pass < 2; ++pass) {
      float y = pass == 0 ? top : end;
      const float step = pass == 0 ? kScrollPerFrame : -kScrollPerFrame;
      while (pass == 0 ? y < end : y > top) {
        y = pass == 0 ? std::min(y + step, end) : std::max(y + step, top);
        const auto start = std::chrono::steady_clock::now();
        grid->setContentOffset({0, y});
        director->step(1.0 / 60);
        const double ms = msSince(start);
        slowest = std::max(slowest, ms);
        total += ms;
        ++frames;
      }
    }
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["slowest_frame_ms"] = slowest;
  state.counters["mean_frame_ms"] = frames > 0 ? total / static_cast<double>(frames) : 0;
  state.counters["rows_in_view"] = grid->getViewSize().height / WarehouseLayer::kRowHeight;
  state.counters["cells_created"] = static_cast<double>(page->cellsCreated());
  state.counters["rows_built"] = static_cast<double>(page->rowsBuilt());
}
BENCHMARK(BM_WarehouseScroll1000Stacks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StoreBag100000Stacks(benchmark::State& state) {
  BagFixture fixture(0);
  const Value bag = bagOf(100000);
  for (auto _ : state) benchmark::DoNotOptimize(DBTableItem::replaceBag(kBenchUser, bag));
}
BENCHMARK(BM_StoreBag100000Stacks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WarehouseOpen100000Stacks(benchmark::State& state) {
  BagFixture fixture(100000);
  auto* scene = engine::Director::getInstance()->getRunningScene();
  std::size_t rows = 0;
  for (auto _ : state) {
    auto page = WarehouseLayer::create();
    scene->addChild(page);
    benchmark::DoNotOptimize(page->shownCount());
    state.PauseTiming();
    rows = page->rowsBuilt();
    page->removeFromParent();
    page.reset();
    state.ResumeTiming();
  }
  state.counters["rows_built"] = static_cast<double>(rows);
}
BENCHMARK(BM_WarehouseOpen100000Stacks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
