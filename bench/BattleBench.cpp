// Hits through the whole combat rule chain: the hit roll, the damage formula, the HP change with
// its tip and damage record, and the landing of a damage-over-time buff that replaces its stack.
// And a burst of floating tips over the ten units of a battle in one frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"
#include "src/action/ActionTip.h"
#include "src/battle/Animal.h"
#include "src/battle/BattleRecorder.h"
#include "src/data/GameData.h"
#include "src/vx/EventBus.h"

namespace {

// Rolls from a fixed generator, as a battle's recorder would hand them out.
class BenchRecorder : public BattleRecorder {
 public:
  int getRandom(const BattleEvent::RandomQuery& q) override {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<int>((seed_ >> 8) % (static_cast<unsigned>(q.max.value_or(100)) + 1));
  }

 private:
  unsigned seed_ = 7;
};

std::shared_ptr<Animal> unit(engine::Scene& scene, BATTLE_SIDE side, double hp) {
  engine::json::Value row = gameData().getRowByPrimaryKey("MonsterList", "1001");
  row["hp"] = hp;
  row["physicalattack"] = 900;
  auto u = Animal::createWithParams({.id = 1001, ._type = ANIMAL_TYPE::MONSTER, .monster = row});
  u->setSide(side);
  scene.addChild(u);
  return u;
}

void BM_TenThousandHits(benchmark::State& state) {
  gameData().firstInit();
  engine::Director::reset();
  auto* director = engine::Director::getInstance();
  auto scene = engine::Scene::create();
  director->runWithScene(scene);
  BenchRecorder recorder;
  BattleRecorder::listen(recorder, &recorder);
  auto caster = unit(*scene, BATTLE_SIDE::LEFT, 1e6);
  auto target = unit(*scene, BATTLE_SIDE::RIGHT, 1e15);

  SkillRow skill;
  skill.skillid = 90001;
  skill.level = 3;
  skill.targettype = 2;
  skill.hittype = 1;
  skill.timing = 1;
  skill.calculatetype = 1;
  skill.datatype = 3;
  skill.basedata = 12000;
  skill.attacktimes = HitSplit::parse(1);
  skill.hit_effect = "-1";
  skill.buffSlots[0] = {.id = 5, .targettype = 2};
  skill._buffData[0] = BuffRow::parse(gameData().getRowByPrimaryKey("SkillBuffList", "5"));

  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      caster->doHurt({.skill = &skill, .targets = Animal::UnitList{target.get()}});
      if (i % 500 == 499) {
        state.PauseTiming();
        director->step(1.0);  // the tips of the batch run out and remove themselves
        state.ResumeTiming();
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  vx::removeEventListenersOfOwner(&recorder);
  caster.reset();
  target.reset();
  scene->removeAllChildren();
  engine::Director::reset();
  GameData::reset();
}
BENCHMARK(BM_TenThousandHits)->Unit(benchmark::kMillisecond);

// state.range(0) tips in one frame over the spots of ten units, five a side 90 apart, a crit
// every seventh; the tips run out and remove themselves outside the measured time.
void BM_TipBurst(benchmark::State& state) {
  engine::Director::reset();
  auto* director = engine::Director::getInstance();
  auto scene = engine::Scene::create();
  director->runWithScene(scene);
  engine::Vec2 spots[10];
  for (int i = 0; i < 10; ++i) {
    const float side = i < 5 ? 1.f : -1.f;
    spots[i] = {640 - side * static_cast<float>(150 + 90 * (i % 5)),
                180 + 60.f * static_cast<float>(i % 3)};
  }
  const auto tips = state.range(0);
  for (auto _ : state) {
    for (std::int64_t i = 0; i < tips; ++i) {
      benchmark::DoNotOptimize(
          vx::action::runActionTipCharacter({.position = spots[i % 10],
                                             ._type = vx::action::type::wuligongji,
                                             .text = "-123",
                                             .crit = i % 7 == 0}));
    }
    state.PauseTiming();
    director->step(1.0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * tips);
  scene->removeAllChildren();
  engine::Director::reset();
}
BENCHMARK(BM_TipBurst)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
