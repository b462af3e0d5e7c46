/*
 * Wraps one table row and derives the room's display values from it on each call, without caching.
 * The constructor settles the row's shape, so the getters need no check of their own. A place is
 * open when it lies within the count that openPlaces() derives.
 */
#include "src/data/MultipleCopyRoom.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"

namespace json = engine::json;

MultipleCopyRoom::MultipleCopyRoom(json::Value row) : row_(std::move(row)) {
  // Anything but an object becomes an empty one, so row() hands out an object in every case.
  if (!row_.is_object()) row_ = json::Value::object();
}

MultipleCopyRoom MultipleCopyRoom::forCopy(std::int64_t copyId) {
  json::Value condition = json::Value::object();
  condition["id"] = copyId;
  return MultipleCopyRoom(gameData().getDataFromCSV("MultipleCopy", condition));
}

std::string MultipleCopyRoom::titleImage() const {
  return "res/multiCopy/copy_name" + json::getString(row_, "fbtype", "1") + ".png";
}

int MultipleCopyRoom::difficulty() const {
  // A value outside 1 to 4 becomes 0 instead of being clamped, so a 5 is not shown as difficulty
  // 4.
  auto nandu = json::getInt(row_, "nandu");
  return nandu >= 1 && nandu <= 4 ? static_cast<int>(nandu) : 0;
}

std::string MultipleCopyRoom::heroRule() const {
  return json::getString(row_, "shuoming");
}

int MultipleCopyRoom::openPlaces() const {
  // A missing limit opens all five places; a limit of 8 is cut to 5 and -1 becomes 0.
  auto limit = json::getInt(row_, "limit", kPlaces);
  return static_cast<int>(std::clamp<std::int64_t>(limit, 0, kPlaces));
}

bool MultipleCopyRoom::isPlaceOpen(int place) const {
  return place >= 1 && place <= openPlaces();
}

std::int64_t MultipleCopyRoom::heroGradeLimit() const {
  return json::getInt(row_, "limitRank");
}

BattleSetting MultipleCopyRoom::battle() const {
  return battleSettingOf(row_);
}
