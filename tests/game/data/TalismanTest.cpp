/*
 * Checks two readers of talisman rows: the value at a level, computed from a base, a step and a
 * level cap, and the name of the attribute the row raises.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/Talisman.h"

namespace {

using engine::json::Value;

TEST(Talisman, ValueRisesByItsStepUpToTheHighestLevel) {
  Value hp{{"id", 1}, {"name", "生命灵符"}, {"limitlv", 10}, {"basenum", 1000}, {"addnum", 500},
           {"hp", 1}, {"physicalattack", 0}};
  struct Case {
    int level;
    double value;
  };
  for (const auto& c :
       {Case{1, 1000}, Case{2, 1500}, Case{10, 5500}, Case{11, 5500}, Case{0, 0}, Case{-3, 0}}) {
    // Level 2 gives 1000 + 1 * 500 = 1500 and level 10 gives 1000 + 9 * 500 = 5500, where limitlv
    // holds it; below level 1 the value is 0.
    EXPECT_EQ(talisman::valueAtLevel(hp, c.level), c.value) << "level " << c.level;
  }
  // Numeric texts count as numbers; a row without `limitlv` caps at 10.
  Value texts{{"basenum", "40"}, {"addnum", "20"}};
  EXPECT_EQ(talisman::valueAtLevel(texts, 3), 80);
  EXPECT_EQ(talisman::valueAtLevel(texts, 12), 220);
  EXPECT_EQ(talisman::valueAtLevel(Value::object(), 5), 0);
}

TEST(Talisman, RaisedAttributeIsTheMarkedColumn) {
  Value row{{"id", 1}, {"rank", 1}, {"numtype", 1}, {"hp", 0}, {"hp%", 1}, {"dodge", 0}};
  // id, rank and numtype are 1 as well, so the search must pass over them to reach hp%.
  EXPECT_EQ(talisman::raisedAttribute(row), "hp%");
  EXPECT_EQ(talisman::raisedAttribute(Value{{"id", 1}, {"hp", 0}}), "");
}

}  // namespace
