// The battle set-up that a copy's table row carries: music, time limit and background, as the
// guild boss and team copy rows write them (`bgm`, `time`, `background`).
#pragma once

#include <string>

#include "engine/platform/JsonFwd.h"

struct BattleSetting {
  std::string music;       // "res/sound/<bgm>.mp3"; empty when the row names none
  int timeLimit = 180;     // seconds
  std::string background;  // "res/background/bg_<id>.jpg"
};

// The set-up of a row; an empty `background` counts as background 1, an empty `time` as 180 s.
BattleSetting battleSettingOf(const engine::json::Value& row);
