// What plays sound for the audio engine: one music channel and any number of effects known by
// the engine's ids. Paths arrive checked; the file may be absent, and an absent file plays
// silently. Volumes arrive clamped to 0..1.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // `path` is the asset path as the caller wrote it, `file` where it lies under the root.
  virtual void playMusic(const std::string& path, const std::filesystem::path& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  // False once the music has ended (a music played once) or was stopped.
  virtual bool isMusicPlaying() const = 0;
  virtual void setMusicVolume(float volume) = 0;

  virtual void playEffect(int id, const std::string& path, const std::filesystem::path& file,
                          bool loop) = 0;
  virtual void stopEffect(int id) = 0;
  virtual void stopAllEffects() = 0;
  virtual bool isEffectPlaying(int id) const = 0;
  virtual void setEffectVolume(float volume) = 0;
};

}  // namespace engine
