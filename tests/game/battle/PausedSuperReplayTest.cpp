// A player who pauses the battle during their own super, by the clock button, and goes on with
// 继续 plays the battle they would have played without the pause: the pause holds and gives back
// only what it held, so the super's own hold of the battle outlasts it. The record is the
// unpaused battle's, byte for byte, and replays to itself, at 60 and at 24 frames a second.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/battle_dev/HarnessParams.h"
#include "app/battle_dev/HeadlessBattle.h"
#include "src/EventName.h"
#include "src/battle/Animal.h"
#include "src/battle/AvatarButton.h"
#include "src/battle/BattleEvent.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace {

constexpr std::uint32_t kPausingSeed = 7;
constexpr long long kPausingHero = 28;

class PausedSuperReplayTest : public vxtest::BattleSceneTest {
 protected:
  // Frames count from 0, each after its step: a tap "at frame n" comes between steps n and n + 1.
  struct Taps {
    long long super = 0;             // the avatar, from this frame on until the super starts
    std::optional<long long> clock;  // the clock button, after the avatar in the same frame
    long long held = 0;              // frames from the clock to 继续
  };

  // Hero 28 alone through stage 17, as the battle harness builds it: auto battle off, so its
  // super starts only from a tap; monster 304 of wave 3 casts its own later.
  BattleParams stage17() {
    BattleParams p = harness::stageParams({kPausingHero}, "17");
    p.instancingid = 17;
    p.battleEndCallback = [this](const BattleResult& r) { results.push_back(r); };
    return p;
  }

  struct Played {
    BattleResult result;
    long long superAt = -1;  // the frame the tap started the super
    // The frames after which the super held the battle, first and last (of the last super).
    long long heldFrom = -1, heldTo = -1;
  };

  Played play(const BattleParams& p, const Taps& taps, double frame) {
    Played out;
    results.clear();
    BattleLayer& b = battle(p, nullptr, kPausingSeed);
    EXPECT_TRUE(b.start());
    const Animal& hero = *b.leftAnimals().front();
    std::optional<long long> goOn;
    for (long long n = 0; results.empty() && n < 600 / frame; ++n) {
      director().step(frame);
      if (n >= taps.super && out.superAt < 0 && hero.isAlive()) {
        tap(*b.avatarButtons().front());
        if (hero.getStatus() == BATTLE_STATUS::SUPER) out.superAt = n;
      }
      if (out.superAt >= 0 && taps.clock && n == *taps.clock) {
        tap(*findByName("clockButton"));
        EXPECT_NE(findByName("battlePauseLayer"), nullptr) << "the clock opened no pause dialog";
        goOn = n + taps.held;
      }
      if (goOn && n == *goOn) {
        EXPECT_TRUE(b.isPausedBattle());
        tap(*findByName("pauseGoOn"));
      }
      if (hero.getStatus() == BATTLE_STATUS::SUPER && b.isPausedBattle()) {
        if (out.heldFrom < 0) out.heldFrom = n;
        out.heldTo = n;
      }
    }
    EXPECT_GE(out.superAt, 0) << "the tap never started the super";
    EXPECT_EQ(results.size(), 1u);
    if (!results.empty()) out.result = results.back();
    return out;
  }

  static std::string withStarts(const BattleResult& r) { return r.toJsonWithSuperStarts().dump(); }
};

