/*
 * Cuts story cells into a speaker, settings and text, and gathers a row's lines in order, logging
 * and leaving out a cell that does not parse.
 */
#include "src/data/StoryLine.h"

#include <cstdio>

#include "engine/platform/Json.h"
#include "src/data/CellText.h"

namespace json = engine::json;

std::optional<StoryLine> StoryLine::parse(const json::Value& cell) {
  if (!cell.is_string()) return std::nullopt;
  const std::string& text = cell.get_ref<const std::string&>();
  std::vector<std::string> fields;
  std::size_t start = 0;
  // Each of the seven fields must end in a bar, so "a|1|2" is refused at the third search. Bars
  // after the seventh are not looked for and stay in the text.
  while (fields.size() < 7) {
    std::size_t bar = text.find('|', start);
    if (bar == std::string::npos) return std::nullopt;
    fields.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  StoryLine line;
  line.speaker = fields[0];
  line.heroId = cellText::wholeNumber(fields[1]).value_or(0);
  line.side = cellText::wholeNumber(fields[2]).value_or(1);
  line.xOffset = cellText::wholeNumber(fields[3]).value_or(0);
  line.scale = cellText::number(fields[4]).value_or(1);
  // An empty field must not be assigned, or it would wipe the default "idle".
  if (!fields[5].empty()) line.animation = fields[5];
  line.n = cellText::wholeNumber(fields[6]).value_or(1);
  // When the seventh bar ends the cell, start equals the length, which substr accepts, and the
  // text is empty.
  line.text = text.substr(start);
  return line;
}

std::vector<StoryLine> StoryLine::linesOf(const json::Value& storyRow) {
  std::vector<StoryLine> lines;
  for (const auto& cell : cellText::walkFamily(storyRow, "words", 10)) {
    if (auto line = parse(cell)) {
      lines.push_back(*line);
    } else {
      std::printf("[StageStroyList] story %s: \"%s\" is no story line\n",
                  json::toText(json::member(storyRow, "iplotid")).c_str(),
                  json::toText(cell).c_str());
    }
  }
  return lines;
}
