// The chapter-map rules of the two harder adventure copies (elite and nightmare): which chapter
// the player reaches, which stages of a chapter page are drawn open or grey, the page's stars
// against the chapter box, and where each icon stands.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/JsonValue.h"

class HardChapterRules {
 public:
  // A stage or chest drawn on a chapter page.
  struct PageStage {
    engine::json::Value row;
    bool grey = false;    // reached next but not yet open: a battle stage here cannot be entered
    bool chest = false;   // a chapter chest between the stages (`bossid` -1)
    bool passed = false;  // up to the progress: a chest shows its light box once passed
  };
  struct IconPosition {
    double x = 150;
    double y = 150;
  };

  // The rules over the elite tables, and over the nightmare tables.
  static HardChapterRules elite();
  static HardChapterRules nightmare();

  // The last chapter the map reaches with progress P (the highest cleared stage id, 0 before the
  // first clear): the chapter of stage P + 1 (of P when there is no stage P + 1), or the chapter
  // of stage P when the player's level is below that chapter's `levelfloor`; 0 when neither has
  // a row.
  std::int64_t lastReachableChapter(std::int64_t progress, std::int64_t playerLevel) const;

  // The rows of one chapter page that are drawn, in file order: those up to stage P + 1 open,
  // stage P + 2 grey, later ones not drawn.
  std::vector<PageStage> pageStages(std::int64_t chapterId, std::int64_t progress) const;

  // The stars of every row of the chapter, from the server's stars per stage id.
  int pageStars(std::int64_t chapterId, const std::map<std::int64_t, int>& starsByStage) const;
  // The chapter's `totalstar`; 0 when the chapter has no row.
  int chapterTotalStars(std::int64_t chapterId) const;
  // The chapter box shows full once the stars reach `totalstar`, and after it was taken.
  bool chapterBoxFull(std::int64_t chapterId, int stars, bool taken) const;

  // A row's `pos` ("x#y"); an absent x or y counts as 150.
  static IconPosition iconPosition(const engine::json::Value& row);

 private:
  HardChapterRules(std::string stageTable, std::string chapterTable);
  engine::json::Value stageRow(std::int64_t stageId) const;
  engine::json::Value chapterRows(std::int64_t chapterId) const;

  std::string stageTable_;
  std::string chapterTable_;
};
