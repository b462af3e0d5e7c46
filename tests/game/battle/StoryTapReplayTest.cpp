// A battle in which the player taps through a wave's story plays again from its record as it was
// played: a tap shortens the story, a replay shows every line its full time, and neither moves a
// super, so the record is the untapped battle's and both replays give it back byte for byte. A
// record whose super starts cannot be met is refused, never played without them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/battle_dev/HarnessParams.h"
#include "app/battle_dev/HeadlessBattle.h"
#include "engine/platform/Json.h"
#include "src/EventName.h"
#include "src/battle/BattleEvent.h"
#include "src/battle/StoryLayer.h"
#include "tests/game/battle/BattleSceneFixture.h"

namespace {

constexpr std::uint32_t kSeed = 7;
constexpr int kStoryWave = 3;

class StoryTapReplayTest : public vxtest::BattleSceneTest {
 protected:
  // Hero 1 through stage 17: its third wave opens with a story, and monster 304 casts its super
  // after it.
  BattleParams stage17() {
    BattleParams p = harness::stageParams({1}, "17");
    p.instancingid = 17;
    p.battleEndCallback = [this](const BattleResult& r) { results.push_back(r); };
    return p;
  }

  // Plays the battle to its end on seed 7, tapping the wave-3 story's box at each of `taps`
  // frames after it opened (each while it is still open), and holding the battle `paused` frames
  // from its 600th as the pause dialog does; frames last `frame` seconds. The scene stays in
  // `battles`.
  BattleResult play(const BattleParams& p, const std::vector<int>& taps, int paused = 0,
                    double frame = 1.0 / 60) {
    results.clear();
    BattleLayer& b = battle(p, nullptr, kSeed);
    EXPECT_TRUE(b.start());
    std::optional<long long> opened;
    std::size_t next = 0;
    for (long long n = 0; results.empty() && n < 600 / frame; ++n) {
      if (paused > 0 && n == 600) BattleEvent::dispatch(EVENT_NAME_BATTLE_PAUSE);
      if (paused > 0 && n == 600 + paused) BattleEvent::dispatch(EVENT_NAME_BATTLE_RESUME);
      director().step(frame);
      const bool open = findByName("storyLayer") != nullptr;
      if (open && !opened && b.getWave() == kStoryWave) opened = n;
      if (open && opened && next < taps.size() && n - *opened == taps[next]) {
        tap(*findByName("storyBox"));
        ++next;
      }
    }
    EXPECT_TRUE(opened) << "the wave-3 story never opened";
    EXPECT_EQ(next, taps.size()) << "a tap came after the story had closed";
    EXPECT_EQ(results.size(), 1u);
    return results.empty() ? BattleResult{} : results.back();
  }

  static std::string withStarts(const BattleResult& r) { return r.toJsonWithSuperStarts().dump(); }

  static bool hasStartInWave(const BattleResult& r, const char* side, std::int64_t heroId,
                             int wave) {
    const auto* starts = r.superStarts.listOf(side, heroId);
    if (!starts) return false;
    for (const auto& s : *starts)
      if (s.wave == wave) return true;
    return false;
  }
};

struct Held {
  const char* name;
  std::vector<int> taps;  // on the story, frames after it opened
  int paused = 0;         // frames the pause dialog holds the battle
  double frame = 1.0 / 60;
};

TEST_F(StoryTapReplayTest, AStoryTappedThroughReplaysAsPlayedWithItsSupersWhereTheyStarted) {
  const BattleParams p = stage17();
  ASSERT_GE(p.teamListRight.size(), static_cast<std::size_t>(kStoryWave));
  ASSERT_TRUE(p.teamListRight[kStoryWave - 1].storyId);
  const std::size_t lines = StoryLayer::linesOf(*p.teamListRight[kStoryWave - 1].storyId).size();
  ASSERT_GE(lines, 2u);
  std::vector<int> everyLine;
  for (std::size_t i = 0; i < lines; ++i) everyLine.push_back(30 * static_cast<int>(i + 1));

  const BattleResult untapped = play(p, {});
  ASSERT_TRUE(hasStartInWave(untapped, "right", 304, kStoryWave)) << withStarts(untapped);

  const Held cases[] = {
      {"one tap on the first line half a second after it opens", {30}},
      {"taps through every line, the last one closing the story", everyLine},
      {"the pause dialog open for two seconds", {}, 120},
      {"one tap half a second after it opens, at 24 frames a second", {12}, 0, 1.0 / 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BattleResult tapped = play(p, c.taps, c.paused, c.frame);
    BattleLayer& scene = *battles.back();
    // How long a story or the pause dialog held the battle is no part of it.
    EXPECT_EQ(withStarts(tapped), withStarts(untapped));

    auto again = harness::replayParams(tapped);
    ASSERT_TRUE(again);
    auto headless = harness::runHeadless(*again, 999);
    ASSERT_TRUE(headless.result) << headless.refused;
    EXPECT_EQ(withStarts(*headless.result), withStarts(tapped));

    const auto& own = ownReplay(scene, p);
    ASSERT_TRUE(own) << scene.replayRefusal();
    EXPECT_EQ(withStarts(*own), withStarts(tapped));
    EXPECT_TRUE(hasStartInWave(*own, "right", 304, kStoryWave));
  }
}

// Starts paired one for one with the super times, one of them changed so that no replay can meet
// it: the replay refuses the record, naming the start, and gives no result.
struct BadStart {
  const char* name;
  // Changes the record as printed (JSON), so that what a file can hold is read back.
  void (*change)(engine::json::Value& starts);
  bool refusedAtSetUp;
};

TEST_F(StoryTapReplayTest, ARecordWhoseSuperStartCannotBeMetIsRefusedWithWhy) {
  const BattleResult original = play(stage17(), {});
  const auto* starts = original.superStarts.listOf("right", 304);
  ASSERT_TRUE(starts);
  ASSERT_FALSE(starts->empty());

  const BadStart cases[] = {
      {"a wave the battle does not have", [](engine::json::Value& s) { s[0]["wave"] = 9; }, true},
      {"an update below 0", [](engine::json::Value& s) { s[0]["update"] = -5; }, true},
      {"an update no battle reaches",
       [](engine::json::Value& s) { s[s.size() - 1]["update"] = 1e300; }, false},
      {"an update that is no whole number", [](engine::json::Value& s) { s[0]["update"] = 2.5; },
       true},
      {"an update the battle has passed before the super is ready",
       [](engine::json::Value& s) { s[0]["update"] = 10; }, false},
      {"a decided start given as a tap", [](engine::json::Value& s) { s[0]["decided"] = false; },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::json::Value printed = original.toJsonWithSuperStarts();
    c.change(printed["superStarts"]["right"]["304"]);
    auto record = BattleResult::fromJson(printed);
    ASSERT_TRUE(record);
    auto again = harness::replayParams(*record);
    ASSERT_TRUE(again);
    auto run = harness::runHeadless(*again, 999);
    EXPECT_FALSE(run.result);
    if (c.refusedAtSetUp) {
      EXPECT_EQ(run.setup.error, BattleSetupError::BadRecord);
      EXPECT_NE(run.setup.reason.find("right hero 304"), std::string::npos) << run.setup.reason;
    } else {
      EXPECT_TRUE(run.setup);
      EXPECT_NE(run.refused.find("right hero 304"), std::string::npos) << run.refused;
    }
  }
}

}  // namespace
