// Test fixture of the economy readers: the table store loaded with the shipped tables for
// each test and emptied after it (alone, or over the engine fixture), and a short maker of
// expected reward entries.
#pragma once

#include <gtest/gtest.h>

#include "src/data/GameData.h"
#include "src/data/RewardEntry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TableCheck.h"

namespace vxtest {

class ShippedTables : public ::testing::Test {
 protected:
  void SetUp() override { gameData().firstInit(staticDataDir()); }
  void TearDown() override { GameData::reset(); }
};

class ShippedTablesEngineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gameData().firstInit(staticDataDir());
  }
  void TearDown() override {
    GameData::reset();
    EngineTest::TearDown();
  }
};

inline RewardEntry reward(int type, std::int64_t id, double num) {
  return RewardEntry{.rewardtype = type, .id = id, .num = num};
}

}  // namespace vxtest
