/*
 * Checks the hero level cap looked up by player level and the experience reward worked out from a
 * text and a level row. Both use table files read directly, without setting up the game data.
 */
#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "src/data/PlayerLevel.h"
#include "tests/support/TableCheck.h"

namespace {

using engine::json::Value;

TEST(PlayerLevel, HeroLevelCapByPlayerLevel) {
  auto rows = vxtest::loadTableFile("PlayerInfoList");
  EXPECT_EQ(PlayerLevel::heroLevelCap(rows, 4), 10);
  EXPECT_EQ(PlayerLevel::heroLevelCap(rows, 15), 15);
  // Using the table's size keeps this one past the last level when rows are added. Levels outside
  // the table give 0.
  EXPECT_EQ(PlayerLevel::heroLevelCap(rows, static_cast<int>(rows.size()) + 1), 0);
  EXPECT_EQ(PlayerLevel::heroLevelCap(rows, 0), 0);
  EXPECT_EQ(PlayerLevel::heroLevelCap(Value::object(), 4), 0);
}

TEST(PlayerLevel, ExperienceRewardWithAndWithoutARow) {
  Value level15 = vxtest::loadTableFile("HeroExpList")[14];  // 1000 experience
  // The text is a fixed amount and a percentage of the row's experience: 200 + 10% of 1000 = 300.
  // Without a row only the fixed 200 remains, and unreadable text counts as 0.
  EXPECT_DOUBLE_EQ(PlayerLevel::experienceReward("200#10", level15), 300);
  EXPECT_DOUBLE_EQ(PlayerLevel::experienceReward("200#10", Value::object()), 200);
  EXPECT_DOUBLE_EQ(PlayerLevel::experienceReward("500", level15), 500);
  EXPECT_DOUBLE_EQ(PlayerLevel::experienceReward("x#y", level15), 0);
  EXPECT_DOUBLE_EQ(PlayerLevel::experienceReward("", level15), 0);
}

}  // namespace
