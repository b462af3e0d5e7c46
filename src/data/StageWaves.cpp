/*
 * Splits a stage row's monster cell into waves and gives each the story id at the same index of
 * the story cell.
 */
#include "src/data/StageWaves.h"

#include "src/data/CellText.h"
#include "src/framework/Functions.h"

namespace json = engine::json;

std::vector<long long> StageWaves::idList(const json::Value& cell) {
  std::vector<long long> ids;
  for (const auto& part : framework::split(json::toText(cell), "#")) {
    auto id = cellText::wholeNumber(part);
    // A bad entry is stored as 0 and not dropped, since decode finds stories by index and a gap
    // would shift all later ones.
    ids.push_back(id && *id > 0 ? *id : 0);
  }
  return ids;
}

std::vector<StageWaves::Wave> StageWaves::decode(const json::Value& monsterCell,
                                                 const json::Value& storyCell) {
  auto stories = idList(storyCell);
  std::vector<Wave> waves;
  auto pieces = framework::split(json::toText(monsterCell), ",");
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Wave wave;
    // Counted from the cell and not from the waves kept: "101,0,102" gives positions 1 and 3, and
    // the last wave takes the third story.
    wave.position = static_cast<int>(i + 1);
    wave.storyId = i < stories.size() ? stories[i] : 0;
    for (const auto& part : framework::split(pieces[i], "#")) {
      auto id = cellText::wholeNumber(part);
      if (id && *id > 0) wave.monsters.push_back(*id);
    }
    if (!wave.monsters.empty()) waves.push_back(std::move(wave));
  }
  return waves;
}

std::vector<StageWaves::Wave> StageWaves::ofStage(const json::Value& stageRow) {
  return decode(json::member(stageRow, "monsterID"), json::member(stageRow, "storyID"));
}
