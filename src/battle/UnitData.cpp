/*
 * Decodes unit records from JSON and merges later values over them with the same column list. Each
 * `read` asks a cell function for its columns: the parsing one answers for every column, the
 * merging one gives null for columns to leave alone. A column added to `read` therefore works for
 * both parsing and merging. `UnitRecord` applies this to its data, its stats and its own few
 * columns.
 */
#include "src/battle/UnitData.h"

#include "engine/platform/Json.h"

namespace json = engine::json;

namespace {

// A record's cell of a column, as parsing reads it: null when the record lacks the column.
auto cellsOf(const json::Value& record) {
  // The record is captured by reference, so the returned function must not outlive it; the callers
  // here use it at once.
  return [&record](std::string_view column) { return &json::member(record, column); };
}

// The cells a merge takes over: only the columns `over` holds; null for the others.
auto mergedCellsOf(const json::Value& over) {
  // `find` expects an object, which both `mergeFrom` methods check before they come here. A column
  // holding null is still found and so replaces the old value, while an absent one keeps it.
  return [&over](std::string_view column) -> const json::Value* {
    auto it = over.find(column);
    return it == over.end() ? nullptr : &*it;
  };
}

std::optional<double> optionalNumber(const json::Value& cell) {
  if (json::isEmpty(cell)) return std::nullopt;
  return json::toNumber(cell);
}

std::optional<int> optionalInt(const json::Value& cell) {
  // This tests whether a number is present, not whether it is zero: a cell of 0 gives 0, and only
  // an empty or non-numeric cell gives nothing. A number that does not convert to an int gives 0.
  if (!optionalNumber(cell)) return std::nullopt;
  return json::toInteger<int>(cell).value_or(0);
}

double number(const json::Value& cell, double def = 0) {
  return json::toNumber(cell).value_or(def);
}

int integer(const json::Value& cell) {
  return json::toInteger<int>(cell).value_or(0);
}

std::int64_t whole(const json::Value& cell) {
  return json::toInteger<std::int64_t>(cell).value_or(0);
}

}  // namespace

// Each column is read from its own cell alone, so that a merge may read only the columns it
// replaces. `cellOf(column)` is null for a column to keep.
template <class CellOf>
void UnitData::read(const CellOf& cellOf) {
  if (auto* c = cellOf("heroid")) heroid = whole(*c);
  if (auto* c = cellOf("monsterid")) monsterid = whole(*c);
  if (auto* c = cellOf("level")) level = integer(*c);
  if (auto* c = cellOf("star")) star = integer(*c);
  if (auto* c = cellOf("advance")) advance = optionalInt(*c);
  if (auto* c = cellOf("rank")) rank = optionalInt(*c);
  if (auto* c = cellOf("powermax")) powermax = optionalNumber(*c);
  if (auto* c = cellOf("attackrange")) attackrange = number(*c);
  if (auto* c = cellOf("charId")) charId = *c;
  if (auto* c = cellOf("power")) power = number(*c);
  if (auto* c = cellOf("hp")) hp = optionalNumber(*c);
  if (auto* c = cellOf("curHp")) curHp = optionalNumber(*c);
  if (auto* c = cellOf("beginanger")) beginanger = number(*c);
  if (auto* c = cellOf("hprecover")) hprecover = optionalNumber(*c);
  if (auto* c = cellOf("angerrecover")) angerrecover = optionalNumber(*c);
  if (auto* c = cellOf("antiangercost")) antiangercost = number(*c);
  if (auto* c = cellOf("suckblood")) suckblood = number(*c);
  if (auto* c = cellOf("mark")) mark = integer(*c);
  if (auto* c = cellOf("res")) res = integer(*c);
}

UnitData UnitData::parse(const json::Value& d) {
  UnitData u;
  u.read(cellsOf(d));
  return u;
}

void UnitData::mergeFrom(const json::Value& over) {
  if (over.is_object()) read(mergedCellsOf(over));
}

template <class CellOf>
void UnitRecord::read(const CellOf& cellOf) {
  if (auto* c = cellOf("attackprocess")) attackprocess = json::toText(*c);
  if (auto* c = cellOf("scale")) scale = number(*c, 1);
  // `UnitData` reads this column too, but turns an unusable cell into 0; here it stays unset, so
  // the two cases can be told apart.
  if (auto* c = cellOf("monsterid")) monsterid = json::toInteger<std::int64_t>(*c);
  if (auto* c = cellOf("skilllevel")) {
    // An empty cell clears the list, also in a merge, instead of leaving the base's levels in
    // place.
    skilllevel = json::isEmpty(*c) ? std::nullopt : std::optional(SkillLevelList::read(*c));
  }
}

UnitRecord UnitRecord::parse(const json::Value& record) {
  UnitRecord r;
  r.data = UnitData::parse(record);
  r.stats = UnitStats::fromData(record);
  r.read(cellsOf(record));
  return r;
}

void UnitRecord::mergeFrom(const json::Value& over) {
  if (!over.is_object()) return;
  // Each part takes only its own columns from `over`, so all three calls are needed; leaving one
  // out would keep base values in that part.
  data.mergeFrom(over);
  stats.mergeFrom(over);
  read(mergedCellsOf(over));
}
