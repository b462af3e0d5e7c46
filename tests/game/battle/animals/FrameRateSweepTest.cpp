// Every hero of the script list leads a whole battle run by the battle scene against three waves
// of monsters, supers cast as soon as they may, with one seed at several frame rates and at
// double speed: the result record is the same byte for byte each time, the battle ends with a
// result, and playing the record again gives the same record.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/battle/BattleConst.h"
#include "tests/game/battle/BattleSceneFixture.h"
#include "tests/game/battle/animals/ListedHeroes.h"
#include "tests/game/battle/animals/OwnedSkills.h"

namespace vxtest {
namespace {

constexpr std::uint32_t kFrameSweepSeed = 17;
// The companions the hero fights beside: the first two that are not the hero itself.
constexpr long long kFrameSweepCompanions[] = {17, 8, 37};
// Battle time after which a run that has not ended counts as hung (the battle lasts 90 s).
constexpr double kFrameSweepMaxSeconds = 150;

// One way of stepping the battle: frame lengths in real seconds, repeated in turn, at a battle
// speed.
struct FrameSweepRun {
  const char* name;
  std::vector<double> frames;
  double speed;
};

const std::vector<FrameSweepRun>& frameSweepRuns() {
  static const std::vector<FrameSweepRun> runs{
      {"1/60 s", {1.0 / 60}, BATTLE_SPEED::X1},
      {"1/20 s", {1.0 / 20}, BATTLE_SPEED::X1},
      {"1/144, 1/15, 1/60, 0.1 s", {1.0 / 144, 1.0 / 15, 1.0 / 60, 0.1}, BATTLE_SPEED::X1},
      {"1/60 s at double speed", {1.0 / 60}, BATTLE_SPEED::X2},
  };
  return runs;
}

class FrameRateSweepTest : public BattleSceneTest, public testing::WithParamInterface<long long> {
 protected:
  BattleParams sweepParams() {
    std::vector<UnitParams> team{{.id = GetParam()}};
    for (long long id : kFrameSweepCompanions) {
      if (id != GetParam() && team.size() < 3) team.push_back({.id = id});
    }
    for (const auto& unit : team) own(unit.id, Value{{"beginanger", 1500}}, everySkillLearned());
    BattleParams p = params(std::move(team), {monsters({301, 302, 303}), monsters({301, 302, 303}),
                                              monsters({301, 302, 303})});
    p.isAuto = true;
    return p;
  }
  // Steps the running battle with `run`'s frames until `done`, or until its battle time passes
  // the limit.
  template <class Done>
  void stepSweep(const FrameSweepRun& run, Done done) {
    director().setTimeScale(run.speed);
    double battleTime = 0;
    for (std::size_t i = 0; !done() && battleTime < kFrameSweepMaxSeconds; ++i) {
      const double frame = run.frames[i % run.frames.size()];
      director().step(frame);
      battleTime += frame * run.speed;
    }
    director().setTimeScale(1);
  }
  void dropBattles() {
    for (auto& b : battles) b->removeFromParent();
    battles.clear();
  }
  // The record of one whole battle stepped with `run`; empty when it gave no result.
  std::string recordWith(const FrameSweepRun& run) {
    results.clear();
    BattleLayer& b = battle(sweepParams(), nullptr, kFrameSweepSeed);
    if (!b.start()) return {};
    stepSweep(run, [&] { return !results.empty(); });
    std::string out = results.empty() ? std::string() : results.front().toJson().dump();
    dropBattles();
    return out;
  }
  // The record a replay of `record` ends with, stepped with `run`; empty when it never ended.
  std::string replayed(const BattleResult& record, const FrameSweepRun& run) {
    BattleParams p = sweepParams();
    p.isReplaying = true;
    p.randomRecord = record.randomList;
    p.superRecord = record.superList;
    bool ended = false;
    p.replayEndCallback = [&ended] { ended = true; };
    // Another seed: a replay draws from the record, not from the generator.
    BattleLayer& b = battle(p, nullptr, kFrameSweepSeed + 1);
    if (!b.start()) return {};
    stepSweep(run, [&] { return ended; });
    std::string out = ended && b.lastResult() ? b.lastResult()->toJson().dump() : std::string();
    dropBattles();
    return out;
  }
};

TEST_P(FrameRateSweepTest, TheRecordIsTheSameAtEveryFrameRateAndOnReplay) {
  const auto& runs = frameSweepRuns();
  const std::string authored = recordWith(runs.front());
  ASSERT_FALSE(authored.empty()) << "the battle gave no result";
  auto record = BattleResult::fromJson(*engine::json::parse(authored));
  ASSERT_TRUE(record);
  EXPECT_NE(authored.find("\"heroid\":" + std::to_string(GetParam()) + ","), std::string::npos);
  for (std::size_t i = 1; i < runs.size(); ++i) {
    EXPECT_EQ(recordWith(runs[i]), authored) << runs[i].name;
  }
  EXPECT_EQ(replayed(*record, runs[2]), authored) << "replay";
}

INSTANTIATE_TEST_SUITE_P(Listed, FrameRateSweepTest, testing::ValuesIn(scriptListedHeroes()),
                         [](const testing::TestParamInfo<long long>& info) {
                           return "hero" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace vxtest
