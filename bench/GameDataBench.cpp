// Load time of the table store over the shipped tables, and the cost of its common lookups.
#include <benchmark/benchmark.h>

#include "src/data/GameData.h"

namespace {

void BM_FirstInitShippedTables(benchmark::State& state) {
  for (auto _ : state) {
    gameData().firstInit();
    benchmark::DoNotOptimize(gameData().tableCount());
  }
  GameData::reset();
}
BENCHMARK(BM_FirstInitShippedTables)->Unit(benchmark::kMillisecond);

// A table the size of the largest shipped one, looked up the way battle units are built.
void fillMonsterSizedTable() {
  engine::json::Value rows = engine::json::Value::array();
  for (int id = 1; id <= 3500; ++id) {
    engine::json::Value row = {{"monsterid", 10000.0 + id}, {"name", "monster"}};
    for (int c = 0; c < 40; ++c) row["col" + std::to_string(c)] = c * 1.5;
    rows.push_back(std::move(row));
  }
  gameData().setTable("BenchMonsterList", rows);
  gameData().analyseDataByPrimaryKey();
}

void BM_KeyedLookup(benchmark::State& state) {
  fillMonsterSizedTable();
  int id = 0;
  for (auto _ : state) {
    auto key = std::to_string(10001 + (id++ % 3500));
    benchmark::DoNotOptimize(gameData().getRowByPrimaryKey("BenchMonsterList", key));
  }
  GameData::reset();
}
BENCHMARK(BM_KeyedLookup);

void BM_ConditionLookup(benchmark::State& state) {
  fillMonsterSizedTable();
  int id = 0;
  for (auto _ : state) {
    engine::json::Value condition = {{"monsterid", 10001 + (id++ % 3500)}};
    benchmark::DoNotOptimize(gameData().getDataFromCSV("BenchMonsterList", condition));
  }
  GameData::reset();
}
BENCHMARK(BM_ConditionLookup);

}  // namespace
