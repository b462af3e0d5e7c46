/*
 * Builds resource paths and a time limit from one table row, filling in defaults for empty cells.
 */
#include "src/data/BattleSetting.h"

#include "engine/platform/Json.h"

namespace json = engine::json;

BattleSetting battleSettingOf(const json::Value& row) {
  BattleSetting setting;
  std::string bgm = json::getString(row, "bgm");
  if (!bgm.empty()) setting.music = "res/sound/" + bgm + ".mp3";
  // The struct's own initial value is the fallback, so the default time is set only in the header.
  setting.timeLimit = json::getInteger<int>(row, "time", setting.timeLimit);
  std::string background = json::getString(row, "background");
  setting.background =
      "res/background/bg_" + (background.empty() ? std::string(1, '1') : background) + ".jpg";
  return setting;
}
