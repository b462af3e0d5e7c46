// The city's share of the tutorial and of the new-function pointers: the building scrolled into
// view before a step, the steps the city registers, and the three GOTO_SPECIFIEDBUILDING shapes.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/init/CustomEvent.h"
#include "src/init/ModuleList.h"
#include "src/layer/guide/Guide.h"
#include "src/layer/guide/GuideMarg.h"
#include "src/layer/mainCityLayer/CityScreens.h"
#include "src/layer/mainCityLayer/MainCityMenuLayer.h"
#include "src/layer/pub/MyFullScrollLayer.h"
#include "src/layer/stageChapterLayer/StageChapterLayer.h"
#include "src/layer/topBarLayer/TopBarLayer.h"
#include "src/macro/Openers.h"
#include "src/macro/ReplaceLayer.h"
#include "src/manager/PageFrame.h"
#include "src/vx/EventBus.h"
#include "tests/game/layer/mainCityLayer/MainCityFixture.h"
#include "tests/support/NodeQuery.h"

namespace {

using engine::json::Value;

class MainCityGuideTest : public vxtest::MainCityTest {
 protected:
  static GuideMarg& guide() { return GuideMarg::getInstance(); }
  static void moveTo(int group, int index) {
    guide().handleSpecial(Value{{"version", 1}, {"group", group}, {"index", index}});
  }
  static float screenX(MainCitylayer& city, int id) {
    auto* b = city.getBuilding(id);
    return b->convertToWorldSpace({b->getContentSize().width / 2, 0}).x;
  }
  // The building as near the centre as the town's edges allow.
  static bool centred(MainCitylayer& city, int id) {
    auto* view = city.getBackView();
    const float want =
        std::clamp(city.getContentSize().width / 2 - city.getBuilding(id)->getPositionX(),
                   view->minTopX(), 0.f);
    return std::abs(view->getTopLay()->getPositionX() - want) < 1;
  }
  void SetUp() override {
    MainCityTest::SetUp();
    guide().useSteps(GuideTriggerMap(Value::array()));
  }
  static bool hasCover(MainCitylayer& city) {
    return city.getChildByTag(GuideMarg::ktag_Cover) != nullptr;
  }
  // A town whose buildings do not all fit the screen, so scrolls can be seen.
  MainCitylayer* openScrolledCity() {
    givePlayer();
    auto* city = openCity();
    stepFrames(1);
    return city;
  }
};

TEST_F(MainCityGuideTest, TheStepsBuildingIsCentredUnderACoverBeforeTheStepShows) {
  auto* city = openScrolledCity();
  struct Case {
    int group, index;
    int centred;  // the building at the centre afterwards
  } cases[] = {
      {7, 2, 1},  {11, 2, 1}, {12, 2, 1}, {15, 2, 1}, {16, 2, 1}, {17, 2, 1}, {19, 2, 1},
      {20, 2, 1}, {21, 2, 1}, {22, 2, 1}, {1, 2, 2},  {6, 2, 5},  {9, 2, 9},  {14, 2, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + ":" + std::to_string(c.index));
    EXPECT_EQ(MainCitylayer::preScrollBuilding({c.group, c.index}), c.centred);
    // Start from the other end of the town.
    city->gotoSpecifiedBuild(c.centred == 1 ? 10 : 1, nullptr, true);
    moveTo(c.group, c.index);
    city->addGuide();
    EXPECT_TRUE(centred(*city, c.centred));
    EXPECT_FALSE(hasCover(*city)) << "the cover goes when the scroll has ended";
    guide().releaseGuideLayer();
  }
  // Other positions leave the town where it is.
  for (GuidePosition at : {GuidePosition{13, 2}, GuidePosition{1, 3}, GuidePosition{7, 1}}) {
    EXPECT_EQ(MainCitylayer::preScrollBuilding(at), std::nullopt);
    city->gotoSpecifiedBuild(10, nullptr, true);
    moveTo(at.group, at.index);
    city->addGuide();
    EXPECT_TRUE(centred(*city, 10));
    guide().releaseGuideLayer();
  }
}

TEST_F(MainCityGuideTest, TheWorldBossResultGoesBeforeATrialHallStep) {
  auto* city = openScrolledCity();
  for (auto [group, dropped] : {std::pair{7, true}, std::pair{6, false}}) {
    city->removeChildByName(MainCitylayer::kWorldBossLayerName);
    city->addChild(engine::Node::create(), 10, std::string(MainCitylayer::kWorldBossLayerName));
    moveTo(group, 2);
    city->addGuide();
    EXPECT_EQ(city->getChildByName(MainCitylayer::kWorldBossLayerName) == nullptr, dropped)
        << group;
    guide().releaseGuideLayer();
  }
}

TEST_F(MainCityGuideTest, TheCityRegistersItsBuildingsOverEarlierSteps) {
  // The trial hall's and the camp gate's screens, as once they are built.
  for (const char* screen : {cityScreens::DAILY_TASK, cityScreens::CAMP_MAIN}) {
    registerFake(screen);
  }
  auto* city = openScrolledCity();
  // A step registered before the city's (as the head-up display's are) is replaced.
  auto other = engine::Node::create();
  city->addChild(other);
  guide().addGuide({.parent = city->weak_from_this(), .target = other, .index = 2}, 13);
  moveTo(3, 1);
  city->addGuide();
  struct Case {
    int group, index, building;
  } cases[] = {{1, 2, 2},  {12, 2, 1}, {13, 2, 1}, {14, 2, 1}, {15, 2, 1},
               {16, 2, 1}, {18, 2, 1}, {19, 2, 1}, {20, 2, 1}, {10, 2, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + ":" + std::to_string(c.index));
    const GuideStep* step = guide().registration(c.group, c.index);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->target.lock().get(), city->getBuilding(c.building));
    EXPECT_EQ(step->parent.lock().get(), city);
    EXPECT_FALSE(step->needNext);
    EXPECT_TRUE(step->isButton);
  }
  // Not the city's: at 17:2 and 11:2 the city only scrolls; the steps point at the HUD.
  for (int group : {17, 11}) {
    ASSERT_NE(guide().registration(group, 2), nullptr);
    EXPECT_EQ(guide().registration(group, 2)->parent.lock().get(), city->getMenuLayer());
  }
  // Every entry registers again.
  GuideMarg::reset();
  LayerManager::pushModule(nullptr, true);
  stepFrames(1);
  auto* again = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
  ASSERT_NE(again, nullptr);
  ASSERT_NE(guide().registration(1, 2), nullptr);
  EXPECT_EQ(guide().registration(1, 2)->target.lock().get(), again->getBuilding(2));
}

