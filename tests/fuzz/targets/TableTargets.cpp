// Table files through the table loader, and single cells through the decoders of packed cells.
#include <array>

#include "engine/platform/Json.h"
#include "src/data/AttackSequence.h"
#include "src/data/AwardIdList.h"
#include "src/data/CellText.h"
#include "src/data/DamageCap.h"
#include "src/data/DropEntry.h"
#include "src/data/GameData.h"
#include "src/data/GiftCodeBatch.h"
#include "src/data/GuideIconRef.h"
#include "src/data/HitSplit.h"
#include "src/data/IdList.h"
#include "src/data/PropertyUpdate.h"
#include "src/data/RankRange.h"
#include "src/data/RewardString.h"
#include "src/data/SkillLevelList.h"
#include "src/data/WaveMonsterList.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/support/TempDir.h"

namespace json = engine::json;

namespace vxfuzz {

void tableFile(std::string_view input) {
  static const vxtest::TempDir dir;
  auto file = dir.write("FuzzTable.json", input);
  constexpr std::string_view kTable = "FuzzTable";
  if (!gameData().setTableFromFile(kTable, file.string())) return;
  json::Value rows = gameData().getDataFromCSV(kTable);
  if (!rows.is_array() || rows.empty() || !rows[0].is_object() || rows[0].empty()) return;
  // A lookup by the first row's first cell, as the keyed readers ask.
  const auto first = rows[0].begin();
  gameData().getDataFromCSV(kTable, json::Value{{first.key(), first.value()}});
}

void tableCells(std::string_view input) {
  // The first byte picks the decoder and whether a cell that reads as a number arrives as one.
  std::size_t pick = choose(input, 32);
  json::Value cell = std::string(input);
  if (pick & 1) {
    if (auto n = json::toNumber(cell)) cell = *n;
  }
  std::array<int, 6> levels{};
  switch (pick / 2) {
    case 0: RewardString::decodeF1(cell); break;
    case 1: RewardString::decodeF3(cell); break;
    case 2: RewardString::decodeF4(cell); break;
    case 3: RewardString::decodeF5(cell); break;
    case 4: RewardString::decodeF6(cell); break;
    case 5: RewardString::decodeF7(cell); break;
    case 6: RewardString::rewardsForPlace(cell, 3); break;
    case 7: RewardString::decodeF2(cell, cell, 100, pick & 2); break;
    case 8: RewardString::decodeF8(cell, cell, cell); break;
    case 9: IdList::ids(cell); IdList::numberAt(cell, 2); break;
    case 10: RankRange::parse(cell, true); break;
    case 11: GiftCodeBatch::parseDate(cell); break;
    case 12: WaveMonsterList::parse(cell, cell); break;
    case 13: SkillLevelList::apply(cell, levels); break;
    case 14: GuideIconRef::resolve(cell); break;
    case 15:
      PropertyUpdate::parse(cell);
      DropEntry::parse(cell);
      HitSplit::parse(cell);
      DamageCap::parse(cell);
      AwardIdList::rewards(cell);
      AttackSequence(cell, true, {1, 1, 0});
      cellText::wholeNumber<int>(std::string(input));
      break;
  }
}

}  // namespace vxfuzz
