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
      if (n && *n >= 1) wave.monsters.push_back(static_cast<std::int64_t>(std::llround(*n)));
    }
    if (wave.monsters.empty()) continue;
    auto story = IdList::numberAt(storyCell, i);
    if (story && *story > 0) wave.storyId = static_cast<std::int64_t>(std::llround(*story));
    out.push_back(std::move(wave));
  }
  return out;
}

}  // namespace WaveMonsterList
