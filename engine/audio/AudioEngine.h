// Music and sound effects for the whole client. One music plays at a time (a new one replaces
// it); effects play over it, each known by an id. The sound goes to a backend: by default the
// silent one that records every call for tests.
//
// An effect gets an id above 0 whenever it was handed to the backend, also for a file that is
// absent (it then plays silently), so that callers can stop what they started. Only an empty
// path or one that leaves the resource root plays nothing and gives 0.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

class AudioEngine {
 public:
  static AudioEngine& getInstance();
  // Silent recording backend, no music, full volumes, ids counted from 1 again.
  static void reset();

  // Replaces the backend (null: a fresh recording backend). The volumes are passed on to it.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The recording backend when it is the one in use, else null.
  RecordingAudioBackend* recorder();

  // Starts a music in place of the current one; false (current music kept) when the path is
  // empty or refused.
  bool playMusic(std::string_view path, bool loop);
  void stopMusic();
  bool isMusicPlaying() const;
  // The path of the music last started, as the caller wrote it; "" when none was.
  const std::string& getMusicPath() const { return musicPath_; }
  bool isMusicLooping() const { return musicLoop_; }

  int playEffect(std::string_view path, bool loop = false);
  // Stops one effect; ids of 0 or below are ignored.
  void stopEffect(int id);
  void stopAllEffects();
  bool isEffectPlaying(int id) const;

  // Volumes from 0 to 1; values outside are clamped, NaN is ignored.
  void setMusicVolume(float volume);
  float getMusicVolume() const { return musicVolume_; }
  void setEffectVolume(float volume);
  float getEffectVolume() const { return effectVolume_; }

 private:
  AudioEngine();
  // Where a sound lies under the resource root; nothing for an empty or refused path.
  static std::optional<std::filesystem::path> soundFile(std::string_view path);

  std::unique_ptr<AudioBackend> backend_;
  std::string musicPath_;
  bool musicLoop_ = false;
  int nextEffectId_ = 1;
  float musicVolume_ = 1;
  float effectVolume_ = 1;
};

}  // namespace engine
