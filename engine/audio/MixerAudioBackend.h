// MixerAudioBackend: plays music and effects through SDL_mixer (MP3, OGG and WAV) on the
// machine's audio device. Made only where a device opens; otherwise the audio engine keeps its
// silent recording backend. A file that is absent or cannot be decoded plays silently.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  // Null (printed) when no audio device can be opened.
  static std::unique_ptr<MixerAudioBackend> create();
  // Puts a mixer backend into the audio engine when a device exists; false leaves it silent.
  static bool installIfDeviceExists();
  ~MixerAudioBackend() override;

  void playMusic(const std::string& path, const std::filesystem::path& file, bool loop) override;
  void stopMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;
  void playEffect(int id, const std::string& path, const std::filesystem::path& file,
                  bool loop) override;
  void stopEffect(int id) override;
  void stopAllEffects() override;
  bool isEffectPlaying(int id) const override;
  void setEffectVolume(float volume) override;

  std::size_t loadedEffectCount() const { return _chunks.size(); }

 private:
  MixerAudioBackend() = default;
  Mix_Chunk* chunk(const std::filesystem::path& file);

  _Mix_Music* _music = nullptr;
  bool _silentMusicLooping = false;  // an absent looping music counts as playing until stopped
  std::unordered_map<std::string, Mix_Chunk*> _chunks;  // by file; null = cannot be decoded
  std::map<int, int> _channelOfEffect;
  float _effectVolume = 1;
};

}  // namespace engine
