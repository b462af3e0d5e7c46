// musicManager: the one front through which the client plays music and sound effects, over the
// engine's audio. It remembers the music last started and the background music to return to.
#pragma once

#include <string>
#include <string_view>

class MusicManager {
 public:
  static MusicManager& getInstance();
  // No music remembered, full effect volume (the audio engine is reset on its own).
  static void reset();

  // Plays a sound once (or looping); the id to stop it with, 0 when nothing plays.
  int playEffect(std::string_view path, bool loop = false);
  void stopEffect(int id);
  void stopAllEffects();
  // Starts a music in place of the current one (battle music).
  void playMusic(std::string_view path, bool loop);
  // The same for the screens' background music.
  void playBackgroundMusic(std::string_view path, bool loop);
  // Names the background music to return to; switchBackMusic starts it (looping).
  void setBackMusic(std::string_view path) { _backMusic = std::string(path); }
  const std::string& getBackMusic() const { return _backMusic; }
  void switchBackMusic();
  void stopBackgroundMusic();
  void stopMusic();
  // 0 to 1.
  void setEffectVolume(float volume);

  // The path of the last music started.
  std::string _lastMusicPath;

 private:
  MusicManager() = default;
  std::string _backMusic;
};

// The shared music manager.
inline MusicManager& musicManager() {
  return MusicManager::getInstance();
}
