// Replies of hostile shapes over the main city, as the frame in which each arrives runs it: the
// body decoded, then applied, then one frame. Each reports its slowest frame beside the frame of
// the login's one store at the reply cap (every stage of both copies won, a bag of 69,000
// stacks: 3.6 MB), the longest frame the client takes by design:
// - a login with 10,000 normal and 10,000 elite stage records (stage ids 1 to 10,000, most of them
//   no stage of any table);
// - a login with an unread field of 200,000 keys, and one whose chapter star boxes
//   (`copiesReward`) name 150,000 chapters (4 MB, about as many as the reply cap lets through);
// - a claim reply carrying an object of 200,000 keys, one carrying an object of 80,000 keys
//   chosen to collide under the unseeded std::hash (about 1.6 MB; found at set-up in a few
//   seconds), and, for the size, one carrying a list of 200,000 texts instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchPlayer.h"
#include "engine/core/Director.h"
#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/LocalStore.h"
#include "src/db/LoginUtils.h"
#include "src/layer/activity_layer/ClaimReply.h"
#include "src/manager/LayerManager.h"
#include "tests/support/CollidingKeys.h"

namespace {

using Value = engine::json::Value;
constexpr int kBenchUser = 4545;

Value stageRecords(int count) {
  Value records = Value::array();
  for (int id = 1; id <= count; ++id) {
    records.push_back({{"instancingid", id}, {"star", 1 + id % 3}, {"surplusCount", 3}});
  }
  return records;
}

// An object of the given keys (unique), each holding `each`.
Value objectOf(std::vector<std::string> keys, const Value& each) {
  Value object = Value::object();
  auto& members = static_cast<Value::object_t::Container&>(object.get_ref<Value::object_t&>());
  for (auto& key : keys) members.emplace_back(std::move(key), each);
  return object;
}

// An object of `count` keys "0", "1" ...
Value wideObject(std::size_t count, const Value& each) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < count; ++i) keys.push_back(std::to_string(i));
  return objectOf(std::move(keys), each);
}

// A login record of the bench player with the given fields added.
std::string loginBody(const Value& extra) {
  Value record = {{"id", kBenchUser}, {"level", 40}, {"gold", 5000}, {"instancingid", 30},
                  {"eliteinstancingid", 3}, {"uuid", "u-bench"}, {"serverId", 1}};
  for (auto it = extra.begin(); it != extra.end(); ++it) record[it.key()] = it.value();
  return record.dump();
}

// A login as large as the reply cap lets through: every stage of both copies won, and 69,000
// stacks in the bag.
std::string capLogin() {
  Value bag = Value::array();
  for (int i = 0; i < 69000; ++i) {
    bag.push_back({{"dbId", 30000 + i}, {"itemId", 2005 + i % 40}, {"count", 1 + i % 7}});
  }
  return loginBody({{"stageRecords", stageRecords(288)},
                    {"eliteStageRecords", stageRecords(279)},
                    {"items", bag}});
}

// The frame of a login reply: decoded, the record and its stores applied, one frame run.
double loginFrame(const std::string& body) {
  const auto start = std::chrono::steady_clock::now();
  auto reply = engine::json::parse(body);
  gameUser().initWithData(*reply);
  LoginUtils::UpdateBagData(engine::json::member(*reply, "items"));
  LoginUtils::UpdateStageRecords(engine::json::member(*reply, "stageRecords"),
                                 engine::json::member(*reply, "eliteStageRecords"));
  engine::Director::getInstance()->step(1.0 / 60);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Runs `frame` once per iteration and reports its slowest run beside the ordinary login's.
void report(benchmark::State& state, const std::string& body,
            const std::function<double(const std::string&)>& frame) {
  bench::CityFixture fixture(kBenchUser, "vxbench-hostile");
  const std::string cap = capLogin();
  double login = 0;
  for (int i = 0; i < 3; ++i) login = std::max(login, loginFrame(cap));
  double slowest = 0;
  for (auto _ : state) slowest = std::max(slowest, frame(body));
  state.counters["slowest_frame_ms"] = slowest;
  state.counters["login_frame_ms"] = login;
  state.counters["body_kb"] = static_cast<double>(body.size()) / 1024;
}

void BM_LoginAtTheReplyCap(benchmark::State& state) {
  report(state, capLogin(), loginFrame);
}
BENCHMARK(BM_LoginAtTheReplyCap)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoginWithStageRecords(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  report(state,
         loginBody({{"stageRecords", stageRecords(count)},
                    {"eliteStageRecords", stageRecords(count)}}),
         loginFrame);
}
BENCHMARK(BM_LoginWithStageRecords)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoginWithAnUnreadWideObject(benchmark::State& state) {
  report(state, loginBody({{"unread", wideObject(static_cast<std::size_t>(state.range(0)), 1)}}),
         loginFrame);
}
BENCHMARK(BM_LoginWithAnUnreadWideObject)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoginWithChapterBoxesOfEveryChapter(benchmark::State& state) {
  const Value taken = {{"normal_times", 1}};
  report(state,
         loginBody({{"copiesReward", wideObject(static_cast<std::size_t>(state.range(0)), taken)}}),
         loginFrame);
}
BENCHMARK(BM_LoginWithChapterBoxesOfEveryChapter)
    ->Arg(150000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A claim reply with `extra` added.
std::string claimBody(const Value& extra) {
  return Value{{"result", 0},
               {"property", Value::array({"402,6000"})},
               {"bagItems", Value::array({Value{{"dbId", 20000}, {"itemId", 2005}, {"count", 2}}})},
               {"extra", extra}}
      .dump();
}

void claimFrames(benchmark::State& state, const std::string& body) {
  auto page = engine::Node::create();
  report(state, body, [&page](const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    auto reply = engine::json::parse(text);
    activity::applyClaimReply(
        *reply, {.properties = activity::ClaimProperties::DBUpdateProperty}, {.page = page});
    engine::Director::getInstance()->step(1.0 / 60);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  });
}

void BM_ClaimReplyWithAWideObject(benchmark::State& state) {
  claimFrames(state, claimBody(wideObject(static_cast<std::size_t>(state.range(0)), 1)));
}
BENCHMARK(BM_ClaimReplyWithAWideObject)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClaimReplyWithCollidingKeys(benchmark::State& state) {
  claimFrames(state, claimBody(objectOf(
                         vxtest::collidingKeys(static_cast<std::size_t>(state.range(0))), 1)));
}
BENCHMARK(BM_ClaimReplyWithCollidingKeys)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same reply with the keys as a list of texts instead: what a reply of that size costs.
void BM_ClaimReplyWithALongList(benchmark::State& state) {
  Value list = Value::array();
  for (std::int64_t i = 0; i < state.range(0); ++i) list.push_back(std::to_string(i));
  claimFrames(state, claimBody(list));
}
BENCHMARK(BM_ClaimReplyWithALongList)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