// While the trial hall's daily tasks and the camp gate's camp screen are not built, a tap on
// those buildings opens nothing: they are no step's target, and the star-up group's step 2
// stays on the head-up display's hero button.
TEST_F(MainCityGuideTest, ABuildingWhoseScreenIsNotBuiltIsNoStepsTarget) {
  for (const char* screen : {cityScreens::DAILY_TASK, cityScreens::CAMP_MAIN}) {
    ModuleLoader::getInstance().unregisterModule(screen);
  }
  auto* city = openScrolledCity();
  moveTo(3, 1);
  city->addGuide();
  ASSERT_NE(guide().registration(1, 2), nullptr);
  EXPECT_EQ(guide().registration(1, 2)->target.lock().get(), city->getBuilding(2));
  for (GuidePosition at : {GuidePosition{12, 2}, GuidePosition{14, 2}, GuidePosition{10, 2}}) {
    EXPECT_EQ(guide().registration(at.group, at.index), nullptr) << at.group;
  }
  ASSERT_NE(guide().registration(13, 2), nullptr);
  EXPECT_EQ(guide().registration(13, 2)->target.lock().get(),
            city->getMenuLayer()->getButton("menu_hero"));
}

TEST_F(MainCityGuideTest, AtRankingStepTheHallIsCentredWhileTheStepPointsAtTheTrialHall) {
  registerFake(cityScreens::DAILY_TASK);  // the trial hall's screen, as once it is built
  auto* city = openScrolledCity();
  moveTo(14, 2);
  city->addGuide();
  EXPECT_TRUE(centred(*city, 6));
  ASSERT_NE(guide().registration(14, 2), nullptr);
  EXPECT_EQ(guide().registration(14, 2)->target.lock().get(), city->getBuilding(1));
}

