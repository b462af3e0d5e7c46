// Table files through the table loader, and single cells through the decoders of packed cells.
#include <array>
#include <iterator>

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

// Writes the input out as a table file, loads it under a fixed name and reads it back twice, whole
// and then by key. A file the loader refuses ends the run early.
void tableFile(std::string_view input) {
  // Static, so one directory serves every run in the process, and each input goes to the same file
  // name in it.
  static const vxtest::TempDir dir;
  auto file = dir.write("FuzzTable.json", input);
  constexpr std::string_view kTable = "FuzzTable";
  if (!gameData().setTableFromFile(kTable, file.string())) return;
  json::Value rows = gameData().getDataFromCSV(kTable);
  // The keyed lookup below dereferences the first cell of the first row, so that row must be an
  // object with at least one member.
  if (!rows.is_array() || rows.empty() || !rows[0].is_object() || rows[0].empty()) return;
  // A lookup by the first row's first cell, as the keyed readers ask.
  const auto first = rows[0].begin();
  gameData().getDataFromCSV(kTable, json::Value{{first.key(), first.value()}});
}

void tableCells(std::string_view input) {
  using Cell = const json::Value&;
  // The position in this array is what an input selects, so inserting or reordering entries
  // changes which decoder a saved input reaches. The lambdas capture nothing, which lets them
  // convert to plain function pointers.
  static constexpr void (*kDecoders[])(Cell) = {
      [](Cell c) { RewardString::decodeF1(c); },
      [](Cell c) { RewardString::decodeF3(c); },
      [](Cell c) { RewardString::decodeF4(c); },
      [](Cell c) { RewardString::decodeF5(c); },
      [](Cell c) { RewardString::decodeF6(c); },
      [](Cell c) { RewardString::decodeF7(c); },
      [](Cell c) { RewardString::rewardsForPlace(c, 3); },
      [](Cell c) {
        RewardString::decodeF2(c, c, 100, false);
        RewardString::decodeF2(c, c, 100, true);
      },
      [](Cell c) { RewardString::decodeF8(c, c, c); },
      [](Cell c) {
        IdList::ids(c);
        IdList::numberAt(c, 2);
      },
      [](Cell c) { RankRange::parse(c, true); },
      [](Cell c) { GiftCodeBatch::parseDate(c); },
      [](Cell c) { WaveMonsterList::parse(c, c); },
      [](Cell c) {
        // Zeroed afresh on each call, so no levels carry over from an earlier input.
        std::array<int, 6> levels{};
        SkillLevelList::apply(c, levels);
      },
      [](Cell c) { GuideIconRef::resolve(c); },
      [](Cell c) {
        // These share one slot, so a single cell runs through all of them in turn.
        PropertyUpdate::parse(c);
        DropEntry::parse(c);
        HitSplit::parse(c);
        DamageCap::parse(c);
        AwardIdList::rewards(c);
        AttackSequence(c, true, {1, 1, 0});
        cellText::wholeNumber<int>(json::toText(c));
      },
  };
  // The first byte picks the decoder and whether a cell that reads as a number arrives as one.
  std::size_t pick = choose(input, 2 * std::size(kDecoders));
  json::Value cell = std::string(input);
  // Halving the pick gives the decoder and its parity the form: 4 and 5 both reach index 2,
  // decodeF4, with 4 keeping the text and 5 trying a number. Text that reads as no number stays
  // text.
  if (pick % 2 == 1) {
    if (auto n = json::toNumber(cell)) cell = *n;
  }
  kDecoders[pick / 2](cell);
}

}  // namespace vxfuzz
