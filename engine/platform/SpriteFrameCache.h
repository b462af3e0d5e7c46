// Sprite frames by name, added one by one or from a frame sheet. A sheet (the ".plist" files
// the game names) is a JSON file of this form:
//   {"texture": "paopao.png",
//    "frames": {"paopao_1": {"rect": [x, y, w, h], "rotated": false, "offset": [dx, dy],
//                            "sourceSize": [w, h]}, ...}}
// "texture" is relative to the sheet's folder (default: the sheet's name with ".png"); only
// "rect" is required. The texture comes from the texture cache, stand-ins included.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/JsonValue.h"
#include "engine/platform/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();
  static void reset();

  // Adds (or replaces) one frame under a name.
  void addSpriteFrame(SpriteFramePtr frame, std::string_view name);
  // Adds every frame of a sheet with the sheet's own texture, or with `texturePath` when one
  // is given. Gives the number of frames added; 0 when the sheet or its texture is missing or
  // malformed (printed once per sheet). Frames of a bad shape are skipped one by one. A sheet is
  // read once: adding it again (frames removed meanwhile, say) takes what was read.
  int addSpriteFramesWithFile(std::string_view sheetPath, std::string_view texturePath = "");

  SpriteFramePtr getSpriteFrameByName(std::string_view name) const;
  bool hasSpriteFrame(std::string_view name) const;
  void removeSpriteFrameByName(std::string_view name);
  // Drops the frames nothing outside the cache holds any more.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  // The sheets (normal form) asked for that are not there or are no frame sheet, since the
  // cache was made; each is read once, so asking again touches no file.
  std::vector<std::string> missingSheets() const;
  std::size_t frameCount() const { return frames_.size(); }

 private:
  SpriteFrameCache() = default;
  std::map<std::string, SpriteFramePtr, std::less<>> frames_;
  // Every sheet read, by its normal path: its content, or null when missing or malformed.
  std::map<std::string, json::Value, std::less<>> sheets_;
};

}  // namespace engine
