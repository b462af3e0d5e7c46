/*
 * Checks paths, effect ids and volumes before they reach the backend. The engine keeps the music
 * path, the loop flag and both volumes itself, so they outlive a change of backend, while whether
 * something is playing is asked of the backend each time.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Singleton.h"

namespace engine {

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioEngine& AudioEngine::getInstance() {
  return Singleton<AudioEngine>::get([] { return new AudioEngine(); });
}

void AudioEngine::reset() {
  Singleton<AudioEngine>::reset();
}

// Music and effects under way are not handed over; only the volumes are, since a new backend
// starts without knowing them.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
  backend_->setMusicVolume(musicVolume_);
  backend_->setEffectVolume(effectVolume_);
}

RecordingAudioBackend* AudioEngine::recorder() {
  return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

std::optional<std::filesystem::path> AudioEngine::soundFile(std::string_view path) {
  // An empty path gives up without a message; only a refused one is printed.
  if (path.empty()) return std::nullopt;
  auto file = FileUtils::getInstance().fullPathForFilename(path);
  if (!file) std::printf("AudioEngine: sound path refused: %s\n", std::string(path).c_str());
  return file;
}

bool AudioEngine::playMusic(std::string_view path, bool loop) {
  auto file = soundFile(path);
  if (!file) return false;
  musicPath_ = std::string(path);
  musicLoop_ = loop;
  backend_->playMusic(musicPath_, *file, loop);
  return true;
}

void AudioEngine::stopMusic() {
  backend_->stopMusic();
}

bool AudioEngine::isMusicPlaying() const {
  return backend_->isMusicPlaying();
}

int AudioEngine::playEffect(std::string_view path, bool loop) {
  auto file = soundFile(path);
  if (!file) return 0;
  // Taken only once the path has passed. The count runs on through a change of backend, so until
  // reset() no id names two effects.
  int id = nextEffectId_++;
  backend_->playEffect(id, std::string(path), *file, loop);
  return id;
}

void AudioEngine::stopEffect(int id) {
  if (id > 0) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
  backend_->stopAllEffects();
}

bool AudioEngine::isEffectPlaying(int id) const {
  return id > 0 && backend_->isEffectPlaying(id);
}

void AudioEngine::setMusicVolume(float volume) {
  // std::clamp would let NaN through, because comparisons with it are false.
  if (std::isnan(volume)) return;
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectVolume(float volume) {
  if (std::isnan(volume)) return;
  effectVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->setEffectVolume(effectVolume_);
}

}  // namespace engine
