/*
 * Forwards music and effect calls to the shared audio engine and keeps two paths of its own: the
 * music last started and the one switchBackMusic returns to. The single instance is made on first
 * use.
 */
#include "src/manager/MusicManager.h"

#include "engine/audio/AudioEngine.h"

namespace {
MusicManager*& instance() {
  static MusicManager* manager = nullptr;
  return manager;
}
}  // namespace

MusicManager& MusicManager::getInstance() {
  if (!instance()) instance() = new MusicManager();
  return *instance();
}

void MusicManager::reset() {
  // Deleting null does nothing, so a reset before first use is fine. References taken earlier
  // dangle afterwards.
  delete instance();
  instance() = nullptr;
}

int MusicManager::playEffect(std::string_view path, bool loop) {
  return engine::AudioEngine::getInstance().playEffect(path, loop);
}

void MusicManager::stopEffect(int id) {
  engine::AudioEngine::getInstance().stopEffect(id);
}

void MusicManager::stopAllEffects() {
  engine::AudioEngine::getInstance().stopAllEffects();
}

void MusicManager::playMusic(std::string_view path, bool loop) {
  // A start the engine turns down leaves the remembered path as it was.
  if (engine::AudioEngine::getInstance().playMusic(path, loop)) _lastMusicPath = std::string(path);
}

void MusicManager::playBackgroundMusic(std::string_view path, bool loop) {
  playMusic(path, loop);
}

void MusicManager::switchBackMusic() {
  if (!_backMusic.empty()) playBackgroundMusic(_backMusic, true);
}

void MusicManager::stopBackgroundMusic() {
  stopMusic();
}

void MusicManager::stopMusic() {
  engine::AudioEngine::getInstance().stopMusic();
}

void MusicManager::setEffectVolume(float volume) {
  engine::AudioEngine::getInstance().setEffectVolume(volume);
}
