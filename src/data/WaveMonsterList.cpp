/*
 * Parses a monster cell into waves of ids, each with its story, and leaves out waves without a
 * usable id.
 */
#include "src/data/WaveMonsterList.h"

#include <cmath>

#include "engine/platform/Json.h"
#include "src/data/IdList.h"

namespace json = engine::json;

namespace WaveMonsterList {

std::vector<Wave> parse(const json::Value& monsterCell, const json::Value& storyCell) {
  std::vector<Wave> out;
  std::string text = json::toText(monsterCell);
  if (text.empty()) return out;
  auto waves = IdList::splitText(text, ',');
  for (std::size_t i = 0; i < waves.size(); ++i) {
    Wave wave;
    for (const auto& entry : IdList::splitText(waves[i], '#')) {
      auto n = json::toNumber(json::Value(entry));
      // Rounding comes before the test against 1, so 0.5 becomes 1 and is kept, while 0.4 becomes
      // 0 and is not.
      auto id = n ? json::toInteger<std::int64_t>(std::round(*n)) : std::nullopt;
      if (id && *id >= 1) wave.monsters.push_back(*id);
    }
    if (wave.monsters.empty()) continue;
    // Uses the wave's index in the cell, not its place in out: in "5,0,7" the wave of 7 takes the
    // third story.
    auto story = IdList::numberAt(storyCell, i);
    if (story && *story > 0) {
      if (auto storyId = json::toInteger<std::int64_t>(std::round(*story))) wave.storyId = *storyId;
    }
    out.push_back(std::move(wave));
  }
  return out;
}

}  // namespace WaveMonsterList