TEST_F(PausedSuperReplayTest, APauseDuringOnesOwnSuperLeavesTheBattleAndItsReplayAsWithout) {
  const BattleParams p = stage17();
  struct Rate {
    double frame;
    long long superFrom;  // the tap, from this frame on: in wave 3 with the super ready
    long long held;       // the pause lasts this many frames
  };
  for (const Rate rate : {Rate{1.0 / 60, 889, 10}, Rate{1.0 / 24, 356, 4}}) {
    SCOPED_TRACE(rate.frame);
    const Played unpaused = play(p, {.super = rate.superFrom}, rate.frame);
    ASSERT_EQ(unpaused.superAt, rate.superFrom) << "the super was not ready at its tap";
    ASSERT_GE(unpaused.heldFrom, 0) << "the super never held the battle";
    ASSERT_NE(unpaused.result.superList.listOf("left", kPausingHero), nullptr);
    ASSERT_NE(unpaused.result.superList.listOf("right", 304), nullptr);
    struct Case {
      const char* name;
      long long clock;
      long long held;
    };
    const long long start = unpaused.superAt, from = unpaused.heldFrom, to = unpaused.heldTo;
    std::vector<Case> cases = {
        {"at the super's start, in the frame its tap came", start, rate.held},
        {"in the middle of the super", (from + to) / 2, rate.held},
        {"in its last held frame", to, rate.held},
        {"in the middle, for five seconds", (from + to) / 2,
         static_cast<long long>(5 / rate.frame)},
    };
    // As first reported: the super tapped at frame 889 of wave 3, the clock at 900, 继续 at 910.
    if (rate.superFrom == 889) cases.push_back({"the clock at 900, 继续 at 910", 900, 10});
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const Played paused =
          play(p, {.super = rate.superFrom, .clock = c.clock, .held = c.held}, rate.frame);
      EXPECT_EQ(paused.superAt, unpaused.superAt);
      EXPECT_EQ(withStarts(paused.result), withStarts(unpaused.result));

      auto again = harness::replayParams(paused.result);
      ASSERT_TRUE(again);
      auto headless = harness::runHeadless(*again, 999);
      ASSERT_TRUE(headless.result) << headless.refused;
      EXPECT_EQ(withStarts(*headless.result), withStarts(paused.result));
      const auto& own = ownReplay(*battles.back(), p);
      ASSERT_TRUE(own) << battles.back()->replayRefusal();
      EXPECT_EQ(withStarts(*own), withStarts(paused.result));
    }
  }
}

// The hold of the pause dialog, with a story's hold under it, gives back only what it stopped:
// the battle stays held until the last holder lets go; then what ran before runs again, and a
// frozen unit, the nodes it holds and an effect paused before stay paused.
TEST_F(PausedSuperReplayTest, NestedHoldsGiveBackOnlyWhatTheFirstStopped) {
  BattleLayer& b = battle(params(heroes({1}), {monsters({1})}));
  ASSERT_TRUE(b.start());
  for (int i = 0; i < 42; ++i) director().step(1.0 / 60);
  Animal& enemy = *b.rightAnimals().front();
  enemy.setFreeze(true);
  engine::Node* heldByTheFreeze = enemy.getNodeForSlot("midPoint");
  ASSERT_TRUE(heldByTheFreeze && heldByTheFreeze->isPaused());
  auto running = engine::Node::create(), pausedBefore = engine::Node::create();
  b.unitLayer()->addChild(running);
  b.unitLayer()->addChild(pausedBefore);
  pausedBefore->pause();

  tap(*findByName("clockButton"));
  ASSERT_NE(findByName("battlePauseLayer"), nullptr);
  BattleEvent::dispatch(EVENT_NAME_BATTLE_PAUSE);  // a story under the dialog
  BattleEvent::dispatch(EVENT_NAME_BATTLE_RESUME);
  EXPECT_TRUE(b.isPausedBattle());
  EXPECT_TRUE(running->isPaused());
  EXPECT_TRUE(static_cast<engine::Node&>(b).isPaused());

  tap(*findByName("pauseGoOn"));
  EXPECT_FALSE(b.isPausedBattle());
  EXPECT_FALSE(static_cast<engine::Node&>(b).isPaused());
  EXPECT_FALSE(running->isPaused());
  EXPECT_FALSE(b.leftAnimals().front()->isPaused());
  EXPECT_TRUE(pausedBefore->isPaused());
  EXPECT_TRUE(enemy.isPaused());
  EXPECT_FALSE(enemy.isNormalPaused());
  EXPECT_TRUE(heldByTheFreeze->isPaused());
  // A let-go that no hold comes before changes nothing.
  BattleEvent::dispatch(EVENT_NAME_BATTLE_RESUME);
  EXPECT_TRUE(pausedBefore->isPaused());
  EXPECT_TRUE(heldByTheFreeze->isPaused());
}

}  // namespace
