/*
 * Drives the SDL audio backend over a generated WAV in a temporary resource tree, with SDL's dummy
 * driver as the device. The fixture builds a new backend for each test, which plays effects by an
 * id the caller picks, or one music track, and then asks what is still playing. The last test
 * drops that backend and goes through the AudioEngine singleton instead. Teardown releases the
 * backend before it resets the engine and the file utilities.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

// A mono 16-bit WAV of `samples` samples of a square wave.
std::string wav(int samples) {
  std::string out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  // The RIFF size leaves out its own first eight bytes: 36 bytes of header plus two per sample, so
  // 110250 samples give 220536.
  u32(36 + samples * 2);
  out += "WAVEfmt ";
  // PCM, one channel, 22050 samples and 44100 bytes a second, two bytes a frame, 16 bits. The
  // comma operators keep the writes in this order.
  u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
  out += "data";
  u32(samples * 2);
  // The sign flips every 50 samples, between 8192 and -8192 once read as signed.
  for (int i = 0; i < samples; ++i) u16((i / 50) % 2 ? 0x2000 : 0xE000);
  return out;
}

// The dummy audio driver stands in for a device, so the backend runs on any machine.
class MixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before the backend is created, because SDL reads it when it opens audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Five seconds of sound, far longer than a test takes.
    file = tmp.write("res/sound/click.wav", wav(22050 * 5));
    ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(tmp.path() / "res"));
    backend = MixerAudioBackend::create();
    if (!backend) GTEST_SKIP() << "no SDL audio driver at all";
  }
  void TearDown() override {
    backend.reset();
    AudioEngine::reset();
    FileUtils::reset();
  }
  vxtest::TempDir tmp;
  std::filesystem::path file;
  std::unique_ptr<MixerAudioBackend> backend;
};

TEST_F(MixerAudioBackendTest, PlaysAndStopsEffectsByIdAndAbsentFilesSilently) {
  backend->playEffect(1, "res/sound/click.wav", file, true);
  EXPECT_TRUE(backend->isEffectPlaying(1));
  backend->playEffect(2, "res/sound/none.mp3", tmp.path() / "res/sound/none.mp3", false);
  EXPECT_FALSE(backend->isEffectPlaying(2));
  backend->playEffect(3, "res/sound/click.wav", file, true);
  EXPECT_EQ(backend->loadedEffectCount(), 2u);  // one decoded chunk per file, absent ones too
  backend->stopEffect(1);
  EXPECT_FALSE(backend->isEffectPlaying(1));
  EXPECT_TRUE(backend->isEffectPlaying(3));
  backend->stopAllEffects();
  EXPECT_FALSE(backend->isEffectPlaying(3));
  backend->stopEffect(42);  // unknown ids are ignored
}

TEST_F(MixerAudioBackendTest, MusicLoopsUntilStoppedAndAnAbsentOneIsSilent) {
  backend->playMusic("res/sound/click.wav", file, true);
  EXPECT_TRUE(backend->isMusicPlaying());
  backend->stopMusic();
  EXPECT_FALSE(backend->isMusicPlaying());
  auto absent = tmp.path() / "res/sound/bgm.mp3";
  backend->playMusic("res/sound/bgm.mp3", absent, true);
  EXPECT_TRUE(backend->isMusicPlaying());  // a silent loop still "plays" until stopped
  // Replaces the silent loop; with no loop and nothing to play, the music counts as over at once.
  backend->playMusic("res/sound/bgm.mp3", absent, false);
  EXPECT_FALSE(backend->isMusicPlaying());
}

TEST_F(MixerAudioBackendTest, TheAudioEngineCanUseIt) {
  backend.reset();
  ASSERT_TRUE(MixerAudioBackend::installIfDeviceExists());
  auto& audio = AudioEngine::getInstance();
  EXPECT_EQ(audio.recorder(), nullptr);
  int id = audio.playEffect("res/sound/click.wav", true);
  EXPECT_GT(id, 0);
  EXPECT_TRUE(audio.isEffectPlaying(id));
  audio.stopEffect(id);
  EXPECT_FALSE(audio.isEffectPlaying(id));
}

}  // namespace
