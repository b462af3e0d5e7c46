// StoryLine: one line of a stage story (`words1` .. `words10` of StageStroyList): speaker,
// hero id, side, x offset, scale, animation, n and the spoken text, separated by "|"; the text
// runs to the end of the cell and may itself hold "|".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonFwd.h"

struct StoryLine {
  std::string speaker;
  long long heroId = 0;
  long long side = 1;
  long long xOffset = 0;
  double scale = 1;
  std::string animation = "idle";
  long long n = 1;
  std::string text;

  // Nothing for a cell with fewer than eight fields; a field that is no number keeps its
  // default.
  static std::optional<StoryLine> parse(const engine::json::Value& cell);
  // The lines of a StageStroyList row in speaking order, `words1` up to the first empty cell.
  static std::vector<StoryLine> linesOf(const engine::json::Value& storyRow);
};
