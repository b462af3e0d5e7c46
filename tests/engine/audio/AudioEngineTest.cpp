/*
 * Drives the shared audio engine and checks it from two sides: the state its getters report and
 * the calls its recorder kept. The fixture resets the engine before and after each test, since the
 * instance is shared and sounds, volumes or recorded calls would otherwise leak into the next one.
 * Exact call counts matter as much as the values, because they show that a refused request leaves
 * no entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

using engine::AudioCall;
using engine::AudioEngine;
using Kind = engine::AudioCall::Kind;

namespace {

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::reset();
    AudioEngine::reset();
  }
  void TearDown() override { AudioEngine::reset(); }
  AudioEngine& audio() { return AudioEngine::getInstance(); }
  // Looks the recorder up on each use, so it still reads the current list after a test resets the
  // engine midway. It doesn't check for a null recorder.
  const std::vector<AudioCall>& calls() { return audio().recorder()->calls(); }
};

}  // namespace

TEST_F(AudioEngineTest, MusicIsReplacedAndStopped) {
  ASSERT_TRUE(audio().recorder());
  EXPECT_FALSE(audio().isMusicPlaying());
  EXPECT_EQ(audio().getMusicPath(), "");
  // Absent files play silently.
  EXPECT_TRUE(audio().playMusic("res/sound/bgm_main.mp3", true));
  EXPECT_TRUE(audio().playMusic("res/sound/bgm_battle_pvp.mp3", false));
  EXPECT_TRUE(audio().isMusicPlaying());
  EXPECT_EQ(audio().getMusicPath(), "res/sound/bgm_battle_pvp.mp3");
  EXPECT_FALSE(audio().isMusicLooping());
  // Nothing to play keeps what plays.
  EXPECT_FALSE(audio().playMusic("", true));
  // This path climbs out of res/ and is refused just like the empty one.
  EXPECT_FALSE(audio().playMusic("res/../../etc/passwd", true));
  EXPECT_EQ(audio().getMusicPath(), "res/sound/bgm_battle_pvp.mp3");
  audio().stopMusic();
  EXPECT_FALSE(audio().isMusicPlaying());
  EXPECT_EQ(audio().getMusicPath(), "res/sound/bgm_battle_pvp.mp3");  // last music started

  // Five requests leave three entries: both refused plays are absent, and replacing the first
  // track records no stop of its own.
  ASSERT_EQ(calls().size(), 3u);
  EXPECT_EQ(calls()[0].kind, Kind::PlayMusic);
  EXPECT_EQ(calls()[0].path, "res/sound/bgm_main.mp3");
  EXPECT_TRUE(calls()[0].loop);
  EXPECT_EQ(calls()[1].path, "res/sound/bgm_battle_pvp.mp3");
  EXPECT_FALSE(calls()[1].loop);
  EXPECT_EQ(calls()[2].kind, Kind::StopMusic);
}

TEST_F(AudioEngineTest, EffectsHaveIdsAndStop) {
  int click = audio().playEffect("res/sound/sound_clickBtn_effect.mp3");
  int voice = audio().playEffect("res/sound/talk/3.mp3", true);
  EXPECT_GT(click, 0);
  EXPECT_GT(voice, click);
  // 0 is the id of a refused effect, which is why real ids must be above it.
  EXPECT_EQ(audio().playEffect(""), 0);
  EXPECT_EQ(audio().playEffect("/etc/passwd"), 0);
  EXPECT_FALSE(audio().isEffectPlaying(click));  // played once: over at once
  EXPECT_TRUE(audio().isEffectPlaying(voice));
  EXPECT_EQ(
      audio().recorder()->effectPaths(),
      (std::vector<std::string>{"res/sound/sound_clickBtn_effect.mp3", "res/sound/talk/3.mp3"}));

  // Empties the list so that the count of three below covers only the stop of voice, the second
  // play and the stop of everything.
  audio().recorder()->clear();
  audio().stopEffect(0);  // "no sound": nothing asked
  audio().stopEffect(voice);
  EXPECT_FALSE(audio().isEffectPlaying(voice));
  int again = audio().playEffect("res/sound/talk/3.mp3", true);
  EXPECT_NE(again, voice);  // ids are not reused
  audio().stopAllEffects();
  EXPECT_FALSE(audio().isEffectPlaying(again));
  ASSERT_EQ(calls().size(), 3u);
  EXPECT_EQ(calls()[0].kind, Kind::StopEffect);
  EXPECT_EQ(calls()[0].id, voice);
  EXPECT_EQ(calls()[1].id, again);
  EXPECT_EQ(calls()[2].kind, Kind::StopAllEffects);
}

TEST_F(AudioEngineTest, VolumesAreClamped) {
  struct Case {
    float in;
    float out;
  } cases[] = {{0.5f, 0.5f}, {-1, 0}, {3, 1}, {std::numeric_limits<float>::quiet_NaN(), 1}};
  for (const auto& c : cases) {
    // Starts each case with an empty call list, so exactly two calls are expected: effect volume,
    // then music volume.
    AudioEngine::reset();
    audio().setEffectVolume(c.in);
    audio().setMusicVolume(c.in);
    EXPECT_EQ(audio().getEffectVolume(), c.out) << c.in;
    EXPECT_EQ(audio().getMusicVolume(), c.out) << c.in;
    // For NaN only the resulting volume of 1 is checked, not what gets recorded.
    if (!std::isnan(c.in)) {
      ASSERT_EQ(calls().size(), 2u);
      EXPECT_EQ(calls()[0].kind, Kind::EffectVolume);
      EXPECT_EQ(calls()[0].volume, c.out);
    }
  }
}

TEST_F(AudioEngineTest, ResetStartsOver) {
  audio().setEffectVolume(0.2f);
  audio().playMusic("res/sound/a.mp3", true);
  audio().playEffect("res/sound/b.mp3");
  AudioEngine::reset();
  EXPECT_TRUE(calls().empty());
  EXPECT_FALSE(audio().isMusicPlaying());
  EXPECT_EQ(audio().getEffectVolume(), 1);
  // Numbering restarts at 1, so ids are unique only between resets.
  EXPECT_EQ(audio().playEffect("res/sound/b.mp3"), 1);
}
