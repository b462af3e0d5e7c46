/*
 * Reads an item row into an ItemInfo and asks what using some of that item would give. A missing
 * row is not an error: it reads as defaults with `found` false, and use() then reports the item as
 * not usable.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/ItemInfo.h"
#include "tests/support/TableCheck.h"

namespace {

using engine::json::Value;

TEST(ItemInfo, ShippedShard) {
  auto info = ItemInfo::read(vxtest::loadTableFile("ItemInfoList")[0]);
  EXPECT_TRUE(info.found);
  EXPECT_EQ(info.itemId, 1001);
  EXPECT_EQ(info.resourceId, 1);
  EXPECT_EQ(info.quality, 4);
  EXPECT_EQ(info.type, ItemType::kShard);
  EXPECT_DOUBLE_EQ(info.price, 50);
  EXPECT_TRUE(info.isPrecious());
  EXPECT_FALSE(info.use(1).usable);
}

TEST(ItemInfo, MissingRowReadsDefaults) {
  auto info = ItemInfo::read(Value::object());
  EXPECT_FALSE(info.found);
  EXPECT_EQ(info.name, "");
  EXPECT_EQ(info.resourceId, 0);
  EXPECT_EQ(info.levelFloor, 0);
  EXPECT_EQ(info.quality, 0);
  // Quality 0 still needs a frame to draw, so the frame number starts at 1.
  EXPECT_EQ(info.frameQuality(), 1);
  EXPECT_FALSE(info.isPrecious());
  EXPECT_EQ(info.type, ItemType::kUnknown);
  EXPECT_FALSE(info.use(3).usable);
  EXPECT_EQ(ItemInfo::read(Value{{"rank", "3"}}).quality, 3);
  // Quality 3 is not precious, while the shipped shard with quality 4 is.
  EXPECT_FALSE(ItemInfo::read(Value{{"rank", 3}}).isPrecious());
}

TEST(ItemInfo, UseByEffectType) {
  // Most amounts are the effect value times the count. Types 10 and 13 ignore the count: 84000
  // used twice stays 84000. Type 6 can be used but gives amount 0, so `usable` must be checked
  // apart from the amount. Types 0, 7 and 12 cannot be used.
  struct Case {
    int effecttype;
    double effectvalue, count;
    bool usable;
    double amount;
  } cases[] = {
      {1, 1000, 3, true, 3000},  // gold per item times the number used
      {2, 50, 2, true, 100},    {3, 20, 1, true, 20},        {4, 500, 2, true, 1000},
      {5, 100, 4, true, 400},   {8, 10000, 2, true, 20000},  {9, 10, 3, true, 30},
      {10, 7, 5, true, 7},  // the VIP level reached, whatever the count
      {11, 12, 1, true, 12},    {13, 84000, 2, true, 84000}, {14, 5004, 1, true, 5004},
      {6, 0, 1, true, 0},       {0, 100, 1, false, 0},       {7, 10, 1, false, 0},
      {12, 10, 1, false, 0},
  };
  for (const auto& c : cases) {
    Value row = {{"itemid", 2000}, {"effecttype", c.effecttype}, {"effectvalue", c.effectvalue}};
    auto use = ItemInfo::read(row).use(c.count);
    EXPECT_EQ(use.usable, c.usable) << c.effecttype;
    EXPECT_DOUBLE_EQ(use.amount, c.amount) << c.effecttype;
  }
}

}  // namespace
