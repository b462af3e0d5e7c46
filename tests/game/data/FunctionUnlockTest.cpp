/*
 * Checks when a game function counts as unlocked, from a table row and a player's level and stage.
 * Two readings of the same row are held against each other: the row rule, which opens only on a
 * passed test, and the inline gate, which closes only on a failed one. The last test runs both
 * conditions on the shipped table and reads the tips shown to the player.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/FunctionUnlock.h"
#include "tests/support/TableCheck.h"

namespace {

using engine::json::Value;

TEST(FunctionUnlock, RowRuleByLevelAndStage) {
  Value byLevel = {{"id", 7}, {"unlocktype", 1}, {"unlockparam", 13}};
  Value byStage = {{"id", 8}, {"unlocktype", 2}, {"unlockparam", "6"}};
  // An unlocktype other than 1 or 2 stays closed whatever the progress, even though 999 is well
  // above its threshold of 0.
  Value never = {{"id", 9}, {"unlocktype", 3}, {"unlockparam", 0}};
  // A level row without unlockparam is closed too; the missing threshold does not count as 0.
  Value noThreshold = {{"id", 10}, {"unlocktype", 1}};
  struct Case {
    const Value& row;
    PlayerProgress player;
    bool open;
  } cases[] = {
      {byLevel, {12, 999}, false},    {byLevel, {13, 0}, true}, {byLevel, {14, 0}, true},
      {byStage, {99, 5}, false},      {byStage, {1, 6}, true},  {never, {999, 999}, false},
      {noThreshold, {99, 99}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FunctionUnlock::isRowOpen(c.row, c.player), c.open)
        << c.row.dump() << " level " << c.player.level << " stage " << c.player.instancingId;
  }
}

TEST(FunctionUnlock, InlineGatesRefuseOnlyAFailedLevelOrStageTest) {
  using Gate = FunctionUnlock::Gate;
  Value byLevel = {{"unlocktype", 1}, {"unlockparam", 20}};
  Value byStage = {{"unlocktype", 2}, {"unlockparam", 6}};
  Value other = {{"unlocktype", 3}, {"unlockparam", 99}};
  struct Case {
    const Value& row;
    PlayerProgress player;
    Gate gate;
  } cases[] = {
      {byLevel, {19, 99}, Gate::LevelClosed}, {byLevel, {20, 0}, Gate::Pass},
      {byStage, {99, 5}, Gate::StageClosed},  {byStage, {1, 6}, Gate::Pass},
      {other, {1, 0}, Gate::Pass},  // closed by the rule, yet through these gates
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FunctionUnlock::inlineGate(c.row, c.player), c.gate) << c.row.dump();
    // Case holds its rows by reference, so comparing addresses picks out the very row declared
    // above.
    if (&c.row == &other) {
      EXPECT_FALSE(FunctionUnlock::isRowOpen(c.row, c.player));
    }
  }
}

TEST(FunctionUnlock, ShippedTableByPosition) {
  auto rows = vxtest::loadTableFile("FunctionInfoList");
  EXPECT_TRUE(FunctionUnlock::status(rows, 1, {0, 0}).open);  // before login too
  auto recruit = FunctionUnlock::status(rows, 8, {50, 5});
  EXPECT_FALSE(recruit.open);
  EXPECT_EQ(recruit.tip, "通关历练关卡1-6解锁藏宝阁");
  EXPECT_TRUE(FunctionUnlock::status(rows, 8, {1, 6}).open);
  EXPECT_FALSE(FunctionUnlock::status(rows, 7, {12, 0}).open);
  EXPECT_TRUE(FunctionUnlock::status(rows, 7, {13, 0}).open);
  // An id beyond the table, or no table at all, is closed.
  for (int id : {0, -3, static_cast<int>(rows.size()) + 1}) {
    auto status = FunctionUnlock::status(rows, id, {999, 999});
    EXPECT_FALSE(status.open) << id;
    EXPECT_FALSE(status.hasRow) << id;
    EXPECT_EQ(status.tip, "") << id;
  }
  EXPECT_FALSE(FunctionUnlock::status(Value::object(), 1, {999, 999}).open);

  EXPECT_EQ(FunctionUnlock::buildingTip(rows, 1), "玩家等级达到13解锁江湖路");
  EXPECT_EQ(FunctionUnlock::buildingTip(rows, 7), "");  // no building 7
  // The hero screen's tabs follow stage progress whatever the row's type.
  Value tab = {{"id", 50}, {"unlocktype", 1}, {"unlockparam", 15}};
  EXPECT_FALSE(FunctionUnlock::isStageReached(tab, 14));
  EXPECT_TRUE(FunctionUnlock::isStageReached(tab, 15));
}

}  // namespace
