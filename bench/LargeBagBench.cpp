// A returning player whose login carries a bag as large as the reply cap lets through (69,000
// stacks) and twenty heroes: the login's reply decoded and stored, then the city's first frame;
// the warehouse and the hero screens opened on that bag, a frame each; and a draw reply listing
// 100,000 stacks decoded and refused. Each counter is the slowest frame in milliseconds over the
// iterations, and the process's peak resident memory (a fresh process per benchmark:
// --benchmark_filter) after the last one. The goal: no frame over 50 ms, under 200 MB.
#include <benchmark/benchmark.h>

#include "bench/BenchPlayer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/LocalStore.h"
#include "src/db/LoginUtils.h"
#include "src/init/ModuleList.h"
#include "src/layer/herolayer/HeroInfoLayer.h"
#include "src/layer/herolayer/HeroLayer.h"
#include "src/layer/warehouse_layer/WarehouseLayer.h"
#include "src/macro/ScreenModule.h"
#include "src/manager/LayerManager.h"
#include "src/manager/RedPointManage.h"
#include "src/manager/ReplySync.h"
#include "src/manager/UserDataMgr.h"

namespace {

using Value = engine::json::Value;
using Clock = std::chrono::steady_clock;
constexpr int kBenchUser = 4545;
constexpr int kLoginStacks = 69000;
constexpr int kHeroes = 20;
constexpr double kFrame = 1.0 / 60;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

// `n` stacks in reply form, in turn consumables, chips, equipment (two pieces) and fragments; or
// all of the first item.
Value stacksOf(int n, long long firstDbId, bool oneItem = false) {
  const long long items[] = {2005, 2004, 2000, 1001, 1008, 110011, 110041, 1110021, 2405};
  Value list = Value::array();
  for (int i = 0; i < n; ++i) {
    list.push_back(Value{{"dbId", firstDbId + i}, {"itemId", items[oneItem ? 0 : i % 9]},
                         {"count", 1 + i % 7}});
  }
  return list;
}

// The login reply's part the store keeps: the heroes (some wearing a piece) and the bag.
std::string loginBody(bool oneItem = false) {
  Value pets = Value::array();
  for (int id = 1; id <= kHeroes; ++id) {
    Value worn = Value::array();
    if (id % 2) {
      worn.push_back(Value{{"dbid", 900000 + id}, {"itemid", 110011}, {"bagindex", 1},
                           {"quality", 1}, {"strengLevel", 3}});
    }
    pets.push_back(Value{{"id", id}, {"level", 30 + id % 10}, {"starLevel", 1 + id % 3},
                         {"advance", 1}, {"curexp", 10}, {"maxexp", 400}, {"power", 1000 + id},
                         {"petItems", worn}});
  }
  return Value{{"result", 0}, {"pets", pets}, {"items", stacksOf(kLoginStacks, 10000, oneItem)}}.dump();
}

// The player and the tables, the store in a directory of its own, a scene running.
struct PlayerFixture {
  std::filesystem::path dir;
  PlayerFixture() {
    dir = bench::startPlayer(kBenchUser, "vxbench-bag");
    ModuleList::registerAll(ModuleLoader::getInstance());
    gameUser().setGold(500000);
    gameUser().setFeicui(20000);
  }
  ~PlayerFixture() {
    LayerManager::reset();
    RedPointManage::resetInstance();
    engine::Director::reset();
    LocalStore::reset();
    GameData::reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  // The login's store step on its decoded reply.
  static void storeLogin(const Value& reply) {
    LoginUtils::UpdateHerosAndEquipmentsData(engine::json::member(reply, "pets"));
    LoginUtils::UpdateBagData(engine::json::member(reply, "items"));
  }
  // The city pushed and its first frame run.
  static void openCity() {
    LayerManager::pushModule(nullptr, true);
    engine::Director::getInstance()->step(kFrame);
  }
};

void BM_LoginBag69000Stacks(benchmark::State& state) {
  PlayerFixture fixture;
  const std::string body = loginBody();
  double decoded = 0, stored = 0, city = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    auto reply = engine::json::parse(body);
    decoded = std::max(decoded, msSince(start));
    start = Clock::now();
    PlayerFixture::storeLogin(*reply);
    reply.reset();
    stored = std::max(stored, msSince(start));
    start = Clock::now();
    PlayerFixture::openCity();
    city = std::max(city, msSince(start));
    state.PauseTiming();
    LayerManager::reset();
    state.ResumeTiming();
  }
  state.counters["decode_ms"] = decoded;
  state.counters["store_ms"] = stored;
  state.counters["city_first_frame_ms"] = city;
  state.counters["body_mb"] = static_cast<double>(body.size()) / (1024 * 1024);
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_LoginBag69000Stacks)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bag stored as the login stores it and the city open under the screen.
struct StoredLogin : PlayerFixture {
  explicit StoredLogin(bool oneItem = false) {
    storeLogin(*engine::json::parse(loginBody(oneItem)));
    openCity();
  }
};

// The argument 1 makes every stack one item's.
void BM_WarehouseOn69000Stacks(benchmark::State& state) {
  StoredLogin fixture(state.range(0) == 1);
  auto* director = engine::Director::getInstance();
  double open = 0, next = 0, end = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    auto page = WarehouseLayer::create();
    director->getRunningScene()->addChild(page);
    director->step(kFrame);
    open = std::max(open, msSince(start));
    // A tab of its own, and the frame after it.
    start = Clock::now();
    page->ChangeBtnStatusAndRefreshData(warehouse::kAllTab);
    director->step(kFrame);
    next = std::max(next, msSince(start));
    // The grid's far end, the last stacks in view.
    start = Clock::now();
    page->grid()->setContentOffset({0, page->grid()->maxContainerOffset().y});
    director->step(kFrame);
    page->grid()->setContentOffset({0, page->grid()->minContainerOffset().y});
    director->step(kFrame);
    end = std::max(end, msSince(start) / 2);
    state.PauseTiming();
    page->removeFromParent();
    page.reset();
    state.ResumeTiming();
  }
  state.counters["open_frame_ms"] = open;
  state.counters["tab_frame_ms"] = next;
  state.counters["far_end_frame_ms"] = end;
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_WarehouseOn69000Stacks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HeroScreensOn69000Stacks(benchmark::State& state) {
  StoredLogin fixture;
  auto* director = engine::Director::getInstance();
  double list = 0, details = 0, paging = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    auto heroes = HeroLayer::create();
    LayerManager::pushModule(heroes);
    director->step(kFrame);
    list = std::max(list, msSince(start));
    start = Clock::now();
    auto screen = HeroInfoLayer::create();
    LayerManager::pushModule(screen);
    director->step(kFrame);
    details = std::max(details, msSince(start));
    // Each hero in turn, as the next-hero arrow pages, one frame each.
    for (int at = 2; at <= kHeroes; ++at) {
      start = Clock::now();
      screen->setShownPosition(at);
      screen->refreshInfoLayer();
      director->step(kFrame);
      paging = std::max(paging, msSince(start));
    }
    state.PauseTiming();
    LayerManager::popModule();
    LayerManager::popModule();
    screen.reset();
    heroes.reset();
    director->step(kFrame);
    state.ResumeTiming();
  }
  state.counters["hero_list_frame_ms"] = list;
  state.counters["details_frame_ms"] = details;
  state.counters["paging_frame_ms"] = paging;
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_HeroScreensOn69000Stacks)->Unit(benchmark::kMillisecond)->Iterations(3);

// A draw reply whose stack list is a hundred times longer than any reply can mean, as the session
// meets it (the draw requests bound their lists): its lists counted, refused before decoding.
void BM_DrawReply100000StacksRefused(benchmark::State& state) {
  StoredLogin fixture;
  const std::string body =
      Value{{"result", 0}, {"ingot", 1000}, {"bagItems", stacksOf(100000, 5000000)}}.dump();
  double slowest = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (engine::json::longestList(body) <= vx::kMaxItemEntries) {
      auto reply = engine::json::parse(body);
      benchmark::DoNotOptimize(vx::replyListsFit(*reply));
    }
    engine::Director::getInstance()->step(kFrame);
    slowest = std::max(slowest, msSince(start));
  }
  state.counters["frame_ms"] = slowest;
  state.counters["body_mb"] = static_cast<double>(body.size()) / (1024 * 1024);
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_DrawReply100000StacksRefused)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
