/*
 * Appends one AudioCall per request to calls_ and keeps just enough state to answer whether music
 * or an effect is playing. The file argument goes unused, so an absent sound is recorded like a
 * present one. Clearing the list of calls leaves that playing state alone.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

using Kind = AudioCall::Kind;

void RecordingAudioBackend::add(Kind kind, const std::string& path, bool loop, int id,
                                float volume) {
  calls_.push_back({.kind = kind, .path = path, .loop = loop, .id = id, .volume = volume});
}

void RecordingAudioBackend::playMusic(const std::string& path, const std::filesystem::path&,
                                      bool loop) {
  musicPlaying_ = true;
  add(Kind::PlayMusic, path, loop);
}

void RecordingAudioBackend::stopMusic() {
  musicPlaying_ = false;
  add(Kind::StopMusic);
}

void RecordingAudioBackend::setMusicVolume(float volume) {
  add(Kind::MusicVolume, "", false, 0, volume);
}

void RecordingAudioBackend::playEffect(int id, const std::string& path,
                                       const std::filesystem::path&, bool loop) {
  // Only loops are remembered here; there is no clock that could end an effect played once.
  if (loop) looping_.insert(id);
  add(Kind::PlayEffect, path, loop, id);
}

void RecordingAudioBackend::stopEffect(int id) {
  looping_.erase(id);
  add(Kind::StopEffect, "", false, id);
}

void RecordingAudioBackend::stopAllEffects() {
  looping_.clear();
  add(Kind::StopAllEffects);
}

void RecordingAudioBackend::setEffectVolume(float volume) {
  add(Kind::EffectVolume, "", false, 0, volume);
}

// Repeated plays stay repeated, and effects stopped since are still listed.
std::vector<std::string> RecordingAudioBackend::effectPaths() const {
  std::vector<std::string> out;
  for (const auto& c : calls_) {
    if (c.kind == Kind::PlayEffect) out.push_back(c.path);
  }
  return out;
}

}  // namespace engine