TEST_F(MainCityGuideTest, APointOnABuildingScrollsThenPointsAndReplacesTheMenuPointer) {
  auto* city = openScrolledCity();
  city->gotoSpecifiedBuild(1, nullptr, true);
  auto* menu = city->getMenuLayer();
  menu->addChild(engine::Node::create(), 1, std::string(MainCityMenuLayer::kPointerName));
  vx::dispatchEvent(CUSTOM_EVENT::GOTO_SPECIFIEDBUILDING, Value{{"id", 5}});
  EXPECT_EQ(city->getBuildPointer(), nullptr) << "the pointer comes when the scroll ends";
  stepSeconds(0.6);
  EXPECT_TRUE(centred(*city, 5));
  auto* pointer = city->getBuildPointer();
  ASSERT_NE(pointer, nullptr);
  std::weak_ptr<engine::Node> first = pointer->shared_from_this();
  EXPECT_EQ(pointer->getParent(), city->getBuilding(5)->getParent());
  EXPECT_FLOAT_EQ(pointer->getRotation(), 180);
  EXPECT_EQ(menu->getChildByName(MainCityMenuLayer::kPointerName), nullptr);
  // A second point replaces the first.
  vx::dispatchEvent(CUSTOM_EVENT::GOTO_SPECIFIEDBUILDING, Value{{"id", 9}});
  stepSeconds(0.6);
  EXPECT_TRUE(first.expired() || !first.lock()->getParent());
  ASSERT_NE(city->getBuildPointer(), nullptr);
  EXPECT_EQ(city->getBuildPointer()->getParent(), city->getBuilding(9)->getParent());
  // A building the town does not have: no scroll, no pointer change.
  city->gotoSpecifiedBuild(10, nullptr, true);
  auto* kept = city->getBuildPointer();
  vx::dispatchEvent(CUSTOM_EVENT::GOTO_SPECIFIEDBUILDING, Value{{"id", 7}});
  stepSeconds(0.6);
  EXPECT_TRUE(centred(*city, 10));
  EXPECT_EQ(city->getBuildPointer(), kept);
}

TEST_F(MainCityGuideTest, ANewFunctionOnTheTrialHallHandsItsIdToTheHallsScreen) {
  givePlayer();
  registerFake(cityScreens::DAILY_TASK);
  registerFake(cityScreens::ITEM_COMPOSE);
  auto* city = openCity();
  stepFrames(1);
  auto newFunction = Value{{"funcID", 1}, {"isBuild", true}, {"funcData", {{"cid", 42}}}};
  vx::dispatchEvent(CUSTOM_EVENT::GOTO_SPECIFIEDBUILDING, newFunction);
  EXPECT_EQ(city->getExtraFuncID(), 42);
  stepSeconds(0.6);
  ASSERT_NE(city->getBuildPointer(), nullptr);
  tap(*city->getBuilding(1));
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0]->args.index, 42);
  EXPECT_EQ(city->getBuildPointer(), nullptr);
  LayerManager::removeLayout(built[0].get());
  stepFrames(2);
  // Another building's tap only removes the pointer.
  vx::dispatchEvent(CUSTOM_EVENT::GOTO_SPECIFIEDBUILDING, newFunction);
  stepSeconds(0.6);
  city->gotoSpecifiedBuild(5, nullptr, true);
  tap(*city->getBuilding(5));
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[1]->path, cityScreens::ITEM_COMPOSE);
  EXPECT_EQ(city->getBuildPointer(), nullptr);
  // Leaving the scene with a pointer showing forgets the function.
  vx::dispatchEvent(CUSTOM_EVENT::GOTO_SPECIFIEDBUILDING, newFunction);
  stepSeconds(0.6);
  city->onExit();
  EXPECT_EQ(city->getExtraFuncID(), 0);
  EXPECT_EQ(city->getBuildPointer(), nullptr);
  city->onEnter();
}

