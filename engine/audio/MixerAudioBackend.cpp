/*
 * Drives the process-wide SDL_mixer state: create() brings audio up step by step and the
 * destructor takes it down again. Music is one loaded object replaced on each play, while effects
 * are loaded once per file, cached, and played on whichever channel is free. The map from effect
 * id to channel lets later calls find an effect that was started.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/audio/AudioEngine.h"

namespace engine {

namespace {
// Turns 0..1 into SDL_mixer's 0..128, rounded to the nearest step: 0.5 gives 64.
int mixVolume(float v) {
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

bool isFile(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::create() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::printf("MixerAudioBackend: no audio: %s\n", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::printf("MixerAudioBackend: no audio device: %s\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(32);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

bool MixerAudioBackend::installIfDeviceExists() {
  auto backend = create();
  if (!backend) return false;
  AudioEngine::getInstance().setBackend(std::move(backend));
  return true;
}

MixerAudioBackend::~MixerAudioBackend() {
  // Channels and music are halted before their data is freed, and the data is freed while the
  // device is still open.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (_music) Mix_FreeMusic(_music);
  for (auto& [file, c] : _chunks) {
    if (c) Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::playMusic(const std::string&, const std::filesystem::path& file,
                                  bool loop) {
  // Leaves _music null, so the test below tells whether this load worked, whatever played before.
  stopMusic();
  if (isFile(file)) _music = Mix_LoadMUS(file.string().c_str());
  if (!_music) {
    _silentMusicLooping = loop;
    return;
  }
  // Here the count is the number of plays, so 1 means once; for a channel it counts extra repeats,
  // so once is 0.
  if (Mix_PlayMusic(_music, loop ? -1 : 1) != 0) {
    std::printf("MixerAudioBackend: cannot play %s: %s\n", file.string().c_str(), Mix_GetError());
  }
}

void MixerAudioBackend::stopMusic() {
  _silentMusicLooping = false;
  if (!_music) return;
  Mix_HaltMusic();
  Mix_FreeMusic(_music);
  _music = nullptr;
}

bool MixerAudioBackend::isMusicPlaying() const {
  return _silentMusicLooping || (_music && Mix_PlayingMusic() != 0);
}

void MixerAudioBackend::setMusicVolume(float volume) {
  Mix_VolumeMusic(mixVolume(volume));
}

Mix_Chunk* MixerAudioBackend::chunk(const std::filesystem::path& file) {
  auto key = file.string();
  auto it = _chunks.find(key);
  if (it != _chunks.end()) return it->second;
  Mix_Chunk* c = isFile(file) ? Mix_LoadWAV(key.c_str()) : nullptr;
  // Failures are cached as null too, so a missing file is not looked up again on the next play.
  _chunks.emplace(key, c);
  return c;
}

void MixerAudioBackend::playEffect(int id, const std::string&, const std::filesystem::path& file,
                                   bool loop) {
  Mix_Chunk* c = chunk(file);
  if (!c) return;  // silent
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  // No channel was free or playing failed: the id stays out of the map and reads as not playing.
  if (channel < 0) return;
  Mix_Volume(channel, mixVolume(_effectVolume));
  // A channel serves one effect at a time: whichever effect had it is over.
  std::erase_if(_channelOfEffect, [&](const auto& e) { return e.second == channel; });
  // With effect 5's old entry for channel 2 gone, stopEffect(5) cannot halt effect 9 that now
  // plays there.
  _channelOfEffect[id] = channel;
}

void MixerAudioBackend::stopEffect(int id) {
  auto it = _channelOfEffect.find(id);
  if (it == _channelOfEffect.end()) return;
  Mix_HaltChannel(it->second);
  _channelOfEffect.erase(it);
}

void MixerAudioBackend::stopAllEffects() {
  Mix_HaltChannel(-1);
  _channelOfEffect.clear();
}

bool MixerAudioBackend::isEffectPlaying(int id) const {
  auto it = _channelOfEffect.find(id);
  return it != _channelOfEffect.end() && Mix_Playing(it->second) != 0;
}

void MixerAudioBackend::setEffectVolume(float volume) {
  _effectVolume = volume;
  Mix_Volume(-1, mixVolume(volume));
}

}  // namespace engine
