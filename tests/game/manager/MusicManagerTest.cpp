/*
 * Checks that the music manager passes effects, music and volume on to the audio engine, and that
 * it remembers the background music to return to. The audio engine and the manager are shared by
 * the whole process, so the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "src/manager/MusicManager.h"
#include "tests/support/ResetHooks.h"

namespace {

class MusicManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vxtest::resetProcessState();
    MusicManager::reset();
  }
  void TearDown() override { MusicManager::reset(); }
  engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }
};

TEST_F(MusicManagerTest, EffectsGiveIdsToStopThemWith) {
  const int id = musicManager().playEffect("res/sound/StarUP.mp3");
  EXPECT_GT(id, 0);
  // The recorder is read through a pointer on the next line, so the test stops here if there is
  // none.
  ASSERT_TRUE(audio().recorder());
  EXPECT_EQ(audio().recorder()->effectPaths(), std::vector<std::string>{"res/sound/StarUP.mp3"});
  // An empty path plays nothing and gives 0, which real effects don't use as an id.
  EXPECT_EQ(musicManager().playEffect(""), 0);
}

TEST_F(MusicManagerTest, BackMusicIsReturnedToAndTheLastMusicRemembered) {
  // This path stays set while other music plays, and switchBackMusic goes back to it after the
  // stop.
  musicManager().setBackMusic("res/sound/bgm_main.mp3");
  musicManager().playMusic("res/sound/bgm_battle_pvp.mp3", true);
  EXPECT_EQ(musicManager()._lastMusicPath, "res/sound/bgm_battle_pvp.mp3");
  musicManager().stopMusic();
  EXPECT_FALSE(audio().isMusicPlaying());
  musicManager().switchBackMusic();
  EXPECT_EQ(audio().getMusicPath(), "res/sound/bgm_main.mp3");
  EXPECT_TRUE(audio().isMusicLooping());
  // Returning to the background music also counts as playing, so it replaces the battle music as
  // the last path.
  EXPECT_EQ(musicManager()._lastMusicPath, "res/sound/bgm_main.mp3");
}

TEST_F(MusicManagerTest, EffectVolumeReachesTheAudio) {
  musicManager().setEffectVolume(0.5f);
  EXPECT_FLOAT_EQ(audio().getEffectVolume(), 0.5f);
}

}  // namespace
