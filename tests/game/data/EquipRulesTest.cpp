/*
 * Checks who may wear a piece of equipment and what strengthening and advancing it cost. Wearing
 * is tested on hand-built items, while the cost tests load single table files and pass rows from
 * them to the rules. A cost is optional: it is absent when a step is not allowed or has no row,
 * which differs from a step that needs no items.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/EquipRules.h"
#include "tests/support/TableCheck.h"

namespace {

using engine::json::Value;

TEST(EquipRules, WearingBySlotTypeAndLevel) {
  Value shared = {{"itemid", 510021}, {"herotype", "1#2"}, {"equippos", 5}};
  Value strength = {{"itemid", 510011}, {"herotype", 1}, {"equippos", 5}};
  // Both conditions must hold: the hero type is among those listed and the slot is the item's own.
  EXPECT_TRUE(EquipRules::fitsSlot(shared, 2, 5));
  EXPECT_TRUE(EquipRules::fitsSlot(shared, 1, 5));
  EXPECT_FALSE(EquipRules::fitsSlot(shared, 3, 5));
  EXPECT_FALSE(EquipRules::fitsSlot(shared, 2, 4));
  EXPECT_FALSE(EquipRules::fitsSlot(strength, 2, 5));
  // Without a row: worn by type 1, in no slot.
  EXPECT_EQ(EquipRules::wearerTypes(Value::object()), std::vector<int>{1});
  EXPECT_EQ(EquipRules::slot(Value::object()), 0);
  // The unreadable entry is skipped and the types around it are kept.
  EXPECT_EQ(EquipRules::wearerTypes(Value{{"herotype", "1#x#3"}}), (std::vector<int>{1, 3}));

  Value item = {{"itemid", 110031}, {"levelfloor", 20}};
  EXPECT_FALSE(EquipRules::wearableAtLevel(item, 19));
  // The level floor is inclusive: 20 is enough, 19 is not.
  EXPECT_TRUE(EquipRules::wearableAtLevel(item, 20));
  EXPECT_TRUE(EquipRules::wearableAtLevel(Value::object(), 1));
}

TEST(EquipRules, StrengtheningOnlyBelowThePlayersLevel) {
  auto up = vxtest::loadTableFile("ItemEquipUp");
  // The row is found by the current level and describes the next, so level 9 gives itemlevel 10.
  const Value& row10 = EquipRules::strengthenRow(up, 9);
  EXPECT_EQ(row10["itemlevel"], 10);
  // At level 9 the item has caught up with the player; one more player level opens the step.
  EXPECT_FALSE(EquipRules::strengthenCost(row10, 3, 9, 9));
  auto cost = EquipRules::strengthenCost(row10, 3, 9, 10);
  ASSERT_TRUE(cost);
  EXPECT_DOUBLE_EQ(cost->gold, 2160);
  EXPECT_DOUBLE_EQ(cost->itemCount, 0);
  // Past the table, or a quality without a cost column: no step.
  EXPECT_TRUE(EquipRules::strengthenRow(up, static_cast<int>(up.size())).empty());
  EXPECT_FALSE(EquipRules::strengthenCost(EquipRules::strengthenRow(up, 500), 3, 500, 999));
  for (int quality : {0, 7, -1}) EXPECT_FALSE(EquipRules::strengthenCost(row10, quality, 9, 10));

  // Quality 2 reads its gold from consume2, given here as text, and the extra item comes from need
  // and num.
  Value extra = {{"itemlevel", 90}, {"consume2", "500"}, {"need", 2210}, {"num", 2}};
  auto withItem = EquipRules::strengthenCost(extra, 2, 89, 100);
  ASSERT_TRUE(withItem);
  EXPECT_DOUBLE_EQ(withItem->gold, 500);
  EXPECT_EQ(withItem->itemId, 2210);
  EXPECT_DOUBLE_EQ(withItem->itemCount, 2);
  extra["num"] = 0;
  // A num of 0 means no item is used, even though need still names one.
  EXPECT_DOUBLE_EQ(EquipRules::strengthenCost(extra, 2, 89, 100)->itemCount, 0);
}

TEST(EquipRules, AdvanceBelowTheTopStage) {
  auto advance = vxtest::loadTableFile("ItemEquipAdvance");
  Value orange = {{"itemid", 110051}, {"advancetopvalue", 5}};
  auto first = EquipRules::advanceCost(advance[0], orange, 5, 0, 1.5);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->itemId, 2220);
  EXPECT_DOUBLE_EQ(first->itemCount, 4);
  EXPECT_DOUBLE_EQ(first->gold, 30000);
  // The last step, from stage 4 to the top of 5, still has a cost; stage 5 itself has none.
  auto last = EquipRules::advanceCost(advance[4], orange, 6, 4, 1);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->itemId, 2225);
  EXPECT_DOUBLE_EQ(last->itemCount, 60);
  EXPECT_FALSE(EquipRules::advanceCost(Value::object(), orange, 5, 5, 1));  // top reached
  EXPECT_FALSE(EquipRules::advanceCost(Value::object(), orange, 5, 2, 1));  // no row
  // A top stage of 0 or a missing one rules out advancing, though a cost row is present.
  EXPECT_FALSE(EquipRules::advanceCost(advance[0], Value{{"advancetopvalue", 0}}, 2, 0, 1));
  EXPECT_FALSE(EquipRules::advanceCost(advance[0], Value::object(), 2, 0, 1));
  // Quality 7 has no cost for this step either.
  EXPECT_FALSE(EquipRules::advanceCost(advance[0], orange, 7, 0, 1));
}

}  // namespace
