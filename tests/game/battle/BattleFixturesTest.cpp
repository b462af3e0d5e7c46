// Whole battles from a seed: a victory, a defeat and a timeout of five against five over three
// waves, each played again from its record.
#include <gtest/gtest.h>

#include "app/battle_dev/HarnessParams.h"
#include "app/battle_dev/HeadlessBattle.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace {

class BattleFixturesTest : public vxtest::BattleSceneTest {
 protected:
  // The heroes are the same in every fixture, so an outcome depends only on the waves, the time
  // and the seed.
  BattleParams fiveAgainstFive(std::vector<std::vector<UnitParams>> waves, int time) {
    auto p = params(heroes({1, 3, 4, 5, 6}), std::move(waves));
    p.battleTime = time;
    p.isAuto = true;
    return p;
  }
};

struct Fixture {
  const char* name;
  std::vector<std::vector<long long>> waves;
  int time;
  int expected;
};

TEST_F(BattleFixturesTest, EachOutcomeComesFromItsSeedAndItsReplayReproducesIt) {
  // The timeout has the same waves as the win and differs only in its time, 8 instead of 180, so
  // the clock alone turns a victory into a timeout.
  const Fixture fixtures[] = {
      {"win", {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}, 180, BATTLE_RESULT::WIN},
      {"fail", {{1000010, 1000010, 1000010}, {1000009}, {1000008}}, 180, BATTLE_RESULT::FAIL},
      {"timeout", {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}, 8, BATTLE_RESULT::TIMEOUT},
  };
  for (const auto& f : fixtures) {
    SCOPED_TRACE(f.name);
    std::vector<std::vector<UnitParams>> waves;
    for (const auto& w : f.waves) {
      auto& team = waves.emplace_back();
      for (auto id : w) team.push_back({.id = id, ._type = ANIMAL_TYPE::MONSTER});
    }
    auto run = harness::runHeadless(fiveAgainstFive(waves, f.time), 11);
    ASSERT_TRUE(run.setup);
    ASSERT_TRUE(run.result);
    EXPECT_EQ(run.result->result, f.expected);
    // Same parameters and same seed, so the entire result must match as text, including the
    // recorded lists, and not merely the outcome.
    auto again = harness::runHeadless(fiveAgainstFive(waves, f.time), 11);
    ASSERT_TRUE(again.result);
    EXPECT_EQ(again.result->toJson().dump(), run.result->toJson().dump());
    BattleParams replay = fiveAgainstFive(waves, f.time);
    replay.isReplaying = true;
    replay.randomRecord = run.result->randomList;
    replay.superRecord = run.result->superList;
    // The seed differs from the 11 of the recorded run. An equal result therefore shows that the
    // replay takes its random numbers and supers from the record and not from a fresh generator.
    auto replayed = harness::runHeadless(replay, 999);
    ASSERT_TRUE(replayed.result);
    EXPECT_EQ(replayed.result->toJson().dump(), run.result->toJson().dump());
  }
}

}  // namespace
