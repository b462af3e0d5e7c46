// The stages of the three copies as their tables give them, and the player's cleared stage as the
// map, the city's goal board and the unlock check count from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/platform/Json.h"
#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/data/StageIds.h"
#include "src/init/GameConstants.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TableCheck.h"

namespace {

using Value = engine::json::Value;

class StageIdsTest : public vxtest::EngineTest {
 protected:
  static void SetUpTestSuite() { gameData().firstInit(vxtest::staticDataDir()); }
  static void TearDownTestSuite() { GameData::reset(); }
};

TEST_F(StageIdsTest, EachCopyEndsAtItsTablesLastStage) {
  EXPECT_EQ(stage_ids::lastStage(ChapterType::Normal), 288);
  EXPECT_EQ(stage_ids::lastStage(ChapterType::ELite), 279);
  EXPECT_EQ(stage_ids::lastStage(ChapterType::Diffculty), 225);
  EXPECT_EQ(stage_ids::lastStage("another"), 0);
  EXPECT_EQ(stage_ids::stageOf(ChapterType::Normal, "288"), 288);
  EXPECT_FALSE(stage_ids::stageOf(ChapterType::Normal, 0));
  EXPECT_EQ(stage_ids::clearedOf(ChapterType::Normal, 0), 0);
  EXPECT_FALSE(stage_ids::clearedOf(ChapterType::ELite, 280));
}

// A stored cleared stage no copy can have (set by anything but the login and the stage store)
// counts as none, so the next stage and the one after are ints too.
TEST_F(StageIdsTest, APlayersClearedStageIsCountedOnOnlyWithinTheStageIds) {
  const struct {
    Value stored;
    int counted;
  } cases[] = {
      {2147483648.0, 0}, {1e300, 0}, {9.2e18, 0}, {2147483647, 0},
      {std::uint64_t{9007199254740993u}, 0}, {-1, 0}, {"abc", 0},
      {stage_ids::kMaxStageId + 1, 0}, {stage_ids::kMaxStageId, stage_ids::kMaxStageId},
      {12, 12}, {"7", 7},
  };
  auto& user = gameUser();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    user.setInstancingId(c.stored, true);
    user.setEliteInstancingId(c.stored);
    EXPECT_EQ(stage_ids::playerCleared(ChapterType::Normal), c.counted);
    EXPECT_EQ(stage_ids::playerCleared(ChapterType::ELite), c.counted);
  }
}

}  // namespace
