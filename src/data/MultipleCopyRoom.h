// What a team-copy room takes from its MultipleCopy row: the title (kind image, difficulty and
// hero rule), which of the five places take members, the hero-grade limit and the battle set-up.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/JsonValue.h"
#include "src/data/BattleSetting.h"

class MultipleCopyRoom {
 public:
  static constexpr int kPlaces = 5;

  explicit MultipleCopyRoom(engine::json::Value row);
  // The room of copy `copyId` (MultipleCopy row `id`); an unknown copy gives an empty row.
  static MultipleCopyRoom forCopy(std::int64_t copyId);

  const engine::json::Value& row() const { return row_; }
  // "res/multiCopy/copy_name" + `fbtype` + ".png".
  std::string titleImage() const;
  // `nandu`, the position (1 to 4) of the difficulty name in the difficulty list; 0 when the
  // cell names no difficulty.
  int difficulty() const;
  // The hero rule of the title bar (`shuoming`).
  std::string heroRule() const;
  // Places 1 to `limit` (at most five) take a member and show the invite prompt.
  int openPlaces() const;
  bool isPlaceOpen(int place) const;
  // The grade limit handed to the room's hero choice (`limitRank`).
  std::int64_t heroGradeLimit() const;
  BattleSetting battle() const;

 private:
  engine::json::Value row_;
};