TEST_F(MainCityGuideTest, OpeningTheMagicTreeCollectsAndOffersTheUpgradeInOneGo) {
  givePlayer();
  registerFake(cityScreens::BUILD_UPGRADE);
  auto* city = openCity(buildsWithRipeTree());
  stepFrames(1);
  city->gotoSpecifiedBuild(10, nullptr, true);
  auto* tree = city->getBuilding(3);
  ASSERT_TRUE(tree->hasCollectMark());
  vx::dispatchEvent(CUSTOM_EVENT::GOTO_SPECIFIEDBUILDING, Value{{"isOpen", true}, {"id", 3}});
  EXPECT_TRUE(centred(*city, 3)) << "at once";
  EXPECT_FALSE(tree->hasCollectMark());
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0]->args.data["id"], 3);
  // A selected building is left alone.
  LayerManager::removeLayout(built[0].get());
  stepFrames(2);
  tree->setSelectedState(true);
  vx::dispatchEvent(CUSTOM_EVENT::GOTO_SPECIFIEDBUILDING, Value{{"isOpen", true}, {"id", 3}});
  EXPECT_EQ(built.size(), 1u);
}

TEST_F(MainCityGuideTest, LeavingTheChapterMapLetsTheCityGoOnWithTheTutorial) {
  ModuleList::registerAll(ModuleLoader::getInstance());
  auto* city = openScrolledCity();
  GuideMarg::reset();
  replaceLayer({.id = JumpId::ADVENTURE_CHAPTERS});
  StageChapterLayer* map = nullptr;
  for (auto* layout : LayerManager::topModuleLayouts()) {
    if (auto* m = dynamic_cast<StageChapterLayer*>(layout)) map = m;
  }
  ASSERT_NE(map, nullptr);
  stepSeconds(0.06);
  ASSERT_EQ(guide().registration(1, 2), nullptr);
  tap(*vxtest::findByName(map, "topBarBackBtn"));
  stepSeconds(0.05);
  ASSERT_NE(guide().registration(1, 2), nullptr);
  EXPECT_EQ(guide().registration(1, 2)->target.lock().get(), city->getBuilding(2));
}

// The first guided step with the shipped tutorial table: a player who cleared stage 6 resumes
// group 1 in the city, which centres the recruitment hall and lets only its tap through.
TEST_F(MainCityGuideTest, TheFirstGuidedStepCentresAndGuidesTheRecruitmentHall) {
  givePlayer(6, 6);  // stage 6 starts group 1; no group starts at level 6
  ModuleList::registerAll(ModuleLoader::getInstance());
  registerFake(vx::screens::EXCHANGE);
  guide().useSteps(GuideTriggerMap(gameData().getDataFromCSV("NewGuide")));
  moveTo(1, 1);
  auto* city = openCity();
  stepFrames(1);
  EXPECT_EQ(guide().getLastShownSteps(), (GuidePosition{1, 2}));
  auto* shown = guide().getCurrentGuideLayer().first;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getParent(), city);
  EXPECT_TRUE(centred(*city, 2));
  // The overlay lets only the recruitment hall through.
  tap(*city->getBuilding(1));
  EXPECT_TRUE(built.empty());
  tap(*city->getBuilding(2));
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0]->path, vx::screens::EXCHANGE);
}

}  // namespace

// A step on a page's top-bar back button (the chapter map's 1:1, the recruitment page's 1:5)
// completes on the button's tap, whether the bar also releases the overlay or leaves it to the
// page; the city then shows the group's next step.
TEST_F(MainCityGuideTest, TheTopBarsBackButtonCompletesTheStepOnIt) {
  guide().useSteps(GuideTriggerMap::fromGameData());
  auto* city = openScrolledCity();
  for (bool release : {true, false}) {
    SCOPED_TRACE(release ? "the bar releases the overlay" : "the page keeps it");
    int backs = 0;
    auto page = vx::createBasePageLayer({.callback = [&backs] { ++backs; }});
    auto* bar = dynamic_cast<TopBarLayer*>(page->getChildByName("TopBarLayer"));
    ASSERT_NE(bar, nullptr);
    bar->setNeedReleaseGuide(release);
    LayerManager::addLayout(page);
    auto back = bar->getChildByName(TopBarLayer::kBackButtonName)->shared_from_this();
    guide().addGuide({.parent = page, .target = back, .needNext = false}, 1);
    guide().skipGuideOnGI(1, 1, false);
    guide().doNextGuide();
    ASSERT_NE(guide().getCurrentGuideLayer().first, nullptr);
    tap(*back);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(guide().isGuiding()) << "step 1:1 completed";
    EXPECT_EQ(guide().getCurrentGuideLayer().first != nullptr, !release);
    LayerManager::removeLayout(page.get());
    stepFrames(1);
    city->addGuide();
    auto* next = guide().getCurrentGuideLayer().first;
    ASSERT_NE(next, nullptr) << "step 1:2 shows in the city";
    EXPECT_EQ(next->getCurrentElement(), city->getBuilding(2));
    guide().releaseGuideLayer();
  }
}

