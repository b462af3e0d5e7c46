// The hand-over from a line-up screen to its battle: a battle that cannot be set up leaves the
// screen where it is, and a screen without a scene starts nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Node.h"
#include "src/battle/BattleLayer.h"
#include "src/layer/selHeroLayer/LineupStage.h"
#include "tests/support/EngineTest.h"

namespace vxtest {
namespace {

struct StageBattleCalls {
  int huds = 0;
  int leaves = 0;
  int failures = 0;
  int ends = 0;
};

void replaceWithCountedBattle(engine::Node& screen, const BattleParams& params,
                              StageBattleCalls& calls) {
  lineupStage::replaceWithBattle(
      screen, params,
      [&calls](BattleLayer&) {
        ++calls.huds;
        return std::make_shared<engine::Node>();
      },
      [&calls](const std::weak_ptr<BattleLayer>&, const BattleResult&) { ++calls.ends; },
      [&calls] { ++calls.leaves; }, [&calls] { ++calls.failures; });
}

bool holdsBattle(const engine::Node& scene) {
  for (const auto& c : scene.getChildren()) {
    if (dynamic_cast<BattleLayer*>(c.get())) return true;
  }
  return false;
}

class LineupStageBattleTest : public EngineTest {};

TEST_F(LineupStageBattleTest, ABattleThatCannotBeSetUpLeavesTheScreenInItsScene) {
  auto scene = std::make_shared<engine::Node>();
  auto screen = std::make_shared<engine::Node>();
  scene->addChild(screen);
  StageBattleCalls calls;
  // No time limit, no teams, no waves: the set-up refuses.
  replaceWithCountedBattle(*screen, BattleParams{}, calls);
  EXPECT_EQ(calls.huds, 1);
  EXPECT_EQ(calls.failures, 1);
  EXPECT_EQ(calls.leaves, 0);
  EXPECT_EQ(screen->getParent(), scene.get());
  EXPECT_FALSE(holdsBattle(*scene));
  EXPECT_EQ(scene->getChildren().size(), 1u);
  stepFrames(2);
  EXPECT_EQ(calls.ends, 0);
}

TEST_F(LineupStageBattleTest, AScreenWithoutASceneStartsNothing) {
  auto screen = std::make_shared<engine::Node>();
  StageBattleCalls calls;
  replaceWithCountedBattle(*screen, BattleParams{}, calls);
  EXPECT_EQ(calls.huds, 0);
  EXPECT_EQ(calls.failures, 0);
  EXPECT_EQ(calls.leaves, 0);
}

}  // namespace
}  // namespace vxtest
