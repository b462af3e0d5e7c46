// Renders chapter 1 of the adventure map off-screen, with the shipped stage tables and a
// player five stages in, to a PNG under the build directory for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "src/data/GameData.h"
#include "src/data/GameUser.h"
#include "src/db/CopiesData.h"
#include "src/db/LocalStore.h"
#include "src/framework/ModuleLoader.h"
#include "src/init/GameConstants.h"
#include "src/init/GlobalValues.h"
#include "src/init/ModuleList.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/macro/ReplaceLayer.h"
#include "src/macro/UnlockCheck.h"
#include "src/manager/LayerManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeQuery.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/TableCheck.h"

namespace {

using Value = engine::json::Value;

class StageChapterRenderTest : public vxtest::EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    GameData::reset();
    vx::resetUnlockCache();
  }
};

TEST_F(StageChapterRenderTest, ChapterOneWithFiveStagesClearedRendersToAPng) {
  gameData().firstInit(vxtest::staticDataDir());
  vx::resetUnlockCache();
  LocalStore::getInstance().use(1001);
  gameUser().setLevel(12);
  const std::pair<int, int> won[] = {{1, 3}, {2, 2}, {3, 3}, {4, 3}, {5, 1}};
  for (auto [stage, stars] : won) {
    CopiesData::refreshDataBase(
        Value{{"type", ChapterType::Normal}, {"instancingid", stage}, {"star", stars}});
  }
  ModuleList::registerAll(ModuleLoader::getInstance());
  replaceLayer({.id = JumpId::ADVENTURE_CHAPTERS});
  auto* map = dynamic_cast<StageChapterLayer*>(LayerManager::topModuleLayouts().back());
  ASSERT_NE(map, nullptr);
  stepSeconds(2.4);
  EXPECT_EQ(map->targetStage(), 6);
  EXPECT_EQ(map->boxData().getstar, 12);
  // The first page's water plays the frames of its sheet.
  auto* water = vxtest::findByName(map, "water");
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->getContentSize(), (engine::Size{100, 60}));

  auto shot = vxtest::saveScreenShot(scene(), "stage_chapter_1");
  ASSERT_TRUE(shot);
  EXPECT_GT(std::filesystem::file_size(shot->file), 1000u);
  // Stage 1's point stands out from the page behind it.
  const auto stage1 = shot->pixel(190, 420);
  const auto page = shot->pixel(1000, 100);
  ASSERT_TRUE(stage1 && page);
  EXPECT_FALSE(stage1->r == page->r && stage1->g == page->g && stage1->b == page->b);
}

}  // namespace