// A step whose target opens nothing (the trial hall while it is locked, the hero catalogue
// whose screen is not built) completes on the tap and leaves no overlay over the city, so the
// player can go on; a catalogue step saves the position past it. While the catalogue button is
// hidden (its function opens at level 28) the step does not show at all.
TEST_F(MainCityGuideTest, AStepWhoseTargetOpensNothingLeavesTheCityFree) {
  // The two steps as a table may give them: the trial hall's saves nothing, the catalogue's saves.
  auto row = [](int group, int final) {
    return Value{{"group", group},           {"steps", 2},     {"trigger", 1},
                 {"condition", 90 + group},  {"final", final}, {"touch", 2},
                 {"characters", "看看这里"}, {"sound", 1}};
  };
  guide().useSteps(GuideTriggerMap(Value::array({row(13, 1), row(17, 0)})));
  // The trial hall's screen as once it is built; the tap is refused before it opens.
  registerFake(cityScreens::DAILY_TASK);
  server.answer("/game/updateGuide", {});
  const struct {
    const char* what;
    int level;
    GuidePosition step;
    const char* menuButton;  // null: building 1
  } cases[] = {
      {"the trial hall, locked", 11, {13, 2}, nullptr},
      {"the hero catalogue, its screen not built", 28, {17, 2}, "menu_baodian"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    givePlayer(c.level, 9);
    LayerManager::pushModule(nullptr, true);
    stepFrames(1);
    auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
    ASSERT_NE(city, nullptr);
    guide().skipGuideOnGI(c.step.group, c.step.index, false);
    city->addGuide();
    stepSeconds(0.5);
    auto* overlay = guide().getCurrentGuideLayer().first;
    ASSERT_NE(overlay, nullptr);
    engine::Node* target = c.menuButton ? city->getMenuLayer()->getButton(c.menuButton)
                                        : static_cast<engine::Node*>(city->getBuilding(1));
    ASSERT_EQ(overlay->getCurrentElement(), target);
    tap(*target);
    settle();
    EXPECT_FALSE(guide().isGuiding());
    EXPECT_EQ(guide().getCurrentGuideLayer().first, nullptr) << "no overlay over the city";
    EXPECT_EQ(city->getChildByName(GuideMarg::kGuideLayerName), nullptr);
    EXPECT_EQ(guide().getGuideSteps(), (GuidePosition{c.step.group, c.step.index + 1}));
    stepSeconds(3);  // the toast goes
  }
  {
    SCOPED_TRACE("the hero catalogue's button hidden");
    givePlayer(10, 9);
    LayerManager::pushModule(nullptr, true);
    stepFrames(1);
    auto* city = dynamic_cast<MainCitylayer*>(LayerManager::getBaseLayer());
    ASSERT_NE(city, nullptr);
    ASSERT_FALSE(city->getMenuLayer()->getButton("menu_baodian")->isVisible());
    guide().skipGuideOnGI(17, 2, false);
    city->addGuide();
    stepSeconds(0.5);
    EXPECT_EQ(guide().getCurrentGuideLayer().first, nullptr) << "no overlay on a hidden button";
    EXPECT_FALSE(guide().isGuiding());
    EXPECT_EQ(guide().getGuideSteps(), (GuidePosition{17, 2}));
  }
  settle();
  std::size_t saves = 0;
  for (const auto& r : server.requests()) {
    if (r.path != "/game/updateGuide") continue;
    ++saves;
    EXPECT_EQ(r.params.find("guides")->second, R"({"group":17,"index":3,"version":1})");
  }
  EXPECT_EQ(saves, 1u) << "the catalogue step saves the position after it";
}
