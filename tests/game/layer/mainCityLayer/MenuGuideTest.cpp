// The head-up display's share of the tutorial: the steps that point at its buttons, as the
// shipped tutorial table shows them, and the first-chapter pointer on the adventure button.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "src/data/GameUser.h"
#include "src/gui/vx/VXPushButton.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/macro/Openers.h"
#include "src/macro/ReplaceLayer.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"
#include "tests/support/GalleryPng.h"

namespace {

using engine::json::Value;

std::vector<ReplaceLayerParams>& menuGuideJumps() {
  static std::vector<ReplaceLayerParams> list;
  return list;
}

class MenuGuideTest : public vxtest::MainCityTest {
 protected:
  static GuideMarg& guide() { return GuideMarg::getInstance(); }
  void SetUp() override {
    MainCityTest::SetUp();
    menuGuideJumps().clear();
    JumpTargets::registerTarget(JumpId::ADVENTURE_CHAPTERS, [](const ReplaceLayerParams& p) {
      menuGuideJumps().push_back(p);
    });
    guide().useSteps(GuideTriggerMap(gameData().getDataFromCSV("NewGuide")));
  }
  static void moveTo(int group, int index) { guide().skipGuideOnGI(group, index, false); }
  // The first-chapter pointers on the HUD.
  static std::vector<Guide*> pointers(MainCityMenuLayer& hud) {
    std::vector<Guide*> found;
    for (const auto& child : hud.getChildren()) {
      if (auto* g = dynamic_cast<Guide*>(child.get());
          g && g->getLocalZOrder() == GuideMarg::kChapter1Z) {
        found.push_back(g);
      }
    }
    return found;
  }
};

TEST_F(MenuGuideTest, TheMenuRegistersItsButtonsUnderTheTablesSteps) {
  givePlayer();
  moveTo(3, 1);  // a step no screen of the city shows
  auto* city = openCity();
  auto* hud = city->getMenuLayer();
  struct MenuGuideCase {
    int group, index;
    const char* button;
  } cases[] = {
      {2, 2, "menu_hero"},     {5, 2, "menu_hero"},         {7, 2, "menu_hero"},
      {1, 6, "menu_experice"}, {2, 8, "menu_experice"},     {5, 7, "menu_experice"},
      {8, 2, "menu_experice"}, {11, 2, "menu_battle_left"}, {9, 2, "menu_battle_left"},
      {17, 2, "menu_baodian"}, {6, 2, "menu_equip"},        {13, 2, "menu_hero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + ":" + std::to_string(c.index));
    const GuideStep* step = guide().registration(c.group, c.index);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->target.lock().get(), hud->getButton(c.button));
    EXPECT_EQ(step->parent.lock().get(), hud);
    EXPECT_FALSE(step->needNext);
    EXPECT_TRUE(step->isButton);
  }
  // One record per button, whichever pair it was reached by.
  EXPECT_EQ(guide().registration(2, 2), guide().registration(7, 2));
  EXPECT_NE(guide().registration(2, 2), guide().registration(2, 8));
  // 13:2 stays on the hero button: the city's trial hall, which names it too, opens the daily
  // tasks, which are not built.
  EXPECT_NE(guide().registration(13, 2)->target.lock().get(), city->getBuilding(1));
}

// A step on a menu button lets only that button through, and its tap opens what the button
// opens and completes the step.
TEST_F(MenuGuideTest, AShownMenuStepLetsOnlyItsButtonThrough) {
  registerFake(cityScreens::HERO);
  registerFake(vx::screens::EQUIP);
  struct MenuStepCase {
    int group, index;
    const char* button;
    const char* other;  // a button the overlay keeps from the player
  } cases[] = {
      {2, 2, "menu_hero", "menu_equip"},
      {1, 6, "menu_experice", "menu_hero"},
      {8, 2, "menu_experice", "menu_equip"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    GuideMarg::reset();
    guide().useSteps(GuideTriggerMap(gameData().getDataFromCSV("NewGuide")));
    built.clear();
    menuGuideJumps().clear();
    givePlayer();
    moveTo(c.group, c.index);
    auto* hud = openCity()->getMenuLayer();
    stepSeconds(1);
    auto* shown = guide().getCurrentGuideLayer().first;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getParent(), hud);
    EXPECT_EQ(guide().getLastShownSteps(), (GuidePosition{c.group, c.index}));

    tap(*hud->getButton(c.other));
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(menuGuideJumps().empty());
    EXPECT_TRUE(guide().isGuiding());

    tap(*hud->getButton(c.button));
    EXPECT_EQ(built.size() + menuGuideJumps().size(), 1u) << "the button's own action ran";
    EXPECT_FALSE(guide().isGuiding()) << "the step is complete";
    EXPECT_EQ(guide().getGuideSteps(), (GuidePosition{c.group, c.index + 1}));
  }
}

TEST_F(MenuGuideTest, ChapterOnePointsAtTheAdventureButtonUntilItIsTapped) {
  registerFake(cityScreens::HERO);
  givePlayer(10, 5);
  auto* city = openCity();
  auto* hud = city->getMenuLayer();
  auto shown = pointers(*hud);
  ASSERT_EQ(shown.size(), 1u);
  auto* adventure = hud->getButton("menu_experice");
  stepSeconds(3);  // past the opening effect
  auto renderer = engine::SdlRenderer::createOffscreen(engine::View::getInstance().getDesignSize());
  ASSERT_TRUE(renderer);
  ASSERT_FALSE(vxtest::saveGalleryPng(*renderer, scene(), "chapter_one_pointer.png").empty());
  // Entering again does not add a second pointer.
  city->addGuide();
  EXPECT_EQ(pointers(*hud).size(), 1u);
  // The strong pointer keeps the other buttons from the player.
  tap(*hud->getButton("menu_hero"));
  EXPECT_TRUE(built.empty());
  tap(*adventure);
  ASSERT_EQ(menuGuideJumps().size(), 1u);
  EXPECT_EQ(menuGuideJumps()[0].parent, city);
  EXPECT_TRUE(pointers(*hud).empty());
  // Back from the chapter map: the city points again.
  city->addGuide();
  EXPECT_EQ(pointers(*hud).size(), 1u);
}

// A pointer put up while the first chapter was still open does not outlive it: once its last
// stage is won, the city's next entry takes it down and the head-up display takes taps again.
TEST_F(MenuGuideTest, APointerOfTheFirstChapterGoesOnceItsLastStageIsWon) {
  registerFake(cityScreens::HERO);
  givePlayer(10, 8);
  auto* city = openCity();
  auto* hud = city->getMenuLayer();
  ASSERT_EQ(pointers(*hud).size(), 1u);
  gameUser().setInstancingId(9);
  city->addGuide();  // as the return from the chapter map does
  EXPECT_TRUE(pointers(*hud).empty());
  stepSeconds(3);  // past the opening effect
  tap(*hud->getButton("menu_hero"));
  stepFrames(2);
  ASSERT_EQ(built.size(), 1u) << "the hero button opens the hero list";
  EXPECT_EQ(built[0]->path, cityScreens::HERO);
}

TEST_F(MenuGuideTest, NoPointerPastChapterOneOrWhileAStepShows) {
  struct PointerCase {
    int stage;
    GuidePosition at;  // (0, 0): no step
    bool pointer;
  } cases[] = {
      {8, {0, 0}, true},
      {9, {0, 0}, false},
      {5, {2, 2}, false},  // the step on the hero button shows instead
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    GuideMarg::reset();
    guide().useSteps(GuideTriggerMap(gameData().getDataFromCSV("NewGuide")));
    givePlayer(10, c.stage);
    if (c.at.group) moveTo(c.at.group, c.at.index);
    auto* hud = openCity()->getMenuLayer();
    EXPECT_EQ(pointers(*hud).size(), c.pointer ? 1u : 0u);
  }
}

}  // namespace
