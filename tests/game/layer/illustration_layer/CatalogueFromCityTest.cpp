// The returning player reaches the catalogue and the recommended line-ups from the main city:
// the codex building (8) opens the catalogue, the menu's line-up entry the line-ups, both the
// real screens of the registration list.
#include <gtest/gtest.h>

#include "engine/event/EventListenerKeyboard.h"
#include "src/framework/ModuleLoader.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/init/ModuleList.h"
#include "src/layer/help_layer/MatchingLayer.h"
#include "src/layer/illustration_layer/IllustrationHeroLayer.h"
#include "src/layer/illustration_layer/IllustrationLayer.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"

namespace {

class CatalogueFromCityTest : public vxtest::MainCityTest {};

TEST_F(CatalogueFromCityTest, TheCodexBuildingAndTheMenuOpenTheRealScreens) {
  ModuleList::registerAll(ModuleLoader::getInstance());
  givePlayer();
  auto* city = openCity();
  ASSERT_NE(city, nullptr);
  settle();  // the city's own requests
  const auto asked = server.requests().size();
  tap(*city->getBuilding(8));
  stepSeconds(0.2);
  auto* catalogue = dynamic_cast<IllustrationLayer*>(LayerManager::topModuleLayouts().back());
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->heroIcons().size(), 42u);
  EXPECT_EQ(catalogue->groupTitles().front(), "前排英雄");
  EXPECT_EQ(server.requests().size(), asked) << "the catalogue asks the server nothing";
  LayerManager::removeLayout(catalogue);
  stepFrames(2);

  auto* match = city->getMenuLayer()->getButton("menu_match");
  ASSERT_NE(match, nullptr);
  tap(*match);
  stepFrames(1);
  auto* lineups = dynamic_cast<MatchingLayer*>(LayerManager::topModuleLayouts().back());
  ASSERT_NE(lineups, nullptr);
  EXPECT_EQ(lineups->maxIndex(), 6);
  EXPECT_EQ(lineups->figures().size(), 5u);
}

// The back key closes the topmost screen first: the hero page over the catalogue, then the
// catalogue.
TEST_F(CatalogueFromCityTest, TheBackKeyClosesTheHeroPageBeforeTheCatalogue) {
  ModuleList::registerAll(ModuleLoader::getInstance());
  givePlayer();
  auto* city = openCity();
  ASSERT_NE(city, nullptr);
  settle();
  tap(*city->getBuilding(8));
  stepSeconds(0.2);
  auto* catalogue = dynamic_cast<IllustrationLayer*>(LayerManager::topModuleLayouts().back());
  ASSERT_NE(catalogue, nullptr);
  tap(*catalogue->heroIcons().front());
  stepFrames(2);
  auto* heroPage = dynamic_cast<IllustrationHeroLayer*>(LayerManager::topModuleLayouts().back());
  ASSERT_NE(heroPage, nullptr);

  events().keyReleased(engine::KeyCode::Back);
  stepFrames(2);
  ASSERT_FALSE(LayerManager::topModuleLayouts().empty());
  EXPECT_EQ(LayerManager::topModuleLayouts().back(), catalogue) << "the hero page closed first";
  EXPECT_TRUE(catalogue->isVisible());
  events().keyReleased(engine::KeyCode::Back);
  stepFrames(2);
  for (auto* layout : LayerManager::topModuleLayouts()) {
    EXPECT_EQ(dynamic_cast<IllustrationLayer*>(layout), nullptr) << "then the catalogue";
  }
}

}  // namespace
