// A unit merges the values it is given over its base record column by column, instead of
// parsing the merged record again: every merged column must read as parsing would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "src/battle/UnitData.h"
#include "src/data/GameData.h"
#include "tests/support/TableCheck.h"

namespace {

using Value = engine::json::Value;

// Every column a unit record reads.
std::vector<std::string> recordColumns() {
  std::vector<std::string> columns = {
      "heroid",     "monsterid",     "level",  "star",          "advance",   "rank",
      "powermax",   "attackrange",   "charId", "power",         "hp",        "curHp",
      "beginanger", "hprecover",     "angerrecover", "antiangercost", "suckblood", "mark",
      "res",        "attackprocess", "scale",  "skilllevel"};
  for (auto column : UnitStats::kColumns) columns.emplace_back(column);
  return columns;
}

UnitRecord merged(const Value& base, const Value& over) {
  UnitRecord record = UnitRecord::parse(base);
  record.mergeFrom(over);
  return record;
}

TEST(UnitRecord, AMergedColumnReadsAsParsingTheMergedRecord) {
  gameData().firstInit(vxtest::staticDataDir());
  Value full = Value::object();
  for (const auto& column : recordColumns()) full[column] = 1;
  const Value bases[] = {Value::object(), full,
                         gameData().getRowByPrimaryKey("MonsterList", "1001"),
                         gameData().getRowByPrimaryKey("HeroFoundationList", "1")};
  const Value values[] = {7, 2.5, -3, "4", "#0123", "1#2#x", "", "word", nullptr, true, 1e300,
                          Value::array({1, 2})};
  for (const auto& base : bases) {
    for (const auto& column : recordColumns()) {
      for (const auto& value : values) {
        SCOPED_TRACE(column + " = " + value.dump() + " over " + base.dump().substr(0, 40));
        Value mergedRecord = base;
        mergedRecord[column] = value;
        EXPECT_EQ(merged(base, Value{{column, value}}), UnitRecord::parse(mergedRecord));
      }
    }
    // Nothing to merge keeps the record.
    for (const auto& none : {Value::object(), Value(nullptr), Value::array({1}), Value(3)}) {
      EXPECT_EQ(merged(base, none), UnitRecord::parse(base));
    }
  }
  GameData::reset();
}

}  // namespace
