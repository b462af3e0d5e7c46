// A battle whose player taps a super plays again from its record as it was played: the replay's
// record is the original's, byte for byte, whether the tap came in the first wave or in a later
// one at a clock time an earlier wave also passed with the super ready.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/battle_dev/HeadlessBattle.h"
#include "src/battle/Animal.h"
#include "src/battle/AvatarButton.h"
#include "src/data/GameData.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace {

// One tap on hero 1's avatar: on the first frame of that wave whose clock has reached `tick`
// with the super ready.
struct Tap {
  int wave;
  double tick;
};

class TappedSuperReplayTest : public vxtest::BattleSceneTest {
 protected:
  // Hero 1, auto battle off, against one crocodile (model 302, HP 2000, physical attack 10) a
  // wave.
  BattleParams duel(int waves) {
    engine::json::Value croc = gameData().getRowByPrimaryKey("MonsterList", "230");
    croc["hp"] = 2000;
    croc["physicalattack"] = 10;
    std::vector<std::vector<UnitParams>> right;
    for (int w = 0; w < waves; ++w)
      right.push_back({{.id = 230, ._type = ANIMAL_TYPE::MONSTER, .monster = croc}});
    auto p = params(heroes({1}), std::move(right));
    p.battleTime = 600;
    p.isAuto = false;
    return p;
  }

  struct Played {
    BattleResult result;
    // Per wave: the first clock time at which hero 1's super was ready, and the clock at the
    // wave's last frame.
    std::vector<std::optional<double>> readyAt;
    std::vector<double> lasted;
  };

  // Plays the battle to its end, tapping as told; seed 11.
  Played play(const BattleParams& p, std::vector<Tap> taps) {
    Played out;
    results.clear();
    BattleLayer& b = battle(p, nullptr, 11);
    EXPECT_TRUE(b.start());
    for (long long frame = 0; results.empty() && frame < 60LL * 900; ++frame) {
      director().step(1.0 / 60);
      if (b.getWave() > static_cast<int>(out.lasted.size())) {
        out.lasted.resize(b.getWave());
        out.readyAt.resize(b.getWave());
      }
      const int wave = b.getWave();
      out.lasted[wave - 1] = b.tick();
      const auto& hero = *b.leftAnimals().front();
      const bool ready = hero.isAlive() && hero.getMp() >= hero.getMpMax();
      if (ready && !out.readyAt[wave - 1]) out.readyAt[wave - 1] = b.tick();
      if (!taps.empty() && wave == taps.front().wave && b.tick() >= taps.front().tick && ready &&
          !b.isSceneSwitching()) {
        tap(*b.avatarButtons().front());
        if (hero.getStatus() == BATTLE_STATUS::SUPER) taps.erase(taps.begin());
      }
    }
    EXPECT_TRUE(taps.empty()) << "a tap never started its super";
    EXPECT_FALSE(results.empty()) << "the battle did not end";
    if (!results.empty()) out.result = results.back();
    return out;
  }

  // The record a replay of `original` ends with, from a fresh scene as `vxbattle --replay`
  // plays it (with the starts beside the record) and from the scene's own replay.
  void expectReplaysGiveTheRecord(const BattleParams& p, const BattleResult& original,
                                  BattleLayer& scene) {
    BattleParams again = p;
    again.isReplaying = true;
    again.randomRecord = original.randomList;
    again.superRecord = original.superList;
    again.superStarts = original.superStarts;
    auto replayed = harness::runHeadless(again, 999);
    ASSERT_TRUE(replayed.result);
    EXPECT_EQ(replayed.result->toJson().dump(), original.toJson().dump());
    EXPECT_EQ(replayed.result->superStarts.toJson().dump(), original.superStarts.toJson().dump());

    const auto& own = ownReplay(scene, p);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->toJson().dump(), original.toJson().dump());
  }

  static std::vector<double> heroSupers(const BattleResult& r) {
    const auto* list = r.superList.listOf("left", 1);
    return list ? *list : std::vector<double>{};
  }
};

TEST_F(TappedSuperReplayTest, ASuperTappedInTheOnlyWaveReplaysAtTheFrameItWasTapped) {
  const BattleParams p = duel(1);
  const Played untapped = play(p, {});
  ASSERT_FALSE(untapped.readyAt.empty());
  ASSERT_TRUE(untapped.readyAt[0]) << "the super was never ready";
  const Played tapped = play(p, {{1, *untapped.readyAt[0] + 2}});
  ASSERT_EQ(heroSupers(tapped.result).size(), 1u);
  // The record keeps the clock the tap found, which the last frame left.
  EXPECT_GE(heroSupers(tapped.result)[0], *untapped.readyAt[0] + 2);
  expectReplaysGiveTheRecord(p, tapped.result, *battles.back());
}

TEST_F(TappedSuperReplayTest, ASuperTappedInTheSecondWaveReplaysThereAndNotInTheFirst) {
  const BattleParams p = duel(2);
  const Played untapped = play(p, {});
  ASSERT_GE(untapped.lasted.size(), 2u);
  ASSERT_TRUE(untapped.readyAt[0]) << "the super was never ready in the first wave";
  // A clock time the first wave passed with the super ready, tapped only in the second.
  const double at = *untapped.readyAt[0] + (untapped.lasted[0] - *untapped.readyAt[0]) / 4;
  ASSERT_LT(at, untapped.lasted[0]);
  ASSERT_LT(at, untapped.lasted[1]);
  const Played tapped = play(p, {{2, at}});
  ASSERT_EQ(heroSupers(tapped.result).size(), 1u);
  EXPECT_LT(heroSupers(tapped.result)[0], tapped.lasted[0]);
  expectReplaysGiveTheRecord(p, tapped.result, *battles.back());
}

}  // namespace
