// The default audio backend: plays nothing and records every call in order, so that tests
// can see what was asked. A looping effect counts as playing until it is stopped; an effect
// played once is over at once. Music plays until it is stopped or replaced.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioCall {
  enum class Kind {
    PlayMusic,
    StopMusic,
    MusicVolume,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    EffectVolume
  };
  Kind kind = Kind::PlayMusic;
  std::string path;  // play calls: the path as asked
  bool loop = false;
  int id = 0;        // effect calls
  float volume = 0;  // volume calls
};

class RecordingAudioBackend : public AudioBackend {
 public:
  void playMusic(const std::string& path, const std::filesystem::path& file, bool loop) override;
  void stopMusic() override;
  bool isMusicPlaying() const override { return musicPlaying_; }
  void setMusicVolume(float volume) override;
  void playEffect(int id, const std::string& path, const std::filesystem::path& file,
                  bool loop) override;
  void stopEffect(int id) override;
  void stopAllEffects() override;
  bool isEffectPlaying(int id) const override { return looping_.count(id) > 0; }
  void setEffectVolume(float volume) override;

  const std::vector<AudioCall>& calls() const { return calls_; }
  // The paths of the effects played, in order.
  std::vector<std::string> effectPaths() const;
  void clear() { calls_.clear(); }

 private:
  void add(AudioCall::Kind kind, const std::string& path = "", bool loop = false, int id = 0,
           float volume = 0);
  std::vector<AudioCall> calls_;
  bool musicPlaying_ = false;
  std::set<int> looping_;
};

}  // namespace engine
